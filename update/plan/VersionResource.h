// The version resource of an installer, as the resource holds it (a VS_VERSIONINFO block:
// little-endian header, the key "VS_VERSION_INFO", then the fixed file information), read over
// its explicit length. The data version an installer brings is its product version's first two
// parts, read as one 32-bit number (the product version's most significant double word): data
// version 10 is product version 0.10.x.y. The file version and the last two parts are the
// publisher's own.
#pragma once

#include <cstddef>
#include <cstdint>

// The data version of the block at data; false (version untouched) when the bytes hold no
// well-formed root block with fixed file information.
bool ReadDataVersion(const uint8_t* data, size_t length, uint32_t* version);
