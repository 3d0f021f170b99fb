// The index of the UI image files and the bounds check of an image entry.
#include "framework/skin/SkinIndex.h"

#include "framework/io/ByteReader.h"

namespace {

// Decodes the image index, a count followed by entries of id, offset and size, into a map, and
// checks that an image's header and pixels lie inside the data. Both functions read into a local
// value and hand it over only on success; on failure the caller's result is untouched and error
// says why.
constexpr uint64_t INDEX_ENTRY_BYTES = 12;

}  // namespace

bool ParseSkinIndex(const uint8_t* data, size_t size, SkinIndex& index, std::string& error) {
    ByteReader reader(data, size);
    uint32_t count = 0;
    if (!reader.U32(count)) {
        error = "the index is shorter than its count";
        return false;
    }
    // Checked once for all entries, which is why the loop can ignore the results of its reads.
    // With 30 bytes left and a count of 5, the message names entry 30 / 12 = 2, counted from 0.
    if (!reader.Fits(count, INDEX_ENTRY_BYTES)) {
        error = "the index ends inside entry " + std::to_string(reader.Remaining() / INDEX_ENTRY_BYTES) +
                " of " + std::to_string(count);
        return false;
    }
    SkinIndex read;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t id = 0;
        SkinIndexEntry entry;
        reader.U32(id);
        reader.U32(entry.offset);
        reader.U32(entry.size);
        read.emplace(id, entry);  // a later entry of the same id is ignored
    }
    index = std::move(read);
    return true;
}

bool ReadSkinEntryHeader(const uint8_t* data, size_t size, uint32_t offset, SkinEntryHeader& header,
                         std::string& error) {
    ByteReader reader(data, size);
    SkinEntryHeader read;
    if (!reader.Seek(offset) || !reader.I32(read.anchorX) || !reader.I32(read.anchorY) ||
        !reader.I32(read.width) || !reader.I32(read.height)) {
        error = "its header at offset " + std::to_string(offset) + " reaches past the end of the data (" +
                std::to_string(size) + " bytes)";
        return false;
    }
    // Must come before the casts below, which would turn -1 into a huge unsigned number. Zero is
    // allowed and needs no pixel bytes.
    if (read.width < 0 || read.height < 0) {
        error = "it has a negative size (" + std::to_string(read.width) + " x " +
                std::to_string(read.height) + ")";
        return false;
    }
    // Worked out in 64 bits, where even the two largest sides fit; in 32 bits 65536 x 65536 x 4
    // would wrap to 0 and pass the check.
    const uint64_t pixelBytes = static_cast<uint64_t>(read.width) * static_cast<uint64_t>(read.height) * 4u;
    if (pixelBytes > reader.Remaining()) {
        error = "its " + std::to_string(read.width) + " x " + std::to_string(read.height) +
                " pixels at offset " + std::to_string(offset) + " reach past the end of the data (" +
                std::to_string(size) + " bytes)";
        return false;
    }
    header = read;
    return true;
}
