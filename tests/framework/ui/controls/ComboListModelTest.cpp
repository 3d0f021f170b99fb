// The drop-down list's state without a window: what each key does open and closed and what
// the parent hears, the rows an open list shows from its scroll position, hovering and
// clicking, and the items' texts.
#include <gtest/gtest.h>

#include <string>

#include "framework/ui/controls/ComboListModel.h"

namespace {

// Five items in a list whose scroll bar shows three rows.
class ComboList : public ::testing::Test {
protected:
    // Five items against a page of three leave the list something to scroll. The first item
    // appended becomes the choice, so every test starts with item 0 selected.
    void SetUp() override {
        scroll.Place(Rect{0, 0, 14, 114});
        scroll.SetPageSize(3);
        for (int i = 0; i < 5; ++i) list.AppendItem(u"item " + std::u16string(1, u'0' + i), 100 + i, scroll);
    }
    ComboListModel list;
    ScrollBarModel scroll;
};

TEST_F(ComboList, KeysMoveTheChoiceAndTellTheParentOnlyWhenTheListIsClosed) {
    // The steps run on one list, each from the state the step before left, so their order matters.
    // A move tells the parent at once while the list is closed; while it is open the move stays
    // silent until the list closes.
    const struct {
        const char* name;
        ListKey key;
        bool repeated;
        bool handled, notify, closed;
        int32_t selected, highlighted;
        bool open;
    } steps[] = {
        {"Next while closed", ListKey::NEXT, false, true, true, false, 1, 1, false},
        {"Enter while closed goes on", ListKey::ENTER, false, false, false, false, 1, 1, false},
        {"the toggle opens", ListKey::TOGGLE, false, true, false, false, 1, 1, true},
        {"a held toggle key toggles once", ListKey::TOGGLE, true, true, false, false, 1, 1, true},
        {"Next while open", ListKey::NEXT, false, true, false, false, 2, 2, true},
        {"Next again", ListKey::NEXT, false, true, false, false, 3, 3, true},
        {"Enter: the choice was made already", ListKey::ENTER, false, true, false, true, 3, 3, false},
        {"Previous while closed", ListKey::PREVIOUS, false, true, true, false, 2, 2, false},
        {"the toggle opens again", ListKey::TOGGLE, false, true, false, false, 2, 2, true},
        {"the toggle closes and tells", ListKey::TOGGLE, false, true, true, true, 2, 2, false},
    };
    for (const auto& s : steps) {
        const ListOutcome outcome = list.Key(s.key, s.repeated, scroll);
        EXPECT_EQ(outcome.handled, s.handled) << s.name;
        EXPECT_EQ(outcome.notify, s.notify) << s.name;
        EXPECT_EQ(outcome.closed, s.closed) << s.name;
        EXPECT_EQ(list.selected, s.selected) << s.name;
        EXPECT_EQ(list.highlighted, s.highlighted) << s.name;
        EXPECT_EQ(list.open != 0, s.open) << s.name;
    }
    // The last step left the list closed, where a successful move would notify, so a missing
    // notification here does mean that the choice could not move.
    list.Select(0);
    EXPECT_FALSE(list.Key(ListKey::PREVIOUS, false, scroll).notify) << "nothing before the first";
    list.Select(4);
    EXPECT_FALSE(list.Key(ListKey::NEXT, false, scroll).notify) << "nothing after the last";
}

TEST_F(ComboList, EnterTakesTheHighlightAndOpeningScrollsToIt) {
    list.Select(4);
    // With three rows to a page, position 2 shows items 2, 3 and 4, the lowest scrolling that
    // brings item 4 into view.
    EXPECT_TRUE(list.Toggle(scroll));
    EXPECT_EQ(scroll.position, 2) << "the highlighted last item is in view";
    // Only the highlight moves here, while the choice stays at 4. Enter therefore has something
    // new to take and notifies, unlike the Enter in the key test, where both were already 3.
    list.highlighted = 1;
    const ListOutcome outcome = list.Key(ListKey::ENTER, false, scroll);
    EXPECT_TRUE(outcome.notify);
    EXPECT_EQ(list.selected, 1);
}

TEST_F(ComboList, TheOpenListShowsTheRowsThatFitFromItsScrollPosition) {
    const Rect area{0, 0, 100, 40};  // three rows of 13 fit, a fourth would end at 52
    // Starting at item 1, the rows take y 0 to 13, 13 to 26 and 26 to 39. Item 0 is scrolled away
    // and item 4 has no room, so both are hidden.
    list.LayOutRows(area, 13, 1);
    const bool shown[] = {false, true, true, true, false};
    for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(list.ItemAt(i)->shown != 0, shown[i]) << "item " << i;
    EXPECT_EQ(list.ItemAt(1)->rowRect, (Rect{0, 0, 100, 13}));
    EXPECT_EQ(list.ItemAt(3)->rowRect, (Rect{0, 26, 100, 39}));
    // The point y 30 lies in the third row, which holds item 3 because the first row holds item 1.
    EXPECT_EQ(list.HoveredItem(50, 30), 3);
    EXPECT_EQ(list.ClickedItem(50, 5, 1), 1);
    EXPECT_EQ(list.HoveredItem(50, 45), -1) << "below the rows";
    EXPECT_EQ(list.ClickedItem(150, 5, 1), -1) << "beside the rows";
    list.Choose(3);
    EXPECT_EQ(list.selected, 3);
    EXPECT_FALSE(list.open);
}

TEST_F(ComboList, ADismissedListGoesBackToTheChoice) {
    list.Toggle(scroll);
    // The highlight is moved off the choice first; otherwise the two would be equal even if
    // Dismiss did nothing to them.
    list.highlighted = 4;
    list.Dismiss();
    EXPECT_EQ(list.highlighted, list.selected);
    EXPECT_FALSE(list.open);
}

TEST(ComboListItems, TextsAreCutTo255WithoutSplittingAPairAndTheFirstIsChosen) {
    ComboListModel list;
    ScrollBarModel scroll;
    EXPECT_TRUE(list.AppendItem(std::u16string(300, u'x'), 1, scroll)) << "the first item";
    EXPECT_EQ(list.selected, 0);
    EXPECT_EQ(list.ItemAt(0)->itemText.size(), COMBO_ITEM_TEXT_MAX);
    // The text is 254 + 2 = 256 units, one over the maximum. Cutting at 255 would keep half of the
    // pair, so 254 remain. The result is false because this item, unlike the first, does not
    // become the choice.
    EXPECT_FALSE(list.AppendItem(std::u16string(254, u'x') + u"\U0001F600", 2, scroll));
    EXPECT_EQ(list.ItemAt(1)->itemText, std::u16string(254, u'x')) << "the pair is left out whole";
    EXPECT_EQ(scroll.rangeMax, 2);
    // With two items only 0 and 1 can be selected.
    EXPECT_FALSE(list.Select(2));
    EXPECT_FALSE(list.Select(-1));
    list.ClearItems(scroll);
    EXPECT_EQ(list.selected, -1);
    EXPECT_EQ(list.ItemCount(), 0);
    EXPECT_FALSE(list.AdvanceSelection()) << "nothing to choose";
}

}  // namespace
