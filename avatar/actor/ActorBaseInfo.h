// ActorBaseInfo: one avatar apart from its animation - name, body colour, base action,
// facing direction and the outfit and accessory slots it starts with. Shared between its
// creator and its actor through a shared pointer.
#pragma once

#include <cstdint>
#include <string>

#include "avatar/catalogue/CatalogueRecords.h"

struct AccessorySlot {
    const AccessoryRecord* accessory = nullptr;  // points into the catalogue, never owned
    bool worn = false;
};

struct OutfitSlot {
    const ItemRecord* item = nullptr;  // points into the catalogue, never owned
    int32_t colour = 0;                // colour record; for slots 7 and 8 the backdrop id
    bool worn = false;
};

constexpr int ACCESSORY_SLOT_COUNT = 10;
constexpr int OUTFIT_SLOT_COUNT = 9;
constexpr int32_t DEFAULT_COLOUR_INDEX = 4;
constexpr int32_t DEFAULT_BASE_ACTION = 1353;

class ActorBaseInfo {
public:
    ActorBaseInfo() = default;

    int32_t GetColourIndex() const { return colourIndex; }
    void SetColourIndex(int32_t index) { colourIndex = index; }
    int32_t GetBaseAction() const { return baseAction; }
    void SetBaseAction(int32_t key) { baseAction = key; }
    int32_t GetDirection() const { return direction; }
    void SetDirection(int32_t value) { direction = value; }
    // Slot indexes are the callers' to keep in range: 0..9 and 0..8.
    AccessorySlot GetAccessorySlot(int i) const { return accessorySlots[i]; }
    OutfitSlot GetOutfitSlot(int i) const { return outfitSlots[i]; }
    bool IsFriend() const { return isFriend; }
    bool IsSelf() const { return isSelf; }
    std::u16string GetDisplayName() const { return displayName; }

    // What an avatar starts with; an index outside the slots is ignored. (The programs
    // dress the actor instead, so an info's slots normally stay empty.)
    void SetAccessorySlot(int i, AccessorySlot slot) {
        if (i >= 0 && i < ACCESSORY_SLOT_COUNT) accessorySlots[i] = slot;
    }
    void SetOutfitSlot(int i, OutfitSlot slot) {
        if (i >= 0 && i < OUTFIT_SLOT_COUNT) outfitSlots[i] = slot;
    }

    // Set by the player only.
    void SetFriend(bool flag) { isFriend = flag; }
    void SetSelf(bool flag) { isSelf = flag; }
    // Replaces the name with a NUL-terminated text; null empties it.
    void SetDisplayName(const char16_t* text) { displayName = text ? text : u""; }

private:
    bool isFriend = false;
    bool isSelf = false;
    std::u16string displayName;
    int32_t colourIndex = DEFAULT_COLOUR_INDEX;
    int32_t baseAction = 0;  // set by the creator (1353) right after construction
    int32_t direction = 0;
    AccessorySlot accessorySlots[ACCESSORY_SLOT_COUNT];
    OutfitSlot outfitSlots[OUTFIT_SLOT_COUNT];
};
