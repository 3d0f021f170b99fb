// What the editor panel lists from the catalogue: the backdrops of each kind, and per
// category the items of its slots or the accessories, with their localised names.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "avatar/catalogue/CatalogueRecords.h"
#include "editor/panels/ItemEntry.h"
#include "editor/panels/TextFitting.h"

class StringTable;

// Records the editor offers: shown flag 1, 2 or 3.
bool IsListed(uint8_t shown);
// Whether category 0..4 lists the item: 0 slots 0 and 1, 1 slot 6, 2 slot 2, 3 slots 3 and
// 5, 4 slot 4; withdrawn items never.
bool CategoryAccepts(int32_t category, const ItemRecord& item);
// The string id of an item's name in group 0.
uint32_t ItemNameId(int32_t slot, int32_t itemId);
// The entry's name in the table's current language: group 1 for accessories (category 5),
// group 0 for items.
std::u16string EntryName(const StringTable& strings, int32_t category, const ItemEntry& entry);

// The room of a name under its item cell, which is 103 pixels wide.
constexpr int32_t ITEM_NAME_ROOM = 99;
// The name as its cell shows it: whole when it fits the room, else cut with an ellipsis.
std::u16string ItemCellName(const ItemEntry& entry, const TextMeasure& measure);

// The entries of a category in catalogue order. Accessories get their thumbnail now; items
// get theirs when first drawn (MakeThumbnail).
std::vector<ItemEntry> ItemEntriesOf(int32_t category, const StringTable& strings);
// The thumbnail picture of an item entry, in the entry's colour.
ImageRecord MakeItemThumbnail(const ItemEntry& entry);

// The listed backdrops of kind 1 and of kind 2 in table order, each with its thumbnail.
void BackdropEntries(std::vector<ThumbEntry>& kind1, std::vector<ThumbEntry>& kind2);
// The frame drawn behind every backdrop thumbnail.
ImageRecord MakeCellFrame();

// Releases the thumbnails' textures and empties the list.
void ReleaseEntries(std::vector<ItemEntry>& entries);
void ReleaseEntries(std::vector<ThumbEntry>& entries);
