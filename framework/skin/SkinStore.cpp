// SkinStore: loading the index and the mapped image data, and images with shared textures.
#include "framework/skin/SkinStore.h"

#include <vector>

#include "framework/render/RenderOps.h"

// Serves UI images by number out of a memory-mapped data file and turns their pixels into textures
// through the renderer. A successful Load comes first: it fills the index and the mapping that
// ReadEntry looks into, and GetImage builds on ReadEntry. GetImage shares textures through the
// cache, which both Load and the destructor empty.
SkinStore g_skinStore;

SkinStore::~SkinStore() {
    data.Close();
    ClearCache();
    index.clear();
}

bool SkinStore::Load(const std::string& programFolder) {
    const std::string indexPath = programFolder + "\\data\\inter.inx";
    const std::string dataPath = programFolder + "\\data\\inter.dat";
    std::vector<uint8_t> indexBytes;
    if (!ReadFileBytes(indexPath, indexBytes)) {
        error = indexPath + ": cannot be read";
        return false;
    }
    SkinIndex readIndex;
    std::string reason;
    if (!ParseSkinIndex(indexBytes.data(), indexBytes.size(), readIndex, reason)) {
        error = indexPath + ": " + reason;
        return false;
    }
    // The file is mapped into a local and moved into the store only after every entry has passed,
    // so a failure on the way keeps the old data usable.
    MappedFile mapped;
    if (!mapped.Open(dataPath)) {
        error = dataPath + ": cannot be opened and mapped for reading";
        return false;
    }
    for (const auto& entry : readIndex) {
        SkinEntryHeader header;
        if (!ReadSkinEntryHeader(mapped.Data(), mapped.Size(), entry.second.offset, header, reason)) {
            error = dataPath + ": image " + std::to_string(entry.first) + ": " + reason;
            return false;
        }
    }
    // Cached textures were made from the old data and would still be found under the same numbers,
    // so they go before the new index takes over.
    ClearCache();
    data = std::move(mapped);
    index = std::move(readIndex);
    error.clear();
    return true;
}

bool SkinStore::ReadEntry(uint32_t id, int32_t& anchorX, int32_t& anchorY, int32_t& width, int32_t& height,
                          const uint8_t*& pixels) const {
    const auto found = index.find(id);
    if (found == index.end()) return false;
    SkinEntryHeader header;
    std::string reason;
    if (!ReadSkinEntryHeader(data.Data(), data.Size(), found->second.offset, header, reason)) return false;
    anchorX = header.anchorX;
    anchorY = header.anchorY;
    width = header.width;
    height = header.height;
    // The pointer leads into the mapping and holds only while that mapping stays open. An entry at
    // offset 100 has its pixels at 116.
    pixels = data.Data() + found->second.offset + SKIN_ENTRY_HEADER_BYTES;
    return true;
}

bool SkinStore::GetImage(uint32_t id, ImageRecord& out, bool useCache) {
    if (useCache) {
        const auto cached = cache.find(id);
        if (cached != cache.end()) {
            out.Assign(cached->second);
            return true;
        }
    }
    int32_t anchorX = 0, anchorY = 0, width = 0, height = 0;
    const uint8_t* pixels = nullptr;
    if (!ReadEntry(id, anchorX, anchorY, width, height, pixels)) return false;
    out.anchorX = anchorX;
    out.anchorY = anchorY;
    out.width = width;
    out.height = height;
    // Zeroed first, so that an old id in the caller's record is not mistaken for a new texture by
    // the test below.
    out.texture = 0;
    RenderCreateTexture(&out.texture, width, height, pixels);
    out.rect = Rect{0, 0, width, height};
    // A texture that could not be made (no renderer yet) is not kept, so a later request
    // tries again instead of sharing nothing for the rest of the run.
    if (useCache && out.texture != 0) {
        ImageRecord copy;
        copy.Assign(out);
        cache.emplace(id, copy);
    }
    // True even when the texture is still 0: the anchors, size and rect are valid by then.
    return true;
}

void SkinStore::ClearCache() {
    for (auto& entry : cache) RenderDeleteTexture(&entry.second.texture);
    cache.clear();
}
