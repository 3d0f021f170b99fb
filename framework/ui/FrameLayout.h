// The nine-image frame layout shared by every widget and the tooltip.
#pragma once

#include <cstdint>

#include "framework/render/ImageRecord.h"

constexpr int FRAME_CELL_COUNT = 9;
// The order a frame's images are loaded in: corners, edges, centre (the edges are laid out
// from the corners).
constexpr int FRAME_LOAD_ORDER[FRAME_CELL_COUNT] = {0, 2, 6, 8, 1, 3, 5, 7, 4};

// Lays nine frame images (top-left, top, top-right, left, centre, right, bottom-left, bottom,
// bottom-right) out over a width x height area: each record's rect becomes its cell,
// relative to the area's top-left corner.
void LayoutFrameCells(int32_t width, int32_t height, ImageRecord* images);
