// Dressing an actor: the exclusions between slots, sets and their parts, backdrops and
// accessories, and what is ignored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "avatar/catalogue/Catalogue.h"
#include "tests/avatar/actor/ActorTestKit.h"

using namespace actortest;

namespace {

// Slots 0..6 as "id" for a worn slot and "-" for one taken off, e.g. "1 - - 4 5 - 7".
std::string Worn(const G_Actor& a) {
    // A slot counts only if it is marked worn and has an item, because a slot taken off may keep
    // its item. The plain items' ids are their slot plus one, so a 4 in the fourth place means
    // trousers in slot 3.
    std::string out;
    for (int32_t s = 0; s <= 6; ++s) {
        const OutfitSlot& slot = a.GetSlot(s);
        out += (s ? " " : "") + (slot.worn && slot.item ? std::to_string(slot.item->id) : std::string("-"));
    }
    return out;
}

// One WearItem call as data. The slot is unsigned so that the table can also try 0xFFFFFFFF.
struct Wear {
    uint32_t slot;
    int32_t id;
    int32_t colour;
};

// Each case dresses a new actor in the same five items and then applies its own calls in order, so
// what is compared is the outcome of the whole sequence.
TEST(ActorDressing, TheRulesAsATable) {
    // Hat and skirt are left out, because each would take off something already worn: the hat the
    // hair, the skirt the trousers.
    const Wear DRESSED[] = {{0, ITEM_HAIR, 1}, {2, ITEM_JACKET, 1}, {3, ITEM_TROUSERS, 1}, {4, ITEM_SHOES, 1},
                            {6, ITEM_TOP, 1}};
    // Example of an item over a set: the set first gives "1 - - 22 23 - 21". The trousers then
    // empty slots 6, 3, 4 and 5 and only afterwards go into slot 3, which leaves "1 - - 4 - - -".
    struct Case {
        const char* name;
        std::vector<Wear> wears;  // after the dressed outfit above
        const char* want;
    } cases[] = {
        {"the dressed outfit", {}, "1 - 3 4 5 - 7"},
        {"a hat takes the hair off", {{1, ITEM_HAT, 2}}, "- 2 3 4 5 - 7"},
        {"hair takes the hat off again", {{1, ITEM_HAT, 2}, {0, ITEM_HAIR, 2}}, "1 - 3 4 5 - 7"},
        {"a skirt takes the trousers off", {{5, ITEM_SKIRT, 2}}, "1 - 3 - 5 6 7"},
        {"trousers take the skirt off", {{5, ITEM_SKIRT, 2}, {3, ITEM_TROUSERS, 2}}, "1 - 3 4 5 - 7"},
        {"a kind-1 set: slots 2 and 5 off, its parts in 6, 3 and 4", {{6, ITEM_SET1, 3}}, "1 - - 22 23 - 21"},
        {"a kind-2 set: slots 2 and 3 off, its parts in 6, 5 and 4", {{6, ITEM_SET2, 3}}, "1 - - - 33 32 31"},
        {"an item over a set's part takes slots 6, 3, 4 and 5 off", {{6, ITEM_SET1, 3}, {3, ITEM_TROUSERS, 2}},
         "1 - - 4 - - -"},
        {"a jacket over a set takes its parts off", {{6, ITEM_SET2, 3}, {2, ITEM_JACKET, 2}}, "1 - 3 - - - -"},
        {"a top over a set's top takes 6, the part's slot and 4 off", {{6, ITEM_SET1, 3}, {6, ITEM_TOP, 2}},
         "1 - - - - - 7"},
        {"a set with a missing part leaves that slot as it was", {{6, ITEM_SET_MISSING, 3}}, "1 - - 4 23 - 21"},
        {"an unknown item changes nothing", {{3, ITEM_MISSING, 2}}, "1 - 3 4 5 - 7"},
        {"slots 7 and beyond are ignored", {{7, ITEM_TOP, 2}, {12, ITEM_TOP, 2}, {0xFFFFFFFFu, ITEM_HAT, 2}},
         "1 - 3 4 5 - 7"},
    };
    FakeClock clock;
    for (const Case& c : cases) {
        auto actor = MakeActor(nullptr, clock);
        for (const Wear& w : DRESSED) actor->WearItem(w.slot, w.id, w.colour);
        for (const Wear& w : c.wears) actor->WearItem(w.slot, w.id, w.colour);
        EXPECT_EQ(Worn(*actor), c.want) << c.name;
        // No call to WearItem may reach a backdrop slot, not even the case that passes slot 7.
        EXPECT_FALSE(actor->GetSlot(BACKDROP_SLOT_A).worn) << c.name;
    }
}

// The set is worn with colour 5 and its parts are never given one by the caller, so slots 3 and 4
// can only have it from the set in slot 6.
TEST(ActorDressing, ASetsPartsTakeTheSetsColour) {
    FakeClock clock;
    auto actor = MakeActor(nullptr, clock);
    actor->WearItem(6, ITEM_SET1, 5);
    for (int32_t s : {3, 4, 6}) EXPECT_EQ(actor->GetSlot(s).colour, 5) << "slot " << s;
}

TEST(ActorDressing, BackdropsAccessoriesAndClearing) {
    FakeClock clock;
    auto actor = MakeActor(nullptr, clock);
    // Neither 6 nor 9 is a backdrop slot. Both calls are dropped silently, and the loop below
    // makes sure that they marked nothing as worn.
    actor->SetBackdrop(6, 9);
    actor->SetBackdrop(9, 9);
    for (int32_t s = 0; s < OUTFIT_SLOT_COUNT; ++s) EXPECT_FALSE(actor->GetSlot(s).worn) << "slot " << s;
    actor->SetBackdrop(BACKDROP_SLOT_A, 77);  // the id is not checked here
    actor->SetBackdrop(BACKDROP_SLOT_B, BACKDROP_ID);
    // A backdrop has no item here; its id is kept in the slot's colour field.
    EXPECT_EQ(actor->GetSlot(BACKDROP_SLOT_A).colour, 77);
    EXPECT_TRUE(actor->GetSlot(BACKDROP_SLOT_B).worn);

    // The caller passes only an id, and the accessory itself decides the slot. The result may be
    // null, as the next calls show, so code that cannot be sure of the id has to test it first.
    EXPECT_EQ(actor->SetAccessory(ACC_HAND_FAR)->slot, 9);
    EXPECT_TRUE(actor->GetAccessory(9).worn);
    EXPECT_EQ(actor->SetAccessory(999), nullptr) << "unknown accessory";
    EXPECT_EQ(actor->SetAccessory(ACC_SLOT12), nullptr) << "an accessory whose slot lies outside 0..9";
    // Covers the two refused calls as well: they must not have marked another slot.
    for (int32_t s = 0; s < ACCESSORY_SLOT_COUNT; ++s)
        EXPECT_EQ(actor->GetAccessory(s).worn, s == 9) << "accessory slot " << s;

    actor->WearItem(0, ITEM_HAIR, 1);
    // Clearing resets the worn mark and leaves the item pointer, so a reader that looked only at
    // the item would still see the hair.
    actor->ClearOutfit();
    actor->ClearAccessories();
    EXPECT_FALSE(actor->GetSlot(0).worn);
    EXPECT_EQ(actor->GetSlot(0).item->id, ITEM_HAIR) << "the item stays referenced";
    EXPECT_TRUE(actor->GetSlot(BACKDROP_SLOT_A).worn && actor->GetSlot(BACKDROP_SLOT_B).worn) << "backdrops stay";
    EXPECT_FALSE(actor->GetAccessory(9).worn);
}

// Contrasts copying with wearing: WearItem applies the exclusions, whereas LoadFromInfo takes over
// the slots unchanged.
TEST(ActorDressing, LoadFromInfoCopiesTheSlotsAsTheInfoHasThem) {
    FakeClock clock;
    auto actor = MakeActor(nullptr, clock);
    actor->WearItem(0, ITEM_HAIR, 1);
    actor->SetColourIndex(2);
    // The info holds its own slots and colour index. What is set on it below reaches the actor
    // only through LoadFromInfo(true).
    const boost::shared_ptr<ActorBaseInfo>& info = actor->GetInfo();
    info->SetColourIndex(3);
    info->SetOutfitSlot(3, OutfitSlot{FindItem(ITEM_TROUSERS), 1, true});
    info->SetOutfitSlot(5, OutfitSlot{FindItem(ITEM_SKIRT), 1, true});
    info->SetAccessorySlot(8, AccessorySlot{FindAccessory(ACC_HAND_NEAR), true});
    // Returns true although nothing is copied, so the result does not tell whether the outfit
    // changed.
    EXPECT_TRUE(actor->LoadFromInfo(false));
    EXPECT_EQ(Worn(*actor), "1 - - - - - -") << "without copying the slots stay";
    EXPECT_EQ(actor->GetColourIndex(), 2);
    EXPECT_TRUE(actor->LoadFromInfo(true));
    // The hair is gone because the info has none: the copy replaces every slot and does not merge.
    // Trousers and skirt together are a state that WearItem would have prevented.
    EXPECT_EQ(Worn(*actor), "- - - 4 - 6 -") << "both of slots 3 and 5, as the info has them";
    EXPECT_TRUE(actor->GetAccessory(8).worn);
    EXPECT_EQ(actor->GetColourIndex(), 3);
}

}  // namespace
