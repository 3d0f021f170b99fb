// The staged sample against the editor panel's page sizes: every one of its nine lists is
// longer than what one page shows, so each of them scrolls; and the sample reaches the
// other cases the panel has to handle.
#include <gtest/gtest.h>

#include <set>

#include "avatar/catalogue/Catalogue.h"
#include "editor/panels/ActionSearch.h"
#include "editor/panels/CatalogueLists.h"
#include "editor/panels/ChatSequence.h"
#include "editor/panels/PanelGeometry.h"
#include "tests/editor/panels/PanelTestKit.h"

namespace {

using paneltest::LoadSample;
using paneltest::SampleStrings;

TEST(SampleLists, EveryListIsLongerThanItsPage) {
    LoadSample();
    std::vector<ThumbEntry> kind1, kind2;
    BackdropEntries(kind1, kind2);
    EXPECT_GT(kind1.size(), size_t(BACKDROP_VISIBLE_CELLS)) << "first backdrops";
    EXPECT_GT(kind2.size(), size_t(BACKDROP_VISIBLE_CELLS)) << "second backdrops";
    for (int32_t category = 0; category < 6; ++category) {
        std::vector<ItemEntry> entries = ItemEntriesOf(category, SampleStrings());
        EXPECT_GT(entries.size(), size_t(ITEM_VISIBLE_CELLS)) << "category " << category;
        ReleaseEntries(entries);
    }
    EXPECT_GT(AllActionIndexes().size(), size_t(ACTION_PAGE_SIZE)) << "actions";
    ReleaseEntries(kind1);
    ReleaseEntries(kind2);
}

TEST(SampleLists, TheSampleReachesTheCasesThePanelHandles) {
    LoadSample();
    std::set<int32_t> accessorySlots;
    for (const AccessoryRecord& a : Accessories()) accessorySlots.insert(a.slot);
    EXPECT_EQ(accessorySlots.size(), 10u) << "an accessory in every slot, so the highest one wins";

    std::set<int32_t> shown;
    bool fixedColour = false;
    for (int32_t category = 0; category < 5; ++category)
        for (const ItemRecord& item : Items())
            if (CategoryAccepts(category, item)) {
                shown.insert(item.shown);
                fixedColour = fixedColour || item.colour == -1;
            }
    EXPECT_EQ(shown, (std::set<int32_t>{1, 2, 3}));
    EXPECT_TRUE(fixedColour) << "a listed item that cannot be recoloured";

    // One-frame actions fill 120 frames, and with texts the request's 4096 bytes first.
    const int32_t oneFrame = [] {
        for (int32_t i : AllActionIndexes())
            if (ChatSequence::FramesOfAction(i) == 1) return i;
        return -1;
    }();
    ASSERT_GE(oneFrame, 0) << "no one-frame action";
    ChatSequence sequence;
    for (int32_t i = 0; i < CHAT_MAX_FRAMES; ++i) sequence.Append({oneFrame + 1, u""});
    EXPECT_EQ(sequence.TotalFrames(), CHAT_MAX_FRAMES);
    ChatSequence wordy;
    const ChatEntry said{oneFrame + 1, std::u16string(40, u'x')};
    while (wordy.FitsRequestWith(said) && wordy.Size() < CHAT_MAX_FRAMES) wordy.Append(said);
    EXPECT_LT(wordy.Size(), CHAT_MAX_FRAMES) << "texts of 40 characters never fill the request";
}

}  // namespace
