// The editor panel's test kit.
#include "tests/editor/panels/PanelTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "avatar/actor/ActorBaseInfo.h"
#include "avatar/actor/ActorImageCache.h"
#include "avatar/catalogue/Catalogue.h"
#include "editor/panels/ActionSearch.h"
#include "editor/panels/ChatSequence.h"
#include "editor/panels/PanelGeometry.h"

namespace paneltest {

namespace {

// Turns an unset variable into an empty string, because building a std::string from a null pointer
// is undefined. LoadSample reports the empty result.
std::string Stage() {
    const char* stage = std::getenv("STAGE_DIR");
    return stage ? stage : "";
}

// Used to aim presses at the centre of a cell, away from its borders.
int32_t Middle(int32_t a, int32_t b) {
    return (a + b) / 2;
}

}  // namespace

// One table for the whole test program, made on first use. A language set through it stays set for
// the tests that follow.
StringTable& SampleStrings() {
    static StringTable strings;
    return strings;
}

// Loads the data once per run. A failed ASSERT returns from this function only, so the caller
// carries on, and as loaded stays false the next call tries again.
void LoadSample() {
    static bool loaded = false;
    if (loaded) return;
    ASSERT_FALSE(Stage().empty()) << "STAGE_DIR is not set";
    ReleaseActorImageCaches();
    ASSERT_TRUE(LoadAvatarData(Stage(), "avatar.dat", true)) << LastCatalogueError();
    ASSERT_TRUE(SampleStrings().Load(Stage() + "\\data\\lang.bin")) << SampleStrings().Error();
    SampleStrings().SetLanguage(STRING_LANGUAGE_ENGLISH);
    loaded = true;
}

// Fixed widths make text layout the same on every machine: 6 for plain letters and digits, 4 for a
// space, 12 for the rest, including accented letters and the ellipsis. "Short hair" is 9 * 6 + 4 =
// 58 wide.
int32_t FakeFont::CharWidth(char16_t c) {
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')) return 6;
    return c == u' ' ? 4 : 12;
}

int32_t FakeFont::Width(const std::u16string& s) {
    int32_t w = 0;
    for (char16_t c : s) w += CharWidth(c);
    return w;
}

FakeHost::FakeHost() {
    MakeActor();
}

FakeHost::~FakeHost() = default;

bool FakeHost::IsPartShown(int32_t part) const {
    return parts[part].shown;
}
Rect FakeHost::PartRect(int32_t part) const {
    return parts[part].rect;
}
bool FakeHost::IsChecked(int32_t id) const {
    return parts[id].checked;
}
std::u16string FakeHost::PartText(int32_t id) const {
    return parts[id].text;
}

// Reads the old selection before resetting it. With keepSelection, index 4 stays 4 in a list of 11
// but falls back to 0 in a list of 3; an empty list always gives -1.
void FakeHost::FillComboBox(int32_t id, const std::vector<std::u16string>& items, bool keepSelection) {
    Part& p = parts[id];
    const int32_t kept = p.selected;
    p.items = items;
    p.selected = items.empty() ? -1 : 0;
    if (keepSelection && kept >= 0 && kept < static_cast<int32_t>(items.size())) p.selected = kept;
}

void FakeHost::SetScrollPosition(int32_t bar, int32_t position) {
    scrolls[static_cast<size_t>(bar)].SetPosition(position);
}

void FakeHost::SetScrollRange(int32_t bar, int32_t min, int32_t max) {
    scrolls[static_cast<size_t>(bar)].SetRange(min, max);
}

void FakeHost::SetScrollPageSize(int32_t bar, int32_t pageSize) {
    scrolls[static_cast<size_t>(bar)].SetPageSize(pageSize);
}

void FakeHost::SendActionDone(uint16_t key) {
    actionsDone.push_back(key);
    if (model) model->ActionDone(key);
}

// The clock captures this host and reads its now, so the actor's time moves only when a test moves
// it. The info must be set before LoadFromInfo reads it.
void FakeHost::MakeActor() {
    actor = std::make_unique<G_Actor>(this, ActorPolicy::Editor());
    actor->SetClock([this] { return now; });
    auto info = boost::shared_ptr<ActorBaseInfo>(new ActorBaseInfo());
    info->SetBaseAction(DEFAULT_BASE_ACTION);
    info->SetColourIndex(4);
    actor->SetInfo(info);
    actor->LoadFromInfo(true);
    actor->PlayAction(DEFAULT_BASE_ACTION, 0, true);
}

void FakeHost::Run(uint32_t ms) {
    // In steps no longer than a frame, as the frame loop draws.
    for (uint32_t done = 0; done < ms;) {
        // The last step is cut to what remains, so now advances by exactly ms: 50 runs as 20, 20
        // and 10. The clock moves first, so the actor and the model both see the new time.
        const uint32_t step = std::min<uint32_t>(20, ms - done);
        now += step;
        done += step;
        if (actor) actor->RenderFrame();
        if (model) model->Tick(now);
    }
}

// Here nth counts from 0 among the matching items. It is lowered only when the other conditions
// hold, because && stops at the first false one: with nth 1, the first match lowers it to 0 and
// the second is returned.
int32_t ListedItem(int32_t slot, int32_t kind, int32_t nth) {
    LoadSample();
    for (const ItemRecord& item : Items())
        if (item.slot == slot && item.kind == kind && item.shown >= 1 && item.shown <= 3 && nth-- == 0)
            return item.id;
    ADD_FAILURE() << "the sample lists no item " << nth << " of slot " << slot << " and kind " << kind;
    return -1;
}

int32_t AccessoryIn(int32_t slot, int32_t nth) {
    LoadSample();
    for (const AccessoryRecord& a : Accessories())
        if (a.slot == slot && nth-- == 0) return a.id;
    ADD_FAILURE() << "the sample has no accessory " << nth << " of slot " << slot;
    return -1;
}

// The sample has to be loaded before Create. The chat sequence is global, so it is emptied here
// and again in the destructor to keep entries from passing between tests.
PanelFixture::PanelFixture() : model(host) {
    LoadSample();
    TheChatSequence().Clear();
    host.model = &model;
    // The tabs where the window panel creates them.
    for (int32_t t = 0; t < 6; ++t)
        host.parts[ID_TAB_FIRST + t].rect = Rect{16 + 50 * t, 80, 62 + 50 * t, 112};
    model.bodyPaletteWidth = model.itemPaletteWidth = 201;
    model.bodyPaletteHeight = 85;
    model.itemPaletteHeight = 90;
    model.Create();
}

PanelFixture::~PanelFixture() {
    host.model = nullptr;
    TheChatSequence().Clear();
}

// Pages 0 to 7 open through their tabs. Page 8 has none, so the page is set to 7 and turned
// directly, which avoids the next button's demand for a chat entry.
void PanelFixture::Open(int32_t p) {
    if (p < 8) {
        model.Command(0x101, ID_TAB_FIRST + p);
    } else {
        model.page = 7;
        model.NextPage();
    }
}

// Takes the visible cell, counted from the scroll position, and returns whether the model took the
// press.
bool PanelFixture::ClickItem(int32_t v) {
    const Rect r = ItemCellRect(v);
    return model.MouseDown(Middle(r.left, r.right), Middle(r.top, r.bottom));
}

bool PanelFixture::ClickBackdrop(int32_t grid, int32_t v) {
    const Rect r = BackdropCellRect(grid, v);
    return model.MouseDown(Middle(r.left, r.right), Middle(r.top, r.bottom));
}

bool PanelFixture::ClickPalette(int32_t c) {
    const Rect r = PaletteCellRect(c);
    return model.MouseDown(Middle(r.left, r.right), Middle(r.top, r.bottom));
}

bool PanelFixture::ClickActionRow(int32_t k) {
    const Rect r = ActionRowRect(k);
    return model.MouseDown(Middle(r.left, r.right), Middle(r.top, r.bottom));
}

bool PanelFixture::ClickChatRow(int32_t k) {
    const Rect r = ChatRowRect(k);
    return model.MouseDown(Middle(r.left, r.right), Middle(r.top, r.bottom));
}

int32_t PanelFixture::ItemIndex(int32_t itemId) const {
    for (size_t i = 0; i < model.itemList.size(); ++i)
        if (model.itemList[i].itemId == itemId) return static_cast<int32_t>(i);
    return -1;
}

// Works for pages 1 to 6, since chosen is indexed by page - 1. It scrolls to the item's row first,
// then presses the cell worked out from the position the bar really took.
void PanelFixture::Choose(int32_t page, int32_t itemId) {
    Open(page);
    const int32_t index = ItemIndex(itemId);
    ASSERT_GE(index, 0) << "item " << itemId << " is not listed on page " << page;
    host.SetScrollPosition(SCROLL_ITEMS, index / ITEM_COLUMNS);
    ASSERT_TRUE(ClickItem(index - ITEM_COLUMNS * host.ScrollPosition(SCROLL_ITEMS))) << "item " << itemId;
    ASSERT_EQ(model.chosen[page - 1].itemId, itemId);
}

// Selects the action by its place in the current list, not by its key, so the action must be
// listed at that moment. Selection and text are both set before the click that adds the entry.
void PanelFixture::AddEntry(int32_t key, const std::u16string& text) {
    const auto& list = model.actionList;
    const auto at = std::find(list.begin(), list.end(), ActionIndexOfKey(key));
    ASSERT_NE(at, list.end()) << "action " << key << " is not listed";
    model.actionSel = static_cast<int32_t>(at - list.begin());
    host.SetPartText(ID_CHAT_TEXT, text);
    model.Command(0x101, ID_CHAT_ADD);
}

}  // namespace paneltest
