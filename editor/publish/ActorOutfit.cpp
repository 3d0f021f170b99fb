// The item places of an outfit and the records made from them.
#include "editor/publish/ActorOutfit.h"

#include "avatar/actor/G_Actor.h"
#include "avatar/catalogue/Catalogue.h"

// Reduces what an actor wears to five item places and writes them out in two forms, the publish
// request's entries and the player's record. ActorOutfit::Of takes the copy, and
// ServiceItemEntriesOf and OutfitRecordOf both go through ItemPlacesOf, so a change to its slot
// priorities reaches both forms. Item pointers are borrowed throughout, so the records behind them
// must outlive the outfit and its places.
const ItemRecord* SetRecord(int32_t itemId) {
    const ItemRecord* item = FindItem(itemId);
    return item && item->kind != ITEM_KIND_SINGLE ? item : nullptr;
}

ActorOutfit ActorOutfit::Of(const G_Actor& actor, const ItemRecord* wornSet) {
    ActorOutfit outfit;
    outfit.set = wornSet;
    for (int i = 0; i < OUTFIT_SLOT_COUNT; ++i) outfit.slots[i] = actor.GetSlot(i);
    for (int i = 0; i < ACCESSORY_SLOT_COUNT; ++i) outfit.accessories[i] = actor.GetAccessory(i);
    outfit.colourIndex = actor.GetColourIndex();
    return outfit;
}

std::array<ItemPlace, ITEM_PLACE_COUNT> ItemPlacesOf(const ActorOutfit& outfit) {
    const auto& slots = outfit.slots;
    // A slot marked worn but without an item counts as empty, so slot 1 or 5 can still step in for
    // slot 0 or 3.
    auto worn = [&slots](int slot) { return slots[slot].worn && slots[slot].item != nullptr; };
    auto place = [&slots](int slot) { return ItemPlace{slots[slot].item, slots[slot].colour}; };
    std::array<ItemPlace, ITEM_PLACE_COUNT> places{};
    if (worn(0))
        places[0] = place(0);
    else if (worn(1))
        places[0] = place(1);
    // Place 0 is already filled here and stays beside a set. With slot 6 worn in colour 3 and slot
    // 2 worn too, place 1 is the set in colour 3 and place 2 stays empty.
    if (worn(6) && outfit.set) {
        places[1] = ItemPlace{outfit.set, slots[6].colour};
        return places;
    }
    if (worn(6)) places[1] = place(6);
    if (worn(2)) places[2] = place(2);
    if (worn(3))
        places[3] = place(3);
    else if (worn(5))
        places[3] = place(5);
    if (worn(4)) places[4] = place(4);
    return places;
}

std::array<ServiceItemEntry, SERVICE_ITEM_ENTRIES> ServiceItemEntriesOf(const ActorOutfit& outfit) {
    std::array<ServiceItemEntry, SERVICE_ITEM_ENTRIES> entries{};
    const auto places = ItemPlacesOf(outfit);
    for (int i = 0; i < ITEM_PLACE_COUNT; ++i) {
        if (!places[i].item) continue;
        entries[i].itemId = static_cast<uint32_t>(places[i].item->id);
        entries[i].colour = static_cast<uint8_t>(places[i].colour);
    }
    return entries;
}

int32_t HighestWornAccessory(const ActorOutfit& outfit) {
    // Counting down makes the first hit the highest slot; one marked worn without an accessory is
    // passed over.
    for (int i = ACCESSORY_SLOT_COUNT - 1; i >= 0; --i) {
        const AccessorySlot& slot = outfit.accessories[i];
        if (slot.worn && slot.accessory) return slot.accessory->id;
    }
    return 0;
}

OutfitRecord OutfitRecordOf(const ActorOutfit& outfit, int32_t timeStamp) {
    OutfitRecord record;
    record.timeStamp = timeStamp;
    record.backdropA = outfit.BackdropA();
    record.backdropB = outfit.BackdropB();
    // Signed here, so -1 stays -1, while FillPublishRequest sends the same index as 255.
    record.colourIndex = static_cast<int8_t>(outfit.colourIndex);
    const auto places = ItemPlacesOf(outfit);
    // The order must match the place numbers, as the loop pairs them by index alone.
    int32_t* ids[ITEM_PLACE_COUNT] = {&record.item0, &record.item1, &record.item2, &record.item3,
                                      &record.item4};
    uint8_t* colours[ITEM_PLACE_COUNT] = {&record.colour0, &record.colour1, &record.colour2, &record.colour3,
                                          &record.colour4};
    for (int i = 0; i < ITEM_PLACE_COUNT; ++i) {
        if (!places[i].item) continue;
        *ids[i] = places[i].item->id;
        *colours[i] = static_cast<uint8_t>(places[i].colour);
    }
    record.accessory = HighestWornAccessory(outfit);
    return record;
}
