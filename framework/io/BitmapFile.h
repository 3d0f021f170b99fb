// The BMP file image written by the renderer's screen save: file header, information header
// and 32-bit pixel rows exactly as they come from the frame buffer (bottom-up, BGRA).
#pragma once

#include <cstdint>
#include <vector>

constexpr uint32_t BMP_FILE_HEADER_SIZE = 14;
constexpr uint32_t BMP_INFO_HEADER_SIZE = 40;
constexpr uint32_t BMP_PIXEL_OFFSET = BMP_FILE_HEADER_SIZE + BMP_INFO_HEADER_SIZE;
// Largest side accepted, so that width x height x 4 can never overflow 32 bits.
constexpr int32_t BMP_MAX_SIDE = 16384;

// Builds the whole file for width x height pixels of 4 bytes (blue, green, red, alpha; first
// row the bottom one); every alpha byte is written as 255. Empty when a side is not in
// 1..BMP_MAX_SIDE or pixels holds fewer than width x height x 4 bytes.
std::vector<uint8_t> BuildBitmapFile(int32_t width, int32_t height, const std::vector<uint8_t>& pixels);
