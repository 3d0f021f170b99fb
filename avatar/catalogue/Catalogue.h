// The process-wide catalogue tables and their loaders: backdrops, actions, accessories and
// items from avatar.dat (the player's pimlo.dat), the picture index and the mapped archive.
// Loaded once at start-up, read without a lock afterwards.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "avatar/catalogue/CatalogueReader.h"
#include "avatar/catalogue/CatalogueRecords.h"

// Loads sections A and B, the picture index and archive, the palettes and section C, in
// that order; false at the first table that cannot be loaded (LastCatalogueError says why).
// `folder` is the program folder without a trailing backslash.
bool LoadAvatarData(const std::string& folder, const std::string& tableFile, bool dropAction1360);
bool LoadActionTable(const std::string& folder, const std::string& tableFile, bool dropAction1360);
bool LoadAccessoryTable(const std::string& folder, const std::string& tableFile);
bool LoadItemTable(const std::string& folder, const std::string& tableFile);
bool LoadItemIndex(const std::string& folder);

// Why the last failing load failed, naming the file; empty after a load that succeeded.
const std::string& LastCatalogueError();

// Lookups in file order; the results point into the tables (null = none).
const ItemRecord* FindItem(int32_t id);
const AccessoryRecord* FindAccessory(int32_t id);
const BackdropRecord* FindBackdrop(int32_t id, int32_t kind);
const ActionRecord* FindAction(int32_t key);

const std::vector<BackdropRecord>& Backdrops();
const std::vector<ActionRecord>& Actions();
const std::vector<AccessoryRecord>& Accessories();
const std::vector<ItemRecord>& Items();
const ItemIndexMap& ItemIndex();
// The index entry of a picture key; false when the key is not in the index.
bool LookUpImage(int64_t key, ItemIndexEntry& entry);
// The bytes of the mapped archive (null and 0 before it is mapped).
const uint8_t* ItemArchiveData();
size_t ItemArchiveSize();
