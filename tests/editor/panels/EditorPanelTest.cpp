// The editor panel as a window widget under Wine: its controls in their order, the page walk
// through the real buttons, the chat text box's fitting and pasting, playback driven by the
// avatar's finish messages through the window, scroll bars with presses, keys and the wheel,
// and the language change.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "avatar/catalogue/Catalogue.h"
#include "editor/panels/ActionSearch.h"
#include "editor/panels/ChatEdit.h"
#include "editor/panels/ChatSequence.h"
#include "editor/panels/PanelGeometry.h"
#include "editor/shell/EditorGlobals.h"
#include "framework/strings/AnsiConversion.h"
#include "framework/ui/controls/CheckBox.h"
#include "framework/ui/controls/ComboBox.h"
#include "framework/ui/controls/EditBox.h"
#include "framework/ui/controls/ScrollBar.h"
#include "tests/editor/panels/PanelWindow.h"

namespace {

using panelwindow::PanelWindowTest;

// Code with which a text box reports that its text changed. The tests count these reports to tell
// an accepted insertion from a refused one.
constexpr int32_t EDIT_CHANGE = 0x602;

// Gives null if the part is not a text box. The callers use the result unchecked, so the id must
// belong to one.
EditBox* Box(EditorPanel* panel, int32_t id) {
    return dynamic_cast<EditBox*>(panel->Part(id));
}

TEST_F(PanelWindowTest, ControlsAreMadeInTheirOrderWithTheirLimits) {
    std::vector<int32_t> ids;
    // The newest child stands at the front of the list, so walking it backwards gives the order in
    // which the controls were made.
    for (auto it = panel->children.rbegin(); it != panel->children.rend(); ++it) ids.push_back((*it)->id);
    const std::vector<int32_t> expected{401, 402, 403, 404, 405, 406, 407, 408, 301, 302, 303,
                                        1,   1,   1,   410, 411, 507, 508, 509, 1,   501, 502,
                                        503, 504, 505, 506, 1,   1,   601, 606, 607, 608, 609,
                                        602, 603, 615, 604, 605, 610, 611, 612, 613, 614, 1};
    EXPECT_EQ(ids, expected);
    // The scroll bars are reached through Bar() and must not also appear among the children.
    for (int32_t bar = 0; bar < SCROLL_BAR_COUNT; ++bar)
        EXPECT_EQ(std::count(panel->children.begin(), panel->children.end(), panel->Bar(bar)), 0)
            << "bar " << bar;
    std::set<int32_t> shown;
    // Id 1 is shared by several controls, so it cannot say which of them is visible and is left
    // out.
    for (const Control* c : panel->children)
        if (c->visible && c->id != 1) shown.insert(c->id);
    EXPECT_EQ(shown, (std::set<int32_t>{401, 301, 302, 303})) << "page 0 starts with only its own controls";
    // Pairs of a text box's id and the maxLength it must have been given.
    const std::pair<int32_t, int32_t> limits[] = {{601, 20}, {606, 100}, {607, 36},
                                                  {610, 23}, {611, 64},  {602, 64}};
    for (const auto& [id, most] : limits) EXPECT_EQ(Box(panel, id)->maxLength, most) << "box " << id;
}

TEST_F(PanelWindowTest, TheButtonsWalkThePagesAndABundleSkipsThree) {
    for (int32_t page = 1; page <= 2; ++page) {
        ClickPart(ID_NEXT);
        ASSERT_EQ(panel->model.page, page);
    }
    // Keeps the last item on this page that is not a single piece; -1 means that none is listed
    // and the test cannot go on.
    int32_t bundle = -1;
    for (size_t i = 0; i < panel->model.itemList.size(); ++i)
        if (FindItem(panel->model.itemList[i].itemId)->kind != ITEM_KIND_SINGLE)
            bundle = static_cast<int32_t>(i);
    ASSERT_GE(bundle, 0);
    // The grid has three cells to a row and the bar counts rows. Item 7, for example, asks for row
    // 2 and is then cell 7 - 6 = 1. The position is read back from the bar, so the cell stays
    // right even if the bar stops at an earlier row.
    panel->Bar(SCROLL_ITEMS)->SetPosition(bundle / 3);
    const Rect cell = ItemCellRect(bundle - 3 * panel->Bar(SCROLL_ITEMS)->position);
    Click(cell.left + 50, cell.top + 50);
    ASSERT_TRUE(panel->model.simpleMode);
    // From page 2 the next page is 6: the bundle already covers pages 3 to 5. Their tabs are
    // hidden and tab 407 moves left to close the gap.
    ClickPart(ID_NEXT);
    EXPECT_EQ(panel->model.page, 6);
    EXPECT_TRUE(panel->Part(ID_PUBLISH_SKYPE)->visible);
    EXPECT_EQ(panel->Part(407)->rect.left, 166);
    EXPECT_TRUE(panel->Part(407)->visible);
    for (int32_t id : {404, 405, 406}) EXPECT_FALSE(panel->Part(id)->visible) << "tab " << id;
    ClickPart(401);
    EXPECT_EQ(panel->model.page, 0);
    EXPECT_FALSE(panel->Part(ID_PUBLISH_SKYPE)->visible);
}

TEST_F(PanelWindowTest, TheChatBoxTakesOnlyWhatTheBubbleHolds) {
    panel->model.OpenTab(408);
    ASSERT_EQ(panel->model.page, 7);
    EditBox* box = Box(panel, ID_CHAT_TEXT);
    // The keys go to the focused control, so without this the typed text would not reach the chat
    // box.
    SetFocusedControl(box);

    Type(std::wstring(80, L'w'));  // one long word
    const size_t typed = box->editText.size();
    EXPECT_GT(typed, 20u);
    EXPECT_LT(typed, 80u) << "the word stops at the bubble's width";

    // A paste that does not fit changes nothing, the selection included, and is not heard.
    Char(1);  // Ctrl+A
    ASSERT_TRUE(box->HasSelection());
    // The count so far is the baseline: the refused paste must leave it alone, the accepted one
    // must raise it by one.
    const int changes = panel->Count(EDIT_CHANGE, ID_CHAT_TEXT);
    // 200 letters are too wide even with the whole text selected and replaced, so the refusal
    // comes from the pasted text alone.
    SetClipboard(std::wstring(200, L'x'));
    Char(22);
    EXPECT_EQ(box->editText.size(), typed);
    EXPECT_TRUE(box->HasSelection()) << "the selection stays";
    EXPECT_EQ(panel->Count(EDIT_CHANGE, ID_CHAT_TEXT), changes);

    // One that fits replaces the selection and is heard.
    SetClipboard(L"Hi there");
    Char(22);
    EXPECT_EQ(box->editText, u"Hi there");
    EXPECT_EQ(panel->Count(EDIT_CHANGE, ID_CHAT_TEXT), changes + 1);

    // Backspace and cutting are never refused.
    Char(8);
    EXPECT_EQ(box->editText, u"Hi ther");
    Char(1);
    Char(24);
    EXPECT_TRUE(box->editText.empty());

    // A pair typed as its two halves goes in whole or not at all: after 25 ideographs its first
    // half alone would fit the bubble, the pair does not.
    Type(std::wstring(25, L'\u4e2d'));
    // Makes sure that the box really holds the 25 ideographs, otherwise the pair could be refused
    // or accepted for another reason.
    ASSERT_EQ(box->editText, std::u16string(25, u'\u4e2d'));
    // The pair arrives as two separate characters. The box has to hold the first half back until
    // the second comes and then test both together.
    Type(L"\xD83D\xDE00");
    EXPECT_EQ(box->editText, std::u16string(25, u'\u4e2d')) << "no half of the pair is left in the box";
    Char(1);
    Char(24);
    Type(L"hi");
    // Taken after the box was emptied and "hi" typed, so the difference below belongs to the pair
    // alone.
    const int beforePair = panel->Count(EDIT_CHANGE, ID_CHAT_TEXT);
    Type(L"\xD83D\xDE00");
    EXPECT_EQ(box->editText, u"hi\U0001F600");
    EXPECT_EQ(panel->Count(EDIT_CHANGE, ID_CHAT_TEXT), beforePair + 1) << "one insertion, heard once";

    // Without an avatar nothing is inserted.
    Char(1);
    Char(24);
    // The copy keeps the avatar alive while the global pointer is empty, so the same one can be
    // put back at the end.
    boost::shared_ptr<G_Actor> kept = g_actor;
    g_actor.reset();
    Type(L"a");
    EXPECT_TRUE(box->editText.empty());
    g_actor = kept;
}

TEST_F(PanelWindowTest, PlaybackFollowsTheFinishMessagesWithPauses) {
    panel->model.OpenTab(408);
    const int32_t keys[] = {1354, 1371, 1357, 1372, 1371};
    for (int32_t key : keys) {
        // The list holds catalogue indexes, so a key is first turned into an index and then into
        // its row in the list. Setting actionSel directly spares scrolling the row into sight.
        const auto& list = panel->model.actionList;
        panel->model.actionSel =
            static_cast<int32_t>(std::find(list.begin(), list.end(), ActionIndexOfKey(key)) - list.begin());
        SetFocusedControl(Box(panel, ID_CHAT_TEXT));
        Type(L"ok");
        ClickPart(ID_CHAT_ADD);
    }
    ASSERT_EQ(TheChatSequence().Size(), 5);
    ClickPart(ID_PLAY);
    ASSERT_TRUE(panel->model.playing);
    std::vector<int32_t> played{g_actor->PlayedKey()};
    std::vector<uint32_t> pauses;
    uint32_t pauseStart = 0;
    // The window's own frames drive the playback here, with nobody calling ActionDone by hand. The
    // bound keeps a lost finish message from hanging the test.
    for (int frame = 0; frame < 2000 && panel->model.playing; ++frame) {
        Frames(1);
        if (panel->model.StepPending() && !pauseStart) pauseStart = now;
        // The pause is recorded before the check on playing, so a pause after the last entry would
        // show up as a fifth one.
        if (!panel->model.StepPending() && pauseStart) {
            pauses.push_back(now - pauseStart);
            pauseStart = 0;
            if (panel->model.playing) played.push_back(g_actor->PlayedKey());
        }
    }
    EXPECT_FALSE(panel->model.playing);
    EXPECT_EQ(played, (std::vector<int32_t>(std::begin(keys), std::end(keys))));
    // Five entries have four gaps between them; the playback ends without a pause after the last.
    ASSERT_EQ(pauses.size(), 4u);
    for (uint32_t pause : pauses) {
        // A step may come late, as it is noticed only once a frame is done, but it may not come
        // early.
        EXPECT_GE(pause, CHAT_PAUSE_MS);
        EXPECT_LE(pause, CHAT_PAUSE_MS + 40);
    }
    EXPECT_EQ(panel->Bar(SCROLL_CHAT)->position, 0);
}

TEST_F(PanelWindowTest, ScrollBarsTakePressesKeysAndTheWheel) {
    ScrollBar* second = panel->Bar(SCROLL_BACKDROPS2);
    const Rect arrow = second->arrow2Rect;
    // Aims at the middle of the lower arrow. The press scrolls by one and also makes this bar the
    // captured one.
    Click((arrow.left + arrow.right) / 2, (arrow.top + arrow.bottom) / 2);
    EXPECT_EQ(second->position, 1);
    EXPECT_EQ(panel->model.capturedScrollBar, SCROLL_BACKDROPS2);
    const Rect cell = BackdropCellRect(2, 0);
    Click(cell.left + 5, cell.top + 5);
    // The first visible cell is item 5 because the list was scrolled by one row, and a row holds
    // five backdrops.
    ASSERT_EQ(panel->model.backdropSel2, 5);
    Key(VK_RIGHT);
    EXPECT_EQ(panel->model.backdropSel2, 6) << "the arrow keys move the grid last pressed";
    // The first grid must not react to the key, although it is on the same page.
    EXPECT_EQ(panel->model.backdropSel1, -1);

    // The wheel scrolls the list under the cursor.
    ScrollBar* first = panel->Bar(SCROLL_BACKDROPS1);
    // WM_MOUSEWHEEL carries screen coordinates, so the client point over the first list is
    // converted. The negative delta turns the wheel towards the user, which scrolls down.
    POINT over{100, 200};
    ClientToScreen(app->GetWindow(), &over);
    panel->OnMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)),
                     MAKELPARAM(over.x, over.y));
    EXPECT_EQ(first->position, 1);
    // The second bar was the last one pressed, yet it stays at 1: the wheel goes by the cursor,
    // not by the captured bar.
    EXPECT_EQ(second->position, 1);
}

