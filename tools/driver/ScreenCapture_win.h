// What the screen shows, read back from the screen's device context (BitBlt), as a user sees
// it: overlapping windows included, a layered window as the screen composed it.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/platform/Win32.h"

struct ScreenPixels {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> bgra;  // top row first, 4 bytes a pixel (blue, green, red, unused)
};

// The part of the screen in `area` (screen coordinates, clipped to the screen). False when it
// is empty or the read-back failed.
bool CaptureScreen(RECT area, ScreenPixels& pixels);
