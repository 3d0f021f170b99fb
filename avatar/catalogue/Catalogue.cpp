// The process-wide catalogue tables, their loaders and lookups. A table that fails to load
// keeps what it held before.
#include "avatar/catalogue/Catalogue.h"

#include <algorithm>

#include "framework/io/FileAccess.h"
#include "avatar/catalogue/Palettes.h"

namespace {

// Loads the avatar catalogue from the data folder into tables shared by the whole process, and
// answers lookups on them. A loader reads its file whole, lets a parser fill the table and turns a
// failure into a message through Fail. The picture index and the mapped archive are replaced as a
// pair, since index entries locate pictures inside that archive. Lookups hand out pointers into
// the tables, so loading a table again invalidates the pointers taken from it before. Nothing here
// locks, so a load must not overlap with lookups.
std::vector<BackdropRecord> g_backdrops;
std::vector<ActionRecord> g_actions;
std::vector<AccessoryRecord> g_accessories;
std::vector<ItemRecord> g_items;
ItemIndexMap g_index;
// The same entries in one sorted block, for the lookups of every picture drawn.
std::vector<std::pair<int64_t, ItemIndexEntry>> g_sortedIndex;
MappedFile g_archive;
std::string g_error;

std::string DataPath(const std::string& folder, const std::string& file) { return folder + "\\data\\" + file; }

// The result is false in every case, so a loader can record the reason and give up in one
// statement. A later failure overwrites the earlier message.
bool Fail(const std::string& path, const std::string& why) {
    g_error = path + ": " + why;
    return false;
}

// Reads the table file whole; the tables are small, the archive is never read this way.
bool ReadTable(const std::string& path, std::vector<uint8_t>& bytes) {
    if (ReadFileBytes(path, bytes)) return true;
    return Fail(path, "cannot be opened");
}

}  // namespace

bool LoadActionTable(const std::string& folder, const std::string& tableFile, bool dropAction1360) {
    const std::string path = DataPath(folder, tableFile);
    std::vector<uint8_t> bytes;
    std::string why;
    if (!ReadTable(path, bytes)) return false;
    // One call replaces both tables, because backdrops and actions lie one after the other in the
    // same section.
    if (!ParseActionTable(bytes.data(), bytes.size(), dropAction1360, g_backdrops, g_actions, why))
        return Fail(path, why);
    return true;
}

bool LoadAccessoryTable(const std::string& folder, const std::string& tableFile) {
    const std::string path = DataPath(folder, tableFile);
    std::vector<uint8_t> bytes;
    std::string why;
    if (!ReadTable(path, bytes)) return false;
    if (!ParseAccessoryTable(bytes.data(), bytes.size(), g_accessories, why)) return Fail(path, why);
    return true;
}

bool LoadItemTable(const std::string& folder, const std::string& tableFile) {
    const std::string path = DataPath(folder, tableFile);
    std::vector<uint8_t> bytes;
    std::string why;
    if (!ReadTable(path, bytes)) return false;
    if (!ParseItemTable(bytes.data(), bytes.size(), g_items, why)) return Fail(path, why);
    return true;
}

bool LoadItemIndex(const std::string& folder) {
    const std::string indexPath = DataPath(folder, "avatar.inx");
    std::vector<uint8_t> bytes;
    std::string why;
    if (!ReadTable(indexPath, bytes)) return false;
    // The new index and the new mapping are built in locals, so a failure of either leaves the old
    // index together with the old archive it describes.
    ItemIndexMap index;
    if (!ParseItemIndex(bytes.data(), bytes.size(), index, why)) return Fail(indexPath, why);
    const std::string archivePath = DataPath(folder, "avatar.iso");
    MappedFile archive;
    if (!archive.Open(archivePath)) return Fail(archivePath, "cannot be opened and mapped (missing or empty)");
    g_index = std::move(index);
    // This copies from g_index because the local map has been moved from by now. A map iterates in
    // ascending key order, which is the order the binary search in LookUpImage depends on.
    g_sortedIndex.assign(g_index.begin(), g_index.end());
    g_archive = std::move(archive);
    return true;
}

bool LoadAvatarData(const std::string& folder, const std::string& tableFile, bool dropAction1360) {
    if (folder.empty()) {
        g_error = "no program folder was given";
        return false;
    }
    // Each step replaces its table as soon as it succeeds. If the item table fails at the end, the
    // new actions, accessories and index are already in place.
    if (!LoadActionTable(folder, tableFile, dropAction1360)) return false;
    if (!LoadAccessoryTable(folder, tableFile)) return false;
    if (!LoadItemIndex(folder)) return false;
    LoadPaletteFiles(folder);
    if (!LoadItemTable(folder, tableFile)) return false;
    g_error.clear();
    return true;
}

const std::string& LastCatalogueError() { return g_error; }

const ItemRecord* FindItem(int32_t id) {
    // A record on file can carry id 0; this test keeps such a record from being found.
    if (id < 1) return nullptr;
    for (const ItemRecord& r : g_items)
        if (r.id == id) return &r;
    return nullptr;
}

const AccessoryRecord* FindAccessory(int32_t id) {
    if (id < 1) return nullptr;
    for (const AccessoryRecord& r : g_accessories)
        if (r.id == id) return &r;
    return nullptr;
}

const BackdropRecord* FindBackdrop(int32_t id, int32_t kind) {
    // A withdrawn record does not end the search, so a later shown record with the same id and
    // kind is still found.
    for (const BackdropRecord& r : g_backdrops)
        if (r.id == id && r.kind == kind && r.shown != 0) return &r;
    return nullptr;
}

// The search goes by key, not by id. Keys are unsigned 16-bit values, so an argument outside
// 0..65535 matches nothing.
const ActionRecord* FindAction(int32_t key) {
    for (const ActionRecord& r : g_actions)
        if (r.key == key) return &r;
    return nullptr;
}

const std::vector<BackdropRecord>& Backdrops() { return g_backdrops; }
const std::vector<ActionRecord>& Actions() { return g_actions; }
const std::vector<AccessoryRecord>& Accessories() { return g_accessories; }
const std::vector<ItemRecord>& Items() { return g_items; }
const ItemIndexMap& ItemIndex() { return g_index; }

bool LookUpImage(int64_t key, ItemIndexEntry& entry) {
    // The search stops at the first key that is not smaller: with keys 10, 20 and 30, looking for
    // 25 lands on 30, hence the equality test below. On a miss `entry` is left as it was.
    const auto found = std::lower_bound(g_sortedIndex.begin(), g_sortedIndex.end(), key,
                                        [](const std::pair<int64_t, ItemIndexEntry>& e, int64_t k) { return e.first < k; });
    if (found == g_sortedIndex.end() || found->first != key) return false;
    entry = found->second;
    return true;
}

const uint8_t* ItemArchiveData() { return g_archive.Data(); }
size_t ItemArchiveSize() { return g_archive.Size(); }
