// What the avatar wears after the user's choices, and what the total counts: a set and the
// top that replaces it, a set over earlier choices, the clear button beside a set, one
// accessory at a time, and every kind of price in the total.
#include <gtest/gtest.h>

#include "avatar/catalogue/Catalogue.h"
#include "editor/panels/ActionSearch.h"
#include "tests/editor/panels/PanelTestKit.h"

namespace {

using paneltest::AccessoryIn;
using paneltest::ListedItem;
using paneltest::PanelFixture;

constexpr int32_t CLICK = 0x101;

// The worn slots 0 to 6 as the ids they hold, 0 where nothing is worn.
std::vector<int32_t> Worn(const G_Actor& actor) {
    std::vector<int32_t> ids;
    for (int32_t s = 0; s <= 6; ++s) {
        const OutfitSlot& slot = actor.GetSlot(s);
        // Both conditions are needed: the flag says that the slot is worn, and the pointer has to
        // be there before its id is read.
        ids.push_back(slot.worn && slot.item ? slot.item->id : 0);
    }
    return ids;
}

// The accessory slots that are worn.
std::vector<int32_t> HeldSlots(const G_Actor& actor) {
    std::vector<int32_t> slots;
    for (int32_t s = 0; s < ACCESSORY_SLOT_COUNT; ++s)
        if (actor.GetAccessory(s).worn) slots.push_back(s);
    return slots;
}

// An id without a record counts as 0, the same as nothing worn, so the sums below need no special
// case.
int32_t PriceOf(int32_t itemId) {
    const ItemRecord* item = FindItem(itemId);
    return item ? item->price : 0;
}

TEST(OutfitChoice, AnotherTopTakesTheWholeSetOff) {
    for (int32_t kind : {ITEM_KIND_SET_6_3_4, ITEM_KIND_SET_6_5_4}) {
        PanelFixture f;
        const int32_t set = ListedItem(6, kind), top = ListedItem(6, ITEM_KIND_SINGLE, 1);
        f.Choose(2, set);
        const ItemRecord* record = FindItem(set);
        ASSERT_NE(record, nullptr);
        // A set is worn as its parts: slot 6 shows the id of part1, not that of the set.
        EXPECT_EQ(Worn(*f.host.actor)[6], record->part1) << "kind " << kind;
        // The total charges the set's own price once and does not add the prices of its parts.
        EXPECT_EQ(f.model.TotalPrice(), record->price) << "kind " << kind;
        f.Choose(2, top);
        // Only slot 6 is taken by the new top, but the set's other parts leave too. A set is worn
        // whole or not at all.
        EXPECT_EQ(Worn(*f.host.actor), (std::vector<int32_t>{0, 0, 0, 0, 0, 0, top})) << "kind " << kind;
        EXPECT_EQ(f.model.TotalPrice(), PriceOf(top)) << "kind " << kind;
        EXPECT_FALSE(f.model.simpleMode) << "kind " << kind;
    }
}

TEST(OutfitChoice, ASetReplacesTheItemsOfItsPlacesAndClearingAnotherPageBringsNoneBack) {
    PanelFixture f;
    const int32_t jacket = ListedItem(2), shorts = ListedItem(3, ITEM_KIND_SINGLE, 1), shoes = ListedItem(4);
    const int32_t hair = ListedItem(0, ITEM_KIND_SINGLE, 2), set = ListedItem(6, ITEM_KIND_SET_6_3_4);
    // The order matters: the single pieces come first so that the set has something to replace,
    // and the hair comes last so that its page is the open one when the clear button is pressed.
    f.Choose(3, jacket);
    f.Choose(4, shorts);
    f.Choose(5, shoes);
    f.Choose(2, set);
    f.Choose(1, hair);
    const ItemRecord& s = *FindItem(set);
    // The set fills slots 6, 3 and 4 with its three parts. The jacket in slot 2 goes as well,
    // although no part takes that slot. The hair is independent of the set and stays.
    const std::vector<int32_t> dressed{hair, 0, 0, s.part2, s.part3, 0, s.part1};
    EXPECT_EQ(Worn(*f.host.actor), dressed);
    EXPECT_EQ(f.model.TotalPrice(), PriceOf(hair) + s.price);
    // Clearing the hair wears the other choices again: the set, and nothing it replaced.
    f.model.Command(CLICK, ID_CLEAR);
    // Were the jacket, shorts or shoes still remembered as choices, dressing the avatar anew would
    // bring them back here and raise the total.
    EXPECT_EQ(Worn(*f.host.actor), (std::vector<int32_t>{0, 0, 0, s.part2, s.part3, 0, s.part1}));
    EXPECT_EQ(f.model.TotalPrice(), s.price);
    EXPECT_TRUE(f.model.simpleMode);
}

TEST(OutfitChoice, SomethingWornInTheSetsPlaceTakesTheSetOff) {
    PanelFixture f;
    const int32_t set = ListedItem(6, ITEM_KIND_SET_6_3_4), trousers = ListedItem(3, ITEM_KIND_SINGLE, 1);
    f.Choose(2, set);
    f.Choose(4, trousers);  // its tab is hidden, but a page opened anyway must not mix the two
    // The trousers take only slot 3, but slots 6 and 4 are emptied with it, since the remaining
    // parts must not stay without the set.
    EXPECT_EQ(Worn(*f.host.actor), (std::vector<int32_t>{0, 0, 0, trousers, 0, 0, 0}));
    // The choice itself is reset, not only the clothes. Otherwise the next time the choices are
    // worn again the set would return.
    EXPECT_EQ(f.model.chosen[BUNDLE_CATEGORY].itemId, 0);
    EXPECT_EQ(f.model.TotalPrice(), PriceOf(trousers));
    EXPECT_FALSE(f.model.simpleMode);
}

TEST(OutfitChoice, ASetHidesTheTabsOfThePagesItSkipsAlsoOnceTheyAreShown) {
    PanelFixture f;
    // Opening page 5 first brings the tabs into view, so the set has to hide tabs that are already
    // shown and not merely refrain from showing them.
    f.Open(5);
    for (int32_t tab : {404, 405, 406}) ASSERT_TRUE(f.host.IsPartShown(tab)) << tab;
    f.Choose(2, ListedItem(6, ITEM_KIND_SET_6_5_4));
    for (int32_t tab : {404, 405, 406}) EXPECT_FALSE(f.host.IsPartShown(tab)) << tab;
    // The two tabs that stay move left into the gap and keep a distance of 50 from each other.
    EXPECT_EQ(f.host.PartRect(407).left, 166);
    EXPECT_EQ(f.host.PartRect(408).left, 216);
}

TEST(OutfitChoice, OneAccessoryIsHeldAtATime) {
    // The argument is the accessory slot: 8 is the near hand, 9 the far hand. The two from slot 8
    // are different accessories.
    const int32_t balloon = AccessoryIn(9), flower = AccessoryIn(8), iceCream = AccessoryIn(8, 1);
    struct Case {
        const char* name;
        std::vector<int32_t> chosen;
        int32_t heldSlot;
    } cases[] = {
        {"far hand, then near hand", {balloon, flower}, 8},
        {"near hand, then far hand", {iceCream, balloon}, 9},
        {"twice the same hand", {flower, iceCream}, 8},
    };
    for (const Case& c : cases) {
        PanelFixture f;
        for (int32_t id : c.chosen) f.Choose(6, id);
        const AccessoryRecord* last = FindAccessory(c.chosen.back());
        ASSERT_NE(last, nullptr);
        // The list must hold exactly one slot, so the earlier accessory has to leave even when it
        // was in the other hand.
        EXPECT_EQ(HeldSlots(*f.host.actor), (std::vector<int32_t>{c.heldSlot})) << c.name;
        // The slot alone cannot tell the flower from the ice cream, so the record is compared too.
        EXPECT_EQ(f.host.actor->GetAccessory(c.heldSlot).accessory, last) << c.name;
        EXPECT_EQ(f.model.TotalPrice(), last->price) << c.name;
    }
}

TEST(OutfitChoice, ClearOnTheAccessoryPageTakesTheAccessoryOff) {
    PanelFixture f;
    // The hair is chosen before the accessory, so the clear button works on the accessory page. It
    // must leave the choices of other pages alone.
    f.Choose(1, ListedItem(0));
    f.Choose(6, AccessoryIn(9));
    f.model.Command(CLICK, ID_CLEAR);
    EXPECT_TRUE(HeldSlots(*f.host.actor).empty());
    EXPECT_EQ(f.model.chosen[ACCESSORY_CATEGORY].itemId, 0);
    // -1 means that no cell is marked in the grid, and an itemId of 0 that nothing is chosen. The
    // two must be reset together, or the page would still mark an accessory that is not worn.
    EXPECT_EQ(f.model.categorySel[ACCESSORY_CATEGORY], -1);
    EXPECT_EQ(Worn(*f.host.actor)[0], ListedItem(0)) << "the hair stays";
    EXPECT_EQ(f.model.TotalPrice(), PriceOf(ListedItem(0)));
}

TEST(OutfitChoice, TheTotalCountsBackdropsItemsTheAccessoryAndEveryChatAction) {
    PanelFixture f;
    ASSERT_TRUE(f.ClickBackdrop(1, 1));
    ASSERT_TRUE(f.ClickBackdrop(2, 2));
    const int32_t hat = ListedItem(1, ITEM_KIND_SINGLE, 2), set = ListedItem(6, ITEM_KIND_SET_6_5_4);
    const int32_t teddy = AccessoryIn(9, 2);
    f.Choose(1, hat);
    f.Choose(2, set);
    f.Choose(6, teddy);
    f.Open(7);
    constexpr int32_t PRICED_A = 1356, PRICED_B = 1359;  // two actions with a price
    // One action is used twice on purpose: the total charges per entry, so PRICED_A counts double
    // and PRICED_B once.
    f.AddEntry(PRICED_A, u"one");
    f.AddEntry(PRICED_B, u"two");
    f.AddEntry(PRICED_A, u"three");
    const int32_t expected = f.model.backdropList1[1].price + f.model.backdropList2[2].price + PriceOf(hat) +
                             PriceOf(set) + FindAccessory(teddy)->price + 2 * FindAction(PRICED_A)->price +
                             FindAction(PRICED_B)->price;
    // With a price of 0, an action left out of the total would go unnoticed, so both are checked
    // before the sum is compared.
    ASSERT_GT(FindAction(PRICED_A)->price, 0);
    ASSERT_GT(FindAction(PRICED_B)->price, 0);
    EXPECT_EQ(f.model.TotalPrice(), expected);
}

}  // namespace
