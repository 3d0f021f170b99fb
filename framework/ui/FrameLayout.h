// The nine-image frame layout shared by every widget and the tooltip.
#pragma once

#include <cstdint>

#include "framework/render/ImageRecord.h"

// Lays nine frame images (top-left, top, top-right, left, centre, right, bottom-left, bottom,
// bottom-right) out over a width x height area: each record's rect becomes its cell,
// relative to the area's top-left corner.
void LayoutFrameCells(int32_t width, int32_t height, ImageRecord* images);
