// Builds a 32-bit uncompressed BMP file image in memory.
#include "framework/io/BitmapFile.h"

#include "framework/io/ByteWriter.h"

std::vector<uint8_t> BuildBitmapFile(int32_t width, int32_t height, const std::vector<uint8_t>& pixels) {
    std::vector<uint8_t> out;
    if (width < 1 || height < 1 || width > BMP_MAX_SIDE || height > BMP_MAX_SIDE) return out;
    const uint32_t imageSize = static_cast<uint32_t>(width) * static_cast<uint32_t>(height) * 4u;
    if (pixels.size() < imageSize) return out;

    out.reserve(BMP_PIXEL_OFFSET + imageSize);
    out.push_back('B');
    out.push_back('M');
    PutU32(out, BMP_PIXEL_OFFSET + imageSize);  // file size
    PutU32(out, 0);                             // two reserved words
    PutU32(out, BMP_PIXEL_OFFSET);

    PutU32(out, BMP_INFO_HEADER_SIZE);
    PutU32(out, static_cast<uint32_t>(width));
    PutU32(out, static_cast<uint32_t>(height));  // positive: rows bottom-up
    PutU16(out, 1);                               // planes
    PutU16(out, 32);                              // bits per pixel
    PutU32(out, 0);                               // no compression
    PutU32(out, imageSize);
    PutU32(out, 0);  // horizontal resolution
    PutU32(out, 0);  // vertical resolution
    PutU32(out, 0);  // colours used
    PutU32(out, 0);  // important colours

    for (uint32_t i = 0; i < imageSize; i += 4) {
        out.push_back(pixels[i]);
        out.push_back(pixels[i + 1]);
        out.push_back(pixels[i + 2]);
        out.push_back(255);
    }
    return out;
}
