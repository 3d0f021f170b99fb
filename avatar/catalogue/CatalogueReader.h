// Parsers of the catalogue files over bytes of known length: the three tables of avatar.dat
// (pimlo.dat has the same format) and the picture index avatar.inx. Each fills its outputs
// only on success; on failure `error` says what is wrong (without the file name).
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "avatar/catalogue/CatalogueRecords.h"

using ItemIndexMap = std::map<int64_t, ItemIndexEntry>;

// The action that only the player keeps.
constexpr uint32_t PLAYER_ONLY_ACTION_ID = 1360;

// Section A: backdrops, then actions with their frames. With dropAction1360 every action
// whose id is 1360 is removed, the others keeping their order.
bool ParseActionTable(const uint8_t* data, size_t size, bool dropAction1360,
                      std::vector<BackdropRecord>& backdrops, std::vector<ActionRecord>& actions,
                      std::string& error);
// Section B: the accessories.
bool ParseAccessoryTable(const uint8_t* data, size_t size, std::vector<AccessoryRecord>& accessories,
                         std::string& error);
// Section C: the wearable items.
bool ParseItemTable(const uint8_t* data, size_t size, std::vector<ItemRecord>& items, std::string& error);
// The picture index; a key that occurs twice keeps its first entry.
bool ParseItemIndex(const uint8_t* data, size_t size, ItemIndexMap& index, std::string& error);
