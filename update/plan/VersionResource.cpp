// The root block's header, key and fixed file information; its children are not read.
#include "update/plan/VersionResource.h"

namespace {

constexpr size_t HEADER_BYTES = 6;       // wLength, wValueLength, wType
constexpr size_t KEY_UNITS = 16;         // "VS_VERSION_INFO" and its NUL
constexpr size_t VALUE_OFFSET = 40;      // the header and key, aligned to four bytes
constexpr size_t FIXED_INFO_BYTES = 52;  // thirteen double words
constexpr uint32_t FIXED_INFO_SIGNATURE = 0xFEEF04BD;
constexpr size_t PRODUCT_VERSION_MS = 16;  // within the fixed information

uint16_t Word(const uint8_t* at) {
    return static_cast<uint16_t>(at[0] | at[1] << 8);
}
uint32_t DoubleWord(const uint8_t* at) {
    return Word(at) | static_cast<uint32_t>(Word(at + 2)) << 16;
}

}  // namespace

bool ReadDataVersion(const uint8_t* data, size_t length, uint32_t* version) {
    if (data == nullptr || length < HEADER_BYTES) return false;
    const size_t blockLength = Word(data);
    if (blockLength > length || blockLength < VALUE_OFFSET + FIXED_INFO_BYTES) return false;
    if (Word(data + 2) != FIXED_INFO_BYTES) return false;
    static const char KEY[KEY_UNITS] = "VS_VERSION_INFO";
    for (size_t i = 0; i < KEY_UNITS; ++i) {
        if (Word(data + HEADER_BYTES + 2 * i) != static_cast<unsigned char>(KEY[i])) return false;
    }
    const uint8_t* fixed = data + VALUE_OFFSET;
    if (DoubleWord(fixed) != FIXED_INFO_SIGNATURE) return false;
    *version = DoubleWord(fixed + PRODUCT_VERSION_MS);
    return true;
}
