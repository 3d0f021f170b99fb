// Pixels of a locked Direct3D surface turned into the screen save's rows: blue, green, red
// and alpha bytes, the bottom row first, alpha 255.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The back-buffer formats a desktop can have, by their Direct3D numbers.
enum class SurfaceFormat : uint32_t {
    A8R8G8B8 = 21,
    X8R8G8B8 = 22,
    R5G6B5 = 23,
    X1R5G5B5 = 24,
    A1R5G5B5 = 25,
};

// False for another format, a side below 1 or a pitch too short for a row. rows holds
// height rows of pitch bytes, the top row first.
bool SurfaceToBottomUpBgra(uint32_t format, const uint8_t* rows, size_t pitch, int32_t width, int32_t height,
                           std::vector<uint8_t>& out);
