// Any bytes as the UI image index, and as image data for the offsets it names: no crash; an
// entry that passes the check has all of its pixels inside the data.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "framework/skin/SkinIndex.h"

namespace {

void CheckEntry(const uint8_t* data, size_t size, uint32_t offset) {
    SkinEntryHeader header;
    std::string error;
    if (!ReadSkinEntryHeader(data, size, offset, header, error)) {
        if (error.empty()) abort();
        return;
    }
    const uint64_t bytes = static_cast<uint64_t>(header.width) * static_cast<uint64_t>(header.height) * 4u;
    if (header.width < 0 || header.height < 0 || offset + SKIN_ENTRY_HEADER_BYTES + bytes > size) abort();
    if (bytes) {
        volatile uint8_t last = data[offset + SKIN_ENTRY_HEADER_BYTES + bytes - 1];
        (void)last;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SkinIndex index;
    std::string error;
    if (ParseSkinIndex(data, size, index, error)) {
        if (index.size() > size / 12) abort();
        for (const auto& entry : index) CheckEntry(data, size, entry.second.offset);
    } else if (error.empty()) {
        abort();
    }
    for (uint32_t offset = 0; offset < 64 && offset <= size; offset += 4) CheckEntry(data, size, offset);
    return 0;
}
