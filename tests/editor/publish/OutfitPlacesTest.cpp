// The five item places of an outfit, and the publish request's entries and the hand-over's
// outfit record made from them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "avatar/catalogue/Catalogue.h"
#include "editor/publish/ActorOutfit.h"

namespace {

// One catalogue item per slot (id 10 + slot), a set for slot 6 and its first part.
struct Items {
    Items() {
        for (int s = 0; s < 7; ++s) single[s].id = static_cast<uint16_t>(10 + s), single[s].slot = s;
        set.id = 60;
        set.slot = 6;
        set.kind = ITEM_KIND_SET_6_3_4;
        set.part1 = 61;
        setTop.id = 61;
        setTop.slot = 6;
    }
    ItemRecord single[7];
    ItemRecord set, setTop;
};

// slots: the worn slots as digits ("0356"); 's' in place of 6 wears the set as the actor
// does, its first part in slot 6, and tells the outfit which set it is. Slot k gets colour
// 20 + k.
ActorOutfit Dressed(const Items& items, const std::string& worn) {
    ActorOutfit outfit;
    for (int s = 0; s < 7; ++s) outfit.slots[s] = OutfitSlot{&items.single[s], 20 + s, false};
    for (char c : worn) {
        if (c == 's') {
            outfit.slots[6] = OutfitSlot{&items.setTop, 26, true};
            outfit.set = &items.set;
        } else {
            outfit.slots[c - '0'].worn = true;
        }
    }
    return outfit;
}

// The places as the slot numbers they come from ('-' empty, 's' the set).
std::string PlaceSlots(const ActorOutfit& outfit) {
    std::string out;
    for (const ItemPlace& p : ItemPlacesOf(outfit))
        out += !p.item ? '-' : p.item->kind ? 's' : static_cast<char>('0' + p.item->slot);
    return out;
}

// The staged sample catalogue, loaded once.
bool SampleLoaded() {
    static const bool loaded = [] {
        const char* stage = std::getenv("STAGE_DIR");
        return stage && LoadAvatarData(stage, "avatar.dat", true);
    }();
    return loaded;
}

// The first listed set of a kind in the sample.
const ItemRecord* SampleSet(int32_t kind) {
    for (const ItemRecord& item : ::Items())
        if (item.kind == kind && item.shown) return &item;
    return nullptr;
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

TEST(OutfitPlaces, ASetTheActorWearsIsPlaceOneByItsOwnIdAndEmptiesTheOthers) {
    ASSERT_TRUE(SampleLoaded()) << "STAGE_DIR holds no sample catalogue";
    for (int32_t kind : {ITEM_KIND_SET_6_3_4, ITEM_KIND_SET_6_5_4}) {
        const ItemRecord* set = SampleSet(kind);
        ASSERT_NE(set, nullptr) << "kind " << kind;
        G_Actor actor(nullptr, ActorPolicy::Editor());
        for (const ItemRecord& item : ::Items())  // something worn in every slot first
            if (item.kind == ITEM_KIND_SINGLE && item.shown && item.slot != 6)
                actor.WearItem(static_cast<uint32_t>(item.slot), item.id, 3);
        actor.WearItem(6, set->id, 22);
        ASSERT_EQ(actor.GetSlot(6).item->id, set->part1) << "the actor holds the first part";
        EXPECT_EQ(SetRecord(set->id), set);
        const auto entries = ServiceItemEntriesOf(ActorOutfit::Of(actor, SetRecord(set->id)));
        EXPECT_EQ(entries[1].itemId, static_cast<uint32_t>(set->id)) << "kind " << kind;
        EXPECT_EQ(entries[1].colour, 22) << "kind " << kind;
        for (int i = 2; i < 5; ++i) {
            EXPECT_EQ(entries[i].itemId, 0u) << "kind " << kind << ", entry " << i;
            EXPECT_EQ(entries[i].colour, NO_ITEM_COLOUR) << "kind " << kind << ", entry " << i;
        }
    }
    EXPECT_EQ(SetRecord(SampleSet(ITEM_KIND_SET_6_3_4)->part1), nullptr) << "a part is no set";
    EXPECT_EQ(SetRecord(0), nullptr);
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
