// The UI image files: the index inter.inx (image number -> offset and size of its entry) and
// the checks that an entry of inter.dat lies whole inside the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

struct SkinIndexEntry {
    uint32_t offset = 0;
    uint32_t size = 0;  // recorded, not used by the reader
};
using SkinIndex = std::map<uint32_t, SkinIndexEntry>;

// The 16-byte header of an entry of inter.dat; the pixels follow it.
struct SkinEntryHeader {
    int32_t anchorX = 0;
    int32_t anchorY = 0;
    int32_t width = 0;
    int32_t height = 0;
};
constexpr size_t SKIN_ENTRY_HEADER_BYTES = 16;

// Reads the count and the 12-byte entries; an id that occurs again keeps its first entry.
// False with the reason in `error` when the file ends before its count of entries.
bool ParseSkinIndex(const uint8_t* data, size_t size, SkinIndex& index, std::string& error);
// The header of the entry at offset, checked against the data's size: the header and
// width x height x 4 bytes of pixels lie inside it and neither size is negative. False with
// the reason in `error` otherwise.
bool ReadSkinEntryHeader(const uint8_t* data, size_t size, uint32_t offset, SkinEntryHeader& header,
                         std::string& error);
