// The edit box: typing with its notifications, password and digits boxes, Enter, the caret
// keys with Shift, scrolling a long line, breaking lines, placing the caret with the mouse,
// the clipboard (with a block that has no terminator), the caret timer and the input method.
#include <string>

#include "framework/platform/Imm.h"
#include "framework/ui/Clipboard.h"
#include "framework/ui/controls/EditBox.h"
#include "tests/framework/ui/controls/ControlFixture.h"

using namespace controltest;

namespace {

// Fixture for edit boxes placed on the inherited panel. Add makes a box and gives it the focus,
// and Type and Char then send characters to the panel, not to the box, so a test also covers the
// way from panel to focused control. Results are read from the box's own fields and from
// TakeEvents, which hands over the notifications since its last call as "code id" and empties the
// record.
class EditBoxTest : public ControlTest {
protected:
    // Client rectangle (30, 30)-(230, 54) for a single line; taller for several lines.
    EditBox* Add(int32_t mode, int32_t height = 24, int32_t id = 9) {
        // The rectangle is relative to the panel, which sits at (20, 20) in the client area. Mouse
        // tests use client coordinates, so x 10 here is x 30 there.
        EditBox* box = panel->AddEditBox(id, Rect{10, 10, 210, 10 + height}, mode);
        // Key messages go to the panel, so the box has to hold the focus before anything is typed.
        SetFocusedControl(box);
        return box;
    }
    void Type(const std::wstring& s) {
        for (wchar_t c : s) panel->OnMessage(WM_CHAR, c, 0);
    }
    bool Char(wchar_t c) { return panel->OnMessage(WM_CHAR, c, 0); }
    // Takes raw bytes and a size so that a test can store a block without a terminating zero. It
    // returns void because the ASSERT macros need that; a failed one leaves this function, not the
    // calling test.
    static void PutOnClipboard(const void* bytes, size_t size) {
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        // Clipboard data has to be a movable global block. After SetClipboardData has taken it the
        // system owns it, which is why it is not freed here.
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
        ASSERT_NE(block, nullptr);
        memcpy(GlobalLock(block), bytes, size);
        GlobalUnlock(block);
        SetClipboardData(CF_UNICODETEXT, block);
        CloseClipboard();
    }
    static void PutOnClipboard(const std::wstring& s) {
        // The extra unit is the terminator: "77" is stored as three units.
        PutOnClipboard(s.c_str(), (s.size() + 1) * sizeof(wchar_t));
    }
};

TEST_F(EditBoxTest, TypingTellsEveryChangeAndEnterOnlyEnter) {
    EditBox* box = Add(EDIT_SINGLE_LINE);
    Type(L"ab");
    // Character 8 is Backspace and turns "ab" into "a". It is the third change after the two
    // letters, hence three 1538 before the single 1537 of Enter.
    EXPECT_TRUE(Char(8));
    EXPECT_TRUE(Char(13));
    EXPECT_TRUE(Char(2)) << "other control codes are taken and do nothing";
    EXPECT_EQ(box->editText, u"a");
    EXPECT_EQ(TakeEvents(), (Events{"1538 9", "1538 9", "1538 9", "1537 9"}));

    box->SetText(L"xyz");
    EXPECT_EQ(TakeEvents(), Events{}) << "SetText tells nothing";
    // SetText leaves the caret at 0, so the Backspace below has nothing to remove. It still counts
    // as taken, unlike Delete at the end of the text.
    EXPECT_EQ(box->caretIndex, 0);
    EXPECT_TRUE(Char(8)) << "Backspace at the start";
    EXPECT_TRUE(Key(WM_KEYDOWN, VK_END));
    EXPECT_FALSE(Key(WM_KEYDOWN, VK_DELETE)) << "Delete at the end is not taken";
    EXPECT_EQ(box->editText, u"xyz");
    EXPECT_EQ(TakeEvents(), Events{}) << "neither changes anything";
    EXPECT_FALSE(Key(WM_KEYDOWN, VK_ESCAPE));
    EXPECT_FALSE(Key(WM_KEYDOWN, VK_TAB)) << "Tab goes to the panel when the box is a tab stop";

    // The limit equals the present length of "xyz". Replacing the selected "x" keeps the length at
    // 3 - 1 + 1 = 3 and is allowed; the next character would make it 4.
    box->maxLength = 3;
    Key(WM_KEYDOWN, VK_HOME);
    SetShift(true);
    Key(WM_KEYDOWN, VK_RIGHT);
    // Shift has to be let go again, or later caret keys in this test would extend the selection.
    SetShift(false);
    EXPECT_TRUE(Char(L'q'));
    EXPECT_EQ(box->editText, u"qyz") << "a typed character replaces the selection";
    EXPECT_TRUE(Char(L'w'));
    EXPECT_EQ(box->editText, u"qyz") << "the limit drops the character";
    // One notification for the two characters: the dropped "w" changed nothing and so tells
    // nothing.
    EXPECT_EQ(TakeEvents(), (Events{"1538 9"}));
}

TEST_F(EditBoxTest, PasswordBoxShowsStarsAndGivesNothingAway) {
    EditBox* box = Add(EDIT_PASSWORD);
    Type(L"secret");
    EXPECT_EQ(box->editText, u"secret");
    EXPECT_EQ(box->maskedText, u"******");
    // The caret stands at 6 after typing, so an anchor at 0 selects the whole password. Without a
    // selection, a refused copy or cut would prove nothing.
    box->anchorIndex = 0;
    PutOnClipboard(L"pasted");
    // Throws away the six notifications of the typing, so that the check below sees just those of
    // the control characters.
    TakeEvents();
    // The codes are Ctrl+A, Ctrl+C, Ctrl+X and Ctrl+V. A password box reports them as not taken,
    // where a plain box returns true.
    for (wchar_t c : {1, 3, 24, 22}) EXPECT_FALSE(Char(static_cast<wchar_t>(c))) << "control " << int(c);
    EXPECT_EQ(box->editText, u"secret");
    EXPECT_EQ(TakeEvents(), Events{});
    std::wstring clip;
    ASSERT_TRUE(ReadClipboardText(clip));
    EXPECT_EQ(clip, L"pasted") << "nothing of the password reached the clipboard";
    // Calls Paste directly, past the check on the Ctrl+V character, to show that the method itself
    // refuses as well.
    box->Paste();
    EXPECT_EQ(box->editText, u"secret") << "a password box takes no paste, however it is asked";
    EXPECT_EQ(box->maskedText, u"******");
    box->SetText(L"abc");
    EXPECT_EQ(box->maskedText, u"***");
    // The widths are those of the stars, not of the letters: "a" and "c" may differ in a
    // proportional font, and the difference would show in the caret's place.
    EXPECT_EQ(box->charWidths[0], box->charWidths[2]) << "every star is as wide";
}

TEST_F(EditBoxTest, DigitsBoxTakesTenDigitsAndNothingElse) {
    EditBox* box = Add(EDIT_DIGITS);
    // Twelve digits among two other characters. The "a" and "-" are dropped one by one, and the
    // last two digits, "12", fall to the limit of ten.
    Type(L"12a3-456789012");
    EXPECT_EQ(box->editText, u"1234567890");
    PutOnClipboard(L"77");
    EXPECT_FALSE(Char(22)) << "no pasting into a digits box";
    EXPECT_EQ(box->editText, u"1234567890");
    // SetText judges the text as a whole, whereas typing drops single characters: "12x" does not
    // leave "12" behind.
    box->SetText(L"12x");
    EXPECT_EQ(box->editText, u"") << "a text with a non-digit leaves the box empty";
    // The content is kept as text, so leading zeros survive.
    box->SetText(L"0042");
    EXPECT_EQ(box->editText, u"0042");
}

TEST_F(EditBoxTest, ShiftWithTheCaretKeysSelects) {
    EditBox* box = Add(EDIT_SINGLE_LINE);
    box->SetText(L"hello");
    Key(WM_KEYDOWN, VK_HOME);
    SetShift(true);
    Key(WM_KEYDOWN, VK_LEFT);
    EXPECT_FALSE(box->HasSelection()) << "Shift+Left after Home selects nothing";
    Key(WM_KEYDOWN, VK_END);
    SetShift(false);
    EXPECT_EQ(box->anchorIndex, 0);
    EXPECT_EQ(box->caretIndex, 5) << "Shift+End selects to the end";
    // The caret goes one step left from 5 and does not jump to the start of the selection that it
    // drops.
    Key(WM_KEYDOWN, VK_LEFT);
    EXPECT_FALSE(box->HasSelection()) << "a caret key without Shift brings the anchor along";
    EXPECT_EQ(box->caretIndex, 4);
    EXPECT_TRUE(Char(1));
    EXPECT_EQ(box->anchorIndex, 0) << "Ctrl+A selects all";
    EXPECT_EQ(box->caretIndex, 5);
    EXPECT_TRUE(Key(WM_KEYDOWN, VK_DELETE));
    EXPECT_EQ(box->editText, u"");
    // Of all these keys just the Delete counts as a change; moving, selecting and SetText send
    // nothing.
    EXPECT_EQ(TakeEvents(), (Events{"1538 9"}));
}

TEST_F(EditBoxTest, ALongLineScrollsWithTheCaretAndKeepsOneCharacterBeforeIt) {
    EditBox* box = Add(EDIT_SINGLE_LINE);
    // The width in pixels that the text may fill, compared below with sums of character widths.
    const int32_t room = box->textRect.right - box->textRect.left;
    Type(std::wstring(200, L'm'));
    ASSERT_GT(box->GetTextWidth(0, 200), room);
    EXPECT_GT(box->firstVisibleChar, 0);
    EXPECT_LE(box->GetTextWidth(box->firstVisibleChar, box->caretIndex), room) << "the caret is in view";
    const int32_t first = box->firstVisibleChar;
    // Walks the caret back to the first shown character. Up to there it stays in view, so the
    // shown part must not move yet.
    for (int32_t i = box->caretIndex; i > first; --i) Key(WM_KEYDOWN, VK_LEFT);
    EXPECT_EQ(box->caretIndex, first);
    Key(WM_KEYDOWN, VK_LEFT);
    EXPECT_EQ(box->firstVisibleChar, first - 1) << "the caret pushes the shown part left";
    EXPECT_EQ(box->caretIndex, first - 1);
    // Backspace at the left edge scrolls one further than the caret, so that the user sees what
    // the next Backspace would remove. With first at 180 the caret goes from 179 to 178 and the
    // shown part starts at 177.
    EXPECT_TRUE(Char(8));
    EXPECT_EQ(box->caretIndex, first - 2);
    EXPECT_EQ(box->firstVisibleChar, first - 3) << "one character stays before the caret";
    Key(WM_KEYDOWN, VK_HOME);
    // Lays the text out again from its start. A single-line box keeps one entry in the line table,
    // whose second value is the number of characters that fit.
    box->Draw();
    EXPECT_EQ(box->firstVisibleChar, 0);
    EXPECT_EQ(box->lineTable.size(), 1u);
    EXPECT_LE(box->GetTextWidth(0, box->lineTable[0].second), room);
}

TEST_F(EditBoxTest, LinesBreakAtTheWidthAt250AndAtEnter) {
    EditBox* box = Add(EDIT_MULTI_LINE, 60);
    Type(L"ab");
    EXPECT_TRUE(Char(13));
    Type(L"cd");
    EXPECT_EQ(box->editText, u"ab\rcd");
    ASSERT_EQ(box->lineTable.size(), 2u);
    // An entry is a start and a length. "ab" is {0, 2}, and the break at index 2 belongs to the
    // second line, which makes it three units long.
    EXPECT_EQ(box->lineTable[1], (std::pair<int32_t, int32_t>{2, 3}))
        << "the line break starts the next line";
    EXPECT_EQ(box->caretLine, 1);
    EXPECT_EQ(TakeEvents().size(), 5u) << "Enter in a multi-line box is a change, not an Enter";

    // Sixty letters without a space or a break, so the width alone has to split them.
    box->SetText(std::wstring(60, L'w'));
    ASSERT_GT(box->lineTable.size(), 1u);
    const int32_t room = box->textRect.right - box->textRect.left;
    for (const auto& line : box->lineTable)
        EXPECT_LE(box->GetTextWidth(line.first, line.first + line.second), room);

    // A box far wider than its text leaves the limit of 250 as the one reason to break: 300
    // characters give lines of 250 and 50.
    EditBox* wide = panel->AddEditBox(10, Rect{0, 100, 100000, 160}, EDIT_MULTI_LINE);
    wide->SetText(std::wstring(300, L'i'));
    ASSERT_EQ(wide->lineTable.size(), 2u);
    EXPECT_EQ(wide->lineTable[0].second, EDIT_LINE_MAX) << "broken at 250 although it would fit";
}

TEST_F(EditBoxTest, AClickOnTheRightHalfOfACharacterPutsTheCaretAfterIt) {
    EditBox* box = Add(EDIT_SINGLE_LINE);
    box->SetText(L"WWW");
    box->Draw();
    const int32_t w = box->charWidths[0];
    // Ensures that w / 4 is at least one pixel, which keeps the quarter points off the character's
    // edges.
    ASSERT_GT(w, 3);
    const int32_t left = box->textRect.left;
    const int32_t y = box->textRect.top + 2;
    const struct {
        int32_t x;
        int32_t caret;
    } clicks[] = {{left + 1, 0},         {left + w / 4, 0},         {left + w - w / 4, 1},
                  {left + w + w / 4, 1}, {left + 2 * w + w - 1, 3}, {left + 10 * w, 3}};
    for (const auto& c : clicks) {
        EXPECT_TRUE(Mouse(WM_LBUTTONDOWN, c.x, y, MK_LBUTTON)) << "x " << c.x;
        // Ends the selection begun by the press, so that each click starts afresh.
        Mouse(WM_LBUTTONUP, c.x, y);
        EXPECT_EQ(box->caretIndex, c.caret) << "x " << c.x;
    }
    Mouse(WM_LBUTTONDOWN, left + 1, y, MK_LBUTTON);
    // One pixel past the middle of the third character, which puts the caret behind it while the
    // anchor stays where the button went down.
    Mouse(WM_MOUSEMOVE, left + 2 * w + w / 2 + 1, y, MK_LBUTTON);
    EXPECT_EQ(box->anchorIndex, 0);
    EXPECT_EQ(box->caretIndex, 3) << "dragging selects";
    Mouse(WM_LBUTTONUP, left, y);
    EXPECT_FALSE(box->mouseSelecting);
}

TEST_F(EditBoxTest, ASelectionWhoseReleaseWasMissedEndsAtTheNextMoveWithoutTheButton) {
    EditBox* box = Add(EDIT_SINGLE_LINE);
    box->SetText(L"hello world");
    box->Draw();
    const int32_t left = box->textRect.left;
    const int32_t y = box->textRect.top + 2;
    ASSERT_TRUE(Mouse(WM_LBUTTONDOWN, left + 1, y, MK_LBUTTON));
    EXPECT_EQ(GetCapture(), app->GetWindow()) << "the window keeps the mouse while the button is down";
    // The key state 0 says that the button is up. The box has to end the selection and release the
    // capture from this alone, as no WM_LBUTTONUP arrives.
    Mouse(WM_MOUSEMOVE, left + 60, y, 0);  // released where the box could not see it
    EXPECT_FALSE(box->mouseSelecting);
    EXPECT_EQ(GetCapture(), nullptr);
    // The button is down again, but it was not pressed in this box, so the move must not take up
    // the old selection.
    Mouse(WM_MOUSEMOVE, left + 60, y, MK_LBUTTON);
    EXPECT_EQ(box->caretIndex, 0);
    EXPECT_FALSE(box->HasSelection()) << "hovering afterwards selects nothing";

    ASSERT_TRUE(Mouse(WM_LBUTTONDOWN, left + 1, y, MK_LBUTTON));
    Mouse(WM_LBUTTONUP, left + 1, y);
    EXPECT_EQ(GetCapture(), nullptr) << "the release gives the mouse back";
}

TEST_F(EditBoxTest, CopyCutAndPasteThroughTheClipboard) {
    EditBox* box = Add(EDIT_SINGLE_LINE);
    box->SetText(L"hello world");
    Char(1);
    EXPECT_TRUE(Char(3));
    std::wstring clip;
    ASSERT_TRUE(ReadClipboardText(clip));
    EXPECT_EQ(clip, L"hello world");

    box->anchorIndex = 5;  // select " world"
    box->caretIndex = 11;
    // Cutting is the first of the three changes; the earlier copy sent nothing. Each paste then
    // goes in at the caret and moves it on by six: 5 + 6 + 6 = 17.
    EXPECT_TRUE(Char(24));
    EXPECT_EQ(box->editText, u"hello");
    ASSERT_TRUE(ReadClipboardText(clip));
    EXPECT_EQ(clip, L" world");
    EXPECT_TRUE(Char(22));
    EXPECT_TRUE(Char(22));
    EXPECT_EQ(box->editText, u"hello world world");
    EXPECT_EQ(box->caretIndex, 17);
    EXPECT_EQ(TakeEvents(), (Events{"1538 9", "1538 9", "1538 9"}));

    box->maxLength = 20;
    box->anchorIndex = 0;
    box->caretIndex = 5;  // "hello" selected, then a paste that would pass the limit
    // Without "hello" 12 characters remain, and 12 + 30 is over the limit of 20. The paste is
    // dropped whole and not cut to the 8 that would fit, and the removal alone is told.
    PutOnClipboard(std::wstring(30, L'z'));
    EXPECT_TRUE(Char(22));
    EXPECT_EQ(box->editText, u" world world") << "the selection goes, the long text is not pasted";
    EXPECT_EQ(TakeEvents(), (Events{"1538 9"}));
}

TEST_F(EditBoxTest, APastedBlockWithoutTerminatorIsReadWithinItsSize) {
    EditBox* box = Add(EDIT_SINGLE_LINE);
    const wchar_t units[] = {L'a', L'b', L'c', L'd'};
    // Just three of the four units go into the block, so its size is the one sign of where the
    // text ends.
    PutOnClipboard(units, 3 * sizeof(wchar_t));  // "abc", no zero unit
    EXPECT_TRUE(Char(22));
    // Windows hands the block over as it is ("abc"); Wine ends it with a zero in its last
    // unit ("ab"). Either way nothing past the block is read.
    ASSERT_GE(box->editText.size(), 2u);
    EXPECT_LE(box->editText.size(), 3u);
    EXPECT_EQ(box->editText, std::u16string(u"abc").substr(0, box->editText.size()));
}

TEST_F(EditBoxTest, TheCaretTimerRunsWhileAnyEditBoxExists) {
    HWND window = app->GetWindow();
    // The count is shared by every box in the process, and the checks below hold only if it starts
    // from zero.
    ASSERT_EQ(EditBox::LiveCount(), 0u) << "an edit box outlived an earlier test";
    auto* first = new EditBox(panel);
    ASSERT_EQ(EditBox::LiveCount(), 1u);
    // KillTimer succeeds only for a timer that exists, so it serves as the probe. It also stops
    // the timer, which is why SetTimer restores it before the box is deleted.
    EXPECT_TRUE(KillTimer(window, CARET_TIMER_ID)) << "the first box started it";
    SetTimer(window, CARET_TIMER_ID, CARET_BLINK_MS, nullptr);
    delete first;
    EXPECT_FALSE(KillTimer(window, CARET_TIMER_ID)) << "the last box stopped it";
    auto* again = new EditBox(panel);
    EXPECT_TRUE(KillTimer(window, CARET_TIMER_ID)) << "a new box starts it again";
    SetTimer(window, CARET_TIMER_ID, CARET_BLINK_MS, nullptr);
    delete again;

    EditBox* box = Add(EDIT_SINGLE_LINE);
    const uint8_t phase = box->caretOn;
    EXPECT_TRUE(panel->OnMessage(WM_TIMER, CARET_TIMER_ID, 0));
    EXPECT_NE(box->caretOn, phase) << "the focused box blinks";
    ClearFocusedControl();
    // Sent straight to the box, because the panel may pass nothing on without a focused control.
    EXPECT_FALSE(box->OnMessage(WM_TIMER, CARET_TIMER_ID, 0)) << "a box without the focus does not";
}

TEST_F(EditBoxTest, APasswordBoxTakesNoInputMethodWhileFocused) {
    HWND window = app->GetWindow();
    HIMC context = ImmGetContext(window);
    if (!context) GTEST_SKIP() << "no input method context on this system";
    // Every context obtained has to be released; this first one just shows whether the system has
    // any.
    ImmReleaseContext(window, context);
    EditBox* name = Add(EDIT_SINGLE_LINE, 24, 1);
    EditBox* password = panel->AddEditBox(2, Rect{10, 50, 210, 74}, EDIT_PASSWORD);
    EXPECT_TRUE(name->OnMessage(WM_IME_STARTCOMPOSITION, 0, 0));
    SetFocusedControl(password);
    // While the password box has the focus the window has no input context at all, so none can be
    // fetched for it.
    EXPECT_EQ(ImmGetContext(window), nullptr) << "no composition can show the password";
    SetFocusedControl(name);
    context = ImmGetContext(window);
    EXPECT_NE(context, nullptr) << "the context comes back with the focus";
    if (context) ImmReleaseContext(window, context);
    SetFocusedControl(password);
    // Taken out of the panel's list before it is deleted, or the panel would keep a pointer to a
    // box that is gone. The box still has the focus here, which is the case under test.
    panel->children.remove(password);
    delete password;
    context = ImmGetContext(window);
    EXPECT_NE(context, nullptr) << "a focused password box that goes gives the context back";
    if (context) ImmReleaseContext(window, context);
}

}  // namespace
