// The player's picture on screen: a 256 x 256 32-bit DIB section, selected into a memory
// context for the window's life, handed to the layered window with per-pixel alpha. A DIB
// section keeps its own pixel format, so the output works at any screen depth.
#pragma once

#include <cstdint>

#include "framework/platform/Win32.h"

class LayeredOutput {
public:
    LayeredOutput() = default;
    ~LayeredOutput() { Release(); }
    LayeredOutput(const LayeredOutput&) = delete;
    LayeredOutput& operator=(const LayeredOutput&) = delete;

    // Makes the bitmap; false when the system refuses.
    bool Create();
    void Release();

    // FRAME_BYTES of premultiplied blue, green, red, alpha, top row first; null before Create.
    uint8_t* Bits() { return bits; }
    // Hands the bitmap to the window at its current top-left corner, 256 x 256.
    bool Present(HWND window);

private:
    HDC memory = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr;
    uint8_t* bits = nullptr;
};
