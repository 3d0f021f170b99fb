// Rect: a rectangle in window client pixels (left, top, right, bottom), origin top-left, y downward.
#pragma once

#include <cstdint>
#include <limits>

struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    bool Contains(int32_t x, int32_t y) const { return x >= left && x < right && y >= top && y < bottom; }
    bool operator==(const Rect& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    bool operator!=(const Rect& o) const { return !(*this == o); }
};

// A coordinate summed 64 bits wide (offsets from data files may lie anywhere in the 32-bit
// range), kept within that range: a place beyond its ends stays at the end, as far outside
// any window or canvas as it was.
constexpr int32_t ClampedCoordinate(int64_t value) {
    constexpr int64_t lowest = std::numeric_limits<int32_t>::min(),
                      highest = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value < lowest ? lowest : value > highest ? highest : value);
}
