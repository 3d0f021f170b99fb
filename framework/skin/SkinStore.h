// SkinStore: the program's one UI image store. It maps inter.dat read-only, finds an image
// by number (family x 1000 + index) through inter.inx, and makes each image's texture once,
// keeping it in a cache so every widget showing the image shares it.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "framework/io/FileAccess.h"
#include "framework/render/ImageRecord.h"
#include "framework/skin/SkinIndex.h"

class SkinStore {
public:
    SkinStore() = default;
    ~SkinStore();
    SkinStore(const SkinStore&) = delete;
    SkinStore& operator=(const SkinStore&) = delete;

    // Reads "<folder>\data\inter.inx" and maps "<folder>\data\inter.dat" for reading. Every
    // index entry is checked against the mapped file; a missing or damaged pair returns false
    // with the reason in Error() and leaves the store as it was.
    bool Load(const std::string& programFolder);
    const std::string& Error() const { return error; }

    // Fills the record's anchors, size, texture and rect (0, 0, width, height) for an image
    // number; false for a number that is not in the index (the record is then untouched).
    // With useCache the texture is made once and shared; the store owns it.
    bool GetImage(uint32_t id, ImageRecord& out, bool useCache);
    // The entry's four header values and its pixels inside the mapped data.
    bool ReadEntry(uint32_t id, int32_t& anchorX, int32_t& anchorY, int32_t& width, int32_t& height,
                   const uint8_t*& pixels) const;
    // Deletes every cached texture through the renderer and empties the cache.
    void ClearCache();

    bool IsLoaded() const { return data.Data() != nullptr; }
    size_t CachedCount() const { return cache.size(); }

private:
    std::map<uint32_t, ImageRecord> cache;
    MappedFile data;  // inter.dat, mapped read-only
    SkinIndex index;
    std::string error;
};

// The store of the editor's interface, in static storage for the whole process.
extern SkinStore g_skinStore;