TEST_F(PanelWindowTest, ArrowKeysStayWithAFocusedEditBox) {
    panel->model.OpenTab(408);
    const Rect row = ActionRowRect(0);
    Click(row.left + 5, row.top + 5);
    ASSERT_EQ(panel->model.actionSel, 0);
    // With no text box focused, the key goes to the list clicked last and moves its selection.
    Key(VK_DOWN);
    EXPECT_EQ(panel->model.actionSel, 1);
    SetFocusedControl(Box(panel, ID_CHAT_TEXT));
    Key(VK_DOWN);
    EXPECT_EQ(panel->model.actionSel, 1) << "the chat box's caret moved, not the list";
}

TEST_F(PanelWindowTest, ALanguageChangeKeepsTheListsChoices) {
    auto* style = dynamic_cast<ComboBox*>(panel->Part(ID_STYLE));
    auto* language = dynamic_cast<ComboBox*>(panel->Part(ID_LANGUAGE));
    ASSERT_EQ(language->selected, STRING_LANGUAGE_ENGLISH) << "the interface language at first";
    // Both choices differ from the defaults the lists could fall back to when Relocalise writes
    // their texts anew.
    style->SetSelection(4);
    language->SetSelection(3);
    // Changing the language only switches the string table; the controls get their new texts from
    // Relocalise.
    app->strings.SetLanguage(4);
    panel->Relocalise();
    EXPECT_EQ(style->selected, 4);
    EXPECT_EQ(language->selected, 3);
    EXPECT_EQ(ToWString(style->ItemAt(0)->itemText), UiText(458));
    const std::wstring caption = dynamic_cast<CheckBox*>(panel->Part(ID_PRIVATE))->caption;
    // An empty caption would be a prefix of any string and pass the next check without proving
    // anything.
    ASSERT_FALSE(caption.empty());
    // Compares only as many characters as the caption has, so a caption shortened to its room
    // still passes.
    EXPECT_EQ(caption, UiText(469).substr(0, caption.size())) << "the check box in French";
    // Sets the strings back to English, so that whatever uses the application next does not find
    // French texts.
    app->strings.SetLanguage(STRING_LANGUAGE_ENGLISH);
}

}  // namespace
