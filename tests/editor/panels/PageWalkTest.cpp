// The editor panel's pages: the walk with the next button, the control groups of each page,
// the tabs as they appear and move, and the bundle that skips pages 3 to 5.
#include <gtest/gtest.h>

#include "avatar/catalogue/Catalogue.h"
#include "editor/panels/ChatSequence.h"
#include "editor/panels/PageFlow.h"
#include "tests/editor/panels/PanelTestKit.h"

namespace {

using paneltest::PanelFixture;

constexpr int32_t CLICK = 0x101;

// One part shown on each page, hidden elsewhere.
struct PageMark {
    int32_t page;
    int32_t part;
};
constexpr PageMark MARKS[] = {{0, AREA_BACKDROPS1}, {1, AREA_ITEMS}, {6, ID_PUBLISH_SKYPE},
                              {7, ID_CHAT_TEXT},    {7, ID_SEARCH},  {8, ID_NICKNAME}};

TEST(PageWalk, NextWalksAllPagesShowingEachPagesControls) {
    PanelFixture f;
    TheChatSequence().Append({1, u"Hi"});  // page 7 asks for an entry before it lets the user on
    ASSERT_EQ(f.model.page, 0);
    std::vector<int32_t> expected{0};
    for (int32_t page = 1; page <= 8; ++page) {
        f.model.Command(CLICK, ID_NEXT);
        expected.push_back(page);
        ASSERT_EQ(f.model.page, page);
        for (const PageMark& m : MARKS) {
            const bool onPage = m.page == page || (m.part == AREA_ITEMS && page >= 1 && page <= 6);
            EXPECT_EQ(f.host.IsPartShown(m.part), onPage) << "part " << m.part << " on page " << page;
        }
        EXPECT_FALSE(f.host.IsPartShown(ID_SHOW_ALL)) << "page " << page;
        EXPECT_EQ(f.host.PartRect(AREA_VIEW), AvatarViewRect(page)) << "page " << page;
    }
    EXPECT_EQ(f.host.pagesShown, expected);
    EXPECT_EQ(f.host.focused, ID_NICKNAME);
    // Page 8's next button publishes instead of turning the page; round again by NextPage.
    f.model.Command(CLICK, ID_NEXT);
    EXPECT_EQ(f.host.publishes, 1);
    EXPECT_EQ(f.model.page, 8);
    f.model.NextPage();
    EXPECT_EQ(f.model.page, 0);
}

TEST(PageWalk, TabsAppearAsPagesAreReachedAndReopenTheirPage) {
    PanelFixture f;
    for (int32_t t = 1; t < 8; ++t) EXPECT_FALSE(f.host.IsPartShown(ID_TAB_FIRST + t)) << "tab " << t;
    f.Open(5);
    for (int32_t t = 0; t < 8; ++t) EXPECT_EQ(f.host.IsPartShown(ID_TAB_FIRST + t), t <= 5) << "tab " << t;
    // Back to the first page: the tabs shown stay.
    f.Open(0);
    EXPECT_EQ(f.model.page, 0);
    EXPECT_TRUE(f.host.IsPartShown(ID_TAB_FIRST + 5));
    // The current page's tab opens it again, and refills its list.
    f.Open(2);
    f.model.itemSel = 4;
    f.Open(2);
    EXPECT_EQ(f.model.page, 2);
    EXPECT_EQ(f.model.itemSel, -1);
    f.Open(7);
    EXPECT_EQ(f.host.PartRect(ID_TAB_FIRST + 6), (Rect{316, 80, 362, 112}));
    EXPECT_EQ(f.host.PartRect(ID_TAB_FIRST + 7), (Rect{366, 80, 412, 112}));
}

int32_t FindBundle() {
    for (const ItemRecord& item : Items())
        if (item.slot == 6 && item.kind != ITEM_KIND_SINGLE && item.shown) return item.id;
    return -1;
}

int32_t FindSingleTop() {
    for (const ItemRecord& item : Items())
        if (item.slot == 6 && item.kind == ITEM_KIND_SINGLE && item.shown) return item.id;
    return -1;
}

TEST(PageWalk, ABundleSkipsPagesThreeToFiveUntilAnotherTopIsWorn) {
    PanelFixture f;
    f.Open(2);
    const int32_t bundle = f.ItemIndex(FindBundle());
    ASSERT_GE(bundle, 0);
    f.host.SetScrollPosition(SCROLL_ITEMS, bundle / 3);
    ASSERT_TRUE(f.ClickItem(bundle - 3 * f.host.ScrollPosition(SCROLL_ITEMS)));
    EXPECT_TRUE(f.model.simpleMode);
    f.model.Command(CLICK, ID_NEXT);
    EXPECT_EQ(f.model.page, 6);
    f.model.Command(CLICK, ID_NEXT);
    EXPECT_EQ(f.model.page, 7);
    for (int32_t t : {3, 4, 5}) EXPECT_FALSE(f.host.IsPartShown(ID_TAB_FIRST + t)) << "tab " << t;
    EXPECT_EQ(f.host.PartRect(ID_TAB_FIRST + 6).left, 166);
    EXPECT_EQ(f.host.PartRect(ID_TAB_FIRST + 7).left, 216);
    EXPECT_EQ(HighlightedTabX(7, true), 216);

    // Another top: the tabs go back, but 404 to 406 only show again when visited.
    f.Open(2);
    const int32_t single = f.ItemIndex(FindSingleTop());
    ASSERT_TRUE(f.ClickItem(single));
    EXPECT_FALSE(f.model.simpleMode);
    EXPECT_EQ(f.host.PartRect(ID_TAB_FIRST + 6).left, 316);
    EXPECT_EQ(f.host.PartRect(ID_TAB_FIRST + 7).left, 366);
    EXPECT_FALSE(f.host.IsPartShown(ID_TAB_FIRST + 3));
    f.model.Command(CLICK, ID_NEXT);
    EXPECT_EQ(f.model.page, 3);
    EXPECT_TRUE(f.host.IsPartShown(ID_TAB_FIRST + 3));
}

TEST(PageWalk, ClearingTheBundleBringsThePagesBack) {
    PanelFixture f;
    f.Open(2);
    const int32_t bundle = f.ItemIndex(FindBundle());
    f.host.SetScrollPosition(SCROLL_ITEMS, bundle / 3);
    ASSERT_TRUE(f.ClickItem(bundle - 3 * f.host.ScrollPosition(SCROLL_ITEMS)));
    ASSERT_TRUE(f.model.simpleMode);
    f.model.Command(CLICK, ID_CLEAR);
    EXPECT_FALSE(f.model.simpleMode);
    EXPECT_FALSE(f.host.actor->GetSlot(6).worn);
    f.model.Command(CLICK, ID_NEXT);
    EXPECT_EQ(f.model.page, 3);
}

TEST(PageWalk, PublishChoicesFollowTheirBoxes) {
    PanelFixture f;
    f.Open(8);
    const int32_t choices[] = {ID_PRIVATE_MEMBERS, ID_PRIVATE_FRIENDS, ID_PRIVATE_PASSWORD};
    for (int32_t id : choices) EXPECT_FALSE(f.host.IsPartShown(id)) << id;
    f.host.parts[ID_PRIVATE].checked = true;
    f.model.Command(0x401, ID_PRIVATE);
    for (int32_t id : choices) EXPECT_TRUE(f.host.IsPartShown(id)) << id;
    EXPECT_FALSE(f.host.IsPartShown(ID_PUBLISH_PASSWORD));
    f.host.parts[ID_PRIVATE_PASSWORD].checked = true;
    f.model.Command(0x301, ID_PRIVATE_PASSWORD);
    EXPECT_TRUE(f.host.IsPartShown(ID_PUBLISH_PASSWORD));
    // Leaving page 8 and coming back shows them as the boxes say.
    f.Open(0);
    EXPECT_FALSE(f.host.IsPartShown(ID_PUBLISH_PASSWORD));
    f.Open(8);
    EXPECT_TRUE(f.host.IsPartShown(ID_PUBLISH_PASSWORD));
    f.host.parts[ID_PRIVATE].checked = false;
    f.model.Command(0x401, ID_PRIVATE);
    for (int32_t id : choices) EXPECT_FALSE(f.host.IsPartShown(id)) << id;
    EXPECT_FALSE(f.host.IsPartShown(ID_PUBLISH_PASSWORD));
}

}  // namespace
