// The five item places of an outfit, and the publish request's entries and the hand-over's
// outfit record made from them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/publish/ActorOutfit.h"

namespace {

// One catalogue item per slot (id 10 + slot), and a set for slot 6.
struct Items {
    Items() {
        for (int s = 0; s < 7; ++s) single[s].id = static_cast<uint16_t>(10 + s), single[s].slot = s;
        set.id = 60;
        set.slot = 6;
        set.kind = ITEM_KIND_SET_6_3_4;
    }
    ItemRecord single[7];
    ItemRecord set;
};

// slots: the worn slots as digits ("0356"); 's' in place of 6 wears the set. Slot k gets
// colour 20 + k.
ActorOutfit Dressed(const Items& items, const std::string& worn) {
    ActorOutfit outfit;
    for (int s = 0; s < 7; ++s) outfit.slots[s] = OutfitSlot{&items.single[s], 20 + s, false};
    for (char c : worn) {
        if (c == 's') {
            outfit.slots[6] = OutfitSlot{&items.set, 26, true};
        } else {
            outfit.slots[c - '0'].worn = true;
        }
    }
    return outfit;
}

// The places as the slot numbers they come from ('-' empty, 's' the set).
std::string PlaceSlots(const ActorOutfit& outfit) {
    std::string out;
    for (const ItemPlace& p : ItemPlacesOf(outfit.slots))
        out += !p.item ? '-' : p.item->kind ? 's' : static_cast<char>('0' + p.item->slot);
    return out;
}

TEST(OutfitPlaces, EachPlaceTakesItsSlotsInOrder) {
    const Items items;
    struct Case {
        const char* worn;
        const char* places;
    } cases[] = {
        {"", "-----"},      {"0123456", "06234"}, {"123456", "16234"},  // slot 1 when 0 is not worn
        {"01245", "0-254"},                                             // slot 5 when 3 is not worn
        {"s2345", "-s---"},  // a set leaves places 2 to 4 empty whatever is worn
        {"06", "06---"},    {"1", "1----"},
    };
    for (const Case& c : cases) EXPECT_EQ(PlaceSlots(Dressed(items, c.worn)), c.places) << "worn " << c.worn;
}

TEST(OutfitPlaces, AnUnknownItemInAWornSlotIsAnEmptyPlace) {
    const Items items;
    ActorOutfit outfit = Dressed(items, "0");
    outfit.slots[0].item = nullptr;
    EXPECT_EQ(PlaceSlots(outfit), "-----");
}

TEST(OutfitPlaces, RequestEntriesAreIdAndColourAndEmptyOnesId0Colour255) {
    const Items items;
    ActorOutfit outfit = Dressed(items, "04");
    outfit.slots[4].colour = -1;  // an item that cannot be recoloured
    const auto entries = ServiceItemEntriesOf(outfit);
    const uint32_t ids[] = {10, 0, 0, 0, 14};
    const uint8_t colours[] = {20, 255, 255, 255, 255};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(entries[i].itemId, ids[i]) << "entry " << i;
        EXPECT_EQ(entries[i].colour, colours[i]) << "entry " << i;
    }
}

TEST(OutfitRecord, HandOverRecordHoldsPlacesBackdropsColourAndHighestAccessory) {
    const Items items;
    ActorOutfit outfit = Dressed(items, "1s3");
    outfit.colourIndex = 7;
    // Backdrop ids are taken from the colour fields whether or not the slots are marked set.
    outfit.slots[BACKDROP_SLOT_A] = OutfitSlot{nullptr, 301, false};
    outfit.slots[BACKDROP_SLOT_B] = OutfitSlot{nullptr, 402, true};
    AccessoryRecord low, high, notWorn;
    low.id = 5, high.id = 9, notWorn.id = 77;
    outfit.accessories[2] = AccessorySlot{&low, true};
    outfit.accessories[7] = AccessorySlot{&high, true};
    outfit.accessories[9] = AccessorySlot{&notWorn, false};

    const OutfitRecord r = OutfitRecordOf(outfit, 123456);
    EXPECT_EQ(r.timeStamp, 123456);
    EXPECT_EQ(r.backdropA, 301);
    EXPECT_EQ(r.backdropB, 402);
    EXPECT_EQ(r.colourIndex, 7);
    EXPECT_EQ(r.item0, 11);
    EXPECT_EQ(r.colour0, 21);
    EXPECT_EQ(r.item1, 60);  // the set, and nothing in places 2 to 4
    EXPECT_EQ(r.colour1, 26);
    EXPECT_EQ(r.item2 | r.item3 | r.item4 | r.colour2 | r.colour3 | r.colour4, 0);
    EXPECT_EQ(r.accessory, 9);
    EXPECT_EQ(EncodeOutfitRecord(r).size(), OUTFIT_RECORD_SIZE);
}

TEST(OutfitRecord, UnwornSlotsGiveZeroItemsAndColours) {
    const Items items;
    const OutfitRecord r = OutfitRecordOf(Dressed(items, ""), 1);
    EXPECT_EQ(r.item0, 0);
    EXPECT_EQ(r.colour0, 0);
    EXPECT_EQ(r.accessory, 0);
}

}  // namespace
