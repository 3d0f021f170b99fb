// A PNG file of 8-bit RGB pixels (no alpha, no interlace), compressed with zlib.
#pragma once

#include <cstdint>
#include <vector>

// From top-down rows of 4-byte pixels (blue, green, red, unused). Empty when a side is not
// positive or the pixels are too few.
std::vector<uint8_t> BuildPngFile(int width, int height, const std::vector<uint8_t>& bgra);
