// Test helper: writes 8-bit RGBA pixels as a PNG file (uncompressed deflate blocks), so
// composed pictures can be looked at.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/io/FileAccess.h"
#include "framework/strings/Utf8Conversion.h"

namespace testfiles {

// Packs pixels into a PNG without compressing them. WritePng puts a filter byte before each row,
// wraps the rows in a zlib stream of stored blocks, and writes that stream between a header and an
// end chunk. Crc32 supplies the checksum that closes each chunk.
inline uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0) {
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // The subtraction turns the low bit into a mask of all ones or all zeros, so the
        // polynomial is applied only when the bit shifted out is 1.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// rgba: top row first, 4 bytes a pixel in the order red, green, blue, alpha.
inline bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    std::vector<uint8_t> raw;
    for (int y = 0; y < height; ++y) {
        // Filter type 0 means the row's bytes are stored unchanged.
        raw.push_back(0);
        raw.insert(raw.end(), rgba.begin() + size_t(y) * width * 4, rgba.begin() + size_t(y + 1) * width * 4);
    }
    std::vector<uint8_t> z = {0x78, 0x01};
    // The Adler-32 checksum covers the unpacked data, filter bytes included, but not the block
    // headers.
    uint32_t a = 1, b = 0;
    for (uint8_t v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    // A stored block's length has 16 bits. A 256 x 256 picture has 256 x 1025 = 262400 raw bytes
    // and needs five blocks, the last of 260. The test for at == 0 gives empty data its one final
    // block.
    for (size_t at = 0; at < raw.size() || at == 0; at += 65535) {
        const size_t n = std::min<size_t>(65535, raw.size() - at);
        z.push_back(at + n >= raw.size() ? 1 : 0);
        z.push_back(uint8_t(n));
        z.push_back(uint8_t(n >> 8));
        z.push_back(uint8_t(~n));
        z.push_back(uint8_t(~n >> 8));
        z.insert(z.end(), raw.begin() + at, raw.begin() + at + n);
        if (n == 0) break;
    }
    const uint32_t adler = (b << 16) | a;
    for (int s = 24; s >= 0; s -= 8) z.push_back(uint8_t(adler >> s));

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const auto chunk = [&png](const char* type, const std::vector<uint8_t>& body) {
        // The length counts the body alone, while the checksum also covers the four type letters.
        for (int s = 24; s >= 0; s -= 8) png.push_back(uint8_t(body.size() >> s));
        std::vector<uint8_t> typed(type, type + 4);
        typed.insert(typed.end(), body.begin(), body.end());
        png.insert(png.end(), typed.begin(), typed.end());
        const uint32_t crc = Crc32(typed.data(), typed.size());
        for (int s = 24; s >= 0; s -= 8) png.push_back(uint8_t(crc >> s));
    };
    std::vector<uint8_t> header;
    for (uint32_t v : {uint32_t(width), uint32_t(height)})
        for (int s = 24; s >= 0; s -= 8) header.push_back(uint8_t(v >> s));
    header.insert(header.end(), {8, 6, 0, 0, 0});
    chunk("IHDR", header);
    chunk("IDAT", z);
    chunk("IEND", {});
    return ReplaceFileContents(Utf8ToWide(path), png);
}

}  // namespace testfiles
