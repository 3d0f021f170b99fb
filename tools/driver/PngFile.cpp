// Writes the signature, IHDR, one IDAT of filter-0 rows and IEND.
#include "tools/driver/PngFile.h"

#include <zlib.h>

#include <string>

namespace {

// Encodes pixels as a PNG file in memory. BuildPngFile checks the size, turns the rows into RGB
// with a filter byte in front, compresses them as one zlib stream and wraps the results with
// PutChunk. PutUint32 writes the big-endian numbers PNG uses. Bad dimensions, too few pixels or a
// zlib failure give an empty vector.
void PutUint32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    PutUint32(out, static_cast<uint32_t>(data.size()));
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    // The CRC covers the chunk type and data but not the length, hence the start at typeAt.
    const uLong crc = crc32(0, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt));
    PutUint32(out, static_cast<uint32_t>(crc));
}

}  // namespace

std::vector<uint8_t> BuildPngFile(int width, int height, const std::vector<uint8_t>& bgra) {
    if (width <= 0 || height <= 0 || width > 65535 || height > 65535) return {};
    const size_t stride = static_cast<size_t>(width) * 4;
    if (bgra.size() < stride * height) return {};

    std::vector<uint8_t> raw;
    // Three bytes a pixel plus the filter byte: 100 x 50 pixels take 301 * 50 = 15050 bytes.
    raw.reserve((static_cast<size_t>(width) * 3 + 1) * height);
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // filter: none
        const uint8_t* row = bgra.data() + stride * y;
        for (int x = 0; x < width; ++x) {
            raw.push_back(row[x * 4 + 2]);
            raw.push_back(row[x * 4 + 1]);
            raw.push_back(row[x * 4 + 0]);
        }
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK)
        return {};
    // compress2 replaced the worst-case bound in packedSize with the real size; without the cut,
    // unused bytes would end up in IDAT.
    packed.resize(packedSize);

    std::vector<uint8_t> header;
    PutUint32(header, static_cast<uint32_t>(width));
    PutUint32(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, adaptive filters, no interlace

    std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PutChunk(file, "IHDR", header);
    PutChunk(file, "IDAT", packed);
    PutChunk(file, "IEND", {});
    return file;
}
