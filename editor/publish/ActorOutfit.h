// What an avatar wears as the service and the player store it: the five item places taken
// from the nine outfit slots, the outfit record of the hand-over and the wire's item entries.
// Platform-free.
#pragma once

#include <array>
#include <cstdint>

#include "avatar/actor/ActorBaseInfo.h"
#include "avatar/actor/G_Actor.h"
#include "avatar/outfit/OutfitFiles.h"
#include "editor/net/ServiceRecords.h"

constexpr int ITEM_PLACE_COUNT = 5;

// The catalogue's set with that id: null for a single item or an id the catalogue lacks.
const ItemRecord* SetRecord(int32_t itemId);

// The avatar's slots, accessories and body colour, copied from its actor, and the set it
// wears.
struct ActorOutfit {
    OutfitSlot slots[OUTFIT_SLOT_COUNT];
    AccessorySlot accessories[ACCESSORY_SLOT_COUNT];
    int32_t colourIndex = DEFAULT_COLOUR_INDEX;
    // The set worn, as the editor chose it, or null. The actor holds a set's first part in
    // slot 6 (its own record only when that part is missing), so the slots cannot tell.
    const ItemRecord* set = nullptr;

    static ActorOutfit Of(const G_Actor& actor, const ItemRecord* wornSet);
    // The backdrop ids that slots 7 and 8 hold in their colour fields, set or not.
    int32_t BackdropA() const { return slots[BACKDROP_SLOT_A].colour; }
    int32_t BackdropB() const { return slots[BACKDROP_SLOT_B].colour; }
};

// One item place: the worn item and the colour of the slot it is worn in; item null when
// the place is empty.
struct ItemPlace {
    const ItemRecord* item = nullptr;
    int32_t colour = 0;
};

// The five places: 0 slot 0, else slot 1; 1 slot 6; 2 slot 2; 3 slot 3, else slot 5;
// 4 slot 4 - each only when worn. A set (slot 6 worn) is place 1 by its own record, in
// slot 6's colour, and leaves places 2 to 4 empty whatever the other slots hold.
std::array<ItemPlace, ITEM_PLACE_COUNT> ItemPlacesOf(const ActorOutfit& outfit);

// The places as the publish request carries them: id and colour byte (a colour of -1 goes
// as 255); an empty place is id 0 with colour 255.
std::array<ServiceItemEntry, SERVICE_ITEM_ENTRIES> ServiceItemEntriesOf(const ActorOutfit& outfit);

// The accessory of the highest-numbered worn accessory slot; 0 when none is worn.
int32_t HighestWornAccessory(const ActorOutfit& outfit);

// The 44-byte record the player reads: zero but for the time stamp, the backdrops, the body
// colour, the places (an empty place is 0 with colour 0) and the accessory.
OutfitRecord OutfitRecordOf(const ActorOutfit& outfit, int32_t timeStamp);
