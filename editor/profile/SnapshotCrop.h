// The snapshot the Skype picture shows: 96 x 96 pixels of the avatar's 256 x 256 canvas,
// columns 80 to 175 and rows 129 to 224 counted from the top, and its file name.
// Platform-free.
#pragma once

#include <cstdint>
#include <string>

constexpr int32_t SNAPSHOT_SIDE = 96;
constexpr int32_t SNAPSHOT_LEFT = 80;
constexpr int32_t SNAPSHOT_TOP = 129;  // counted from the top of the picture
constexpr size_t SNAPSHOT_ROW_BYTES = SNAPSHOT_SIDE * 4;

// Copies snapshot row `row` (0 = top) from the canvas (4 bytes per pixel, rows stored from
// the bottom up) to `out` (SNAPSHOT_ROW_BYTES), the bytes unchanged.
void CopySnapshotRow(const uint8_t* canvas, int32_t row, uint8_t* out);

// "tessu_<tick>.bmp", the tick count taken as a signed 32-bit number.
std::u16string SnapshotFileName(uint32_t tickCount);
