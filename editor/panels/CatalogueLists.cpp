// The editor panel's item, accessory and backdrop lists over the catalogue tables.
#include "editor/panels/CatalogueLists.h"

#include "avatar/catalogue/Catalogue.h"
#include "avatar/catalogue/ImageKey.h"
#include "avatar/catalogue/ItemImage.h"
#include "avatar/catalogue/Palettes.h"
#include "editor/panels/PanelIds.h"
#include "framework/strings/StringTable.h"

namespace {
constexpr int32_t ITEM_NAME_GROUP = 0, ACCESSORY_NAME_GROUP = 1;
constexpr int32_t CELL_FRAME_PICTURE = 1, CELL_FRAME_COLOUR = 5;
}  // namespace

bool IsListed(uint8_t shown) {
    return shown >= 1 && shown <= 3;
}

// The shown flag is tested before the slot, so a withdrawn item is refused whatever its category.
// The accessory category falls to the default and takes no item; its entries come from another
// table.
bool CategoryAccepts(int32_t category, const ItemRecord& item) {
    if (!IsListed(item.shown)) return false;
    switch (category) {
        case 0:
            return item.slot == 0 || item.slot == 1;
        case 1:
            return item.slot == 6;
        case 2:
            return item.slot == 2;
        case 3:
            return item.slot == 3 || item.slot == 5;
        case 4:
            return item.slot == 4;
        default:
            return false;
    }
}

// Each slot has a block of 9000 ids: slot 2 with item 15 gives 2 * 9000 + 15 + 100000 = 118015.
// Item ids must stay within 0 to 8999, or names would run into the next slot's block.
uint32_t ItemNameId(int32_t slot, int32_t itemId) {
    return static_cast<uint32_t>(slot * 9000 + itemId + 100000);
}

std::u16string EntryName(const StringTable& strings, int32_t category, const ItemEntry& entry) {
    // Accessories must branch off first: their entries carry slot -1, which would put ItemNameId
    // in a block below that of slot 0.
    if (category == ACCESSORY_CATEGORY)
        return strings.GetGroupString(ACCESSORY_NAME_GROUP, static_cast<uint32_t>(entry.itemId));
    return strings.GetGroupString(ITEM_NAME_GROUP, ItemNameId(entry.slot, entry.itemId));
}

std::u16string ItemCellName(const ItemEntry& entry, const TextMeasure& measure) {
    // Only the returned copy is cut; the entry keeps its full name.
    return CutWithEllipsis(entry.Name(), ITEM_NAME_ROOM, measure);
}

std::vector<ItemEntry> ItemEntriesOf(int32_t category, const StringTable& strings) {
    std::vector<ItemEntry> out;
    if (category == ACCESSORY_CATEGORY) {
        for (const AccessoryRecord& a : Accessories()) {
            ItemEntry e;
            e.itemId = a.id;
            e.slot = -1;
            e.colour = -1;
            e.price = a.price;
            // EntryName reads the id, and for items the slot, so those fields are set before the
            // name.
            e.SetName(EntryName(strings, category, e));
            // The picture key needs the record's slot and variant, which the entry does not keep,
            // so it could not be made later from the entry alone.
            e.thumbnail = MakeItemImage(MakeImageKey(a.id, IMAGE_THUMBNAIL, a.slot, 0, a.variant, 0),
                                        PALETTE_ITEMS, -1);
            out.push_back(std::move(e));
        }
        return out;
    }
    for (const ItemRecord& item : Items()) {
        if (!CategoryAccepts(category, item)) continue;
        ItemEntry e;
        e.itemId = item.id;
        e.slot = item.slot;
        e.colour = item.colour;
        e.price = item.price;
        e.SetName(EntryName(strings, category, e));
        out.push_back(std::move(e));
    }
    return out;
}

ImageRecord MakeItemThumbnail(const ItemEntry& entry) {
    // An item's slot goes in the key's fifth place, where an accessory has its variant, and the
    // third place is 0.
    return MakeItemImage(MakeImageKey(entry.itemId, IMAGE_THUMBNAIL, 0, 0, entry.slot, 0), PALETTE_ITEMS,
                         entry.colour);
}

// Entries are appended and neither list is emptied, so filling the same lists twice without
// ReleaseEntries between would double them.
void BackdropEntries(std::vector<ThumbEntry>& kind1, std::vector<ThumbEntry>& kind2) {
    for (const BackdropRecord& b : Backdrops()) {
        // With other kinds dropped here, whatever is not kind 1 below is certainly kind 2.
        if (!IsListed(b.shown) || (b.kind != 1 && b.kind != 2)) continue;
        ThumbEntry e;
        e.thumbnail =
            MakeItemImage(MakeImageKey(b.id, IMAGE_LAYER_OR_BACKDROP, b.kind, 0, 0, 0), PALETTE_ITEMS, -1);
        e.price = b.price;
        e.backdropId = b.id;
        (b.kind == 1 ? kind1 : kind2).push_back(std::move(e));
    }
}

ImageRecord MakeCellFrame() {
    // This record belongs to no entry list, so ReleaseEntries does not reach its texture.
    return MakeItemImage(MakeImageKey(CELL_FRAME_PICTURE, IMAGE_LAYER_OR_BACKDROP, 0, 0, 0, 0), PALETTE_BODY,
                         CELL_FRAME_COLOUR);
}

void ReleaseEntries(std::vector<ItemEntry>& entries) {
    // The textures are released while the entries still hold their pointers; after the clear those
    // would be gone.
    for (ItemEntry& e : entries) ReleaseImageTexture(&e.thumbnail.texture);
    entries.clear();
}

void ReleaseEntries(std::vector<ThumbEntry>& entries) {
    for (ThumbEntry& e : entries) ReleaseImageTexture(&e.thumbnail.texture);
    entries.clear();
}
