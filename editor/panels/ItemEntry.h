// The entries of the editor panel's lists: an item or accessory of the item grid, a backdrop
// of a backdrop grid.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/render/ImageRecord.h"

constexpr size_t ITEM_NAME_UNITS = 40;  // the name's room, its terminating NUL included

struct ItemEntry {
    char16_t name[ITEM_NAME_UNITS] = {};  // NUL-terminated
    int32_t itemId = 0;                   // item id (catalogue section C) or accessory id (section B)
    int32_t slot = 0;                     // outfit slot 0..6; -1 for accessories
    int32_t colour = 0;  // colour worn with the item; -1: cannot be recoloured (and accessories)
    int32_t price = 0;
    ImageRecord thumbnail;  // its texture belongs to the list that made it
    bool thumbnailTried = false;  // made, or failed, since the list was filled

    // Takes at most 39 code units of `text`, never half of a surrogate pair.
    void SetName(const std::u16string& text);
    std::u16string Name() const { return name; }
    // The entry with all fields zero, as a category without a choice holds it.
    void Clear() { *this = ItemEntry(); }
    // A copy that shares no texture (what the panel keeps of a chosen entry).
    ItemEntry CopyWithoutTexture() const;
};

struct ThumbEntry {
    ImageRecord thumbnail;
    int32_t price = 0;
    int32_t backdropId = 0;
};

