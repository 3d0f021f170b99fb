// Names of list entries cut to their fixed room.
#include "editor/panels/ItemEntry.h"

#include <algorithm>

#include "editor/panels/TextFitting.h"

void ItemEntry::SetName(const std::u16string& text) {
    const std::u16string kept = CutToUnits(text, ITEM_NAME_UNITS - 1);
    // Clearing the whole array supplies the terminator, because the copy writes at most 39 of the
    // 40 units.
    std::fill(std::begin(name), std::end(name), u'\0');
    std::copy(kept.begin(), kept.end(), name);
}

ItemEntry ItemEntry::CopyWithoutTexture() const {
    ItemEntry copy;
    std::copy(std::begin(name), std::end(name), copy.name);
    copy.itemId = itemId;
    copy.slot = slot;
    copy.colour = colour;
    copy.price = price;
    return copy;
}
