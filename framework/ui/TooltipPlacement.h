// Where a widget's tooltip box goes: 10 pixels right of and below the cursor, pushed back to
// end 10 pixels from the window's right edge and 8 from its bottom edge.
#pragma once

#include <cstdint>

#include "framework/render/Rect.h"

// The box (text width + 6 wide, font size + 6 high) for the cursor at (x, y) in a client
// area of the given size.
Rect TooltipBox(int32_t x, int32_t y, int32_t textWidth, int32_t fontSize, int32_t clientWidth,
                int32_t clientHeight);
