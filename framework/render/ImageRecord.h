// ImageRecord: the value describing one drawable image, and the three functions that tie it
// to the renderer. A record never owns its texture; whoever created the texture frees it.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/render/Rect.h"

struct ImageRecord {
    int32_t anchorX = 0;
    int32_t anchorY = 0;
    int32_t width = 0;
    int32_t height = 0;
    uint32_t texture = 0;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    Rect rect;
    // Optional copy of the pixels: 4 bytes per pixel (blue, green, red, alpha), rows bottom-up.
    std::vector<uint8_t> pixels;

    ImageRecord() = default;
    // Copies everything but the pixels; assigning a record to itself does nothing.
    void Assign(const ImageRecord& other);
};

// Draws the whole texture stretched over (x + offsetX, y + offsetY, width x height).
void DrawImageRecord(const ImageRecord& image, int32_t x, int32_t y);
// Creates a renderer texture from bottom-up BGRA pixels; 0 when none was created.
uint32_t CreateImageTexture(int32_t width, int32_t height, const uint8_t* pixels);
// Deletes the texture; the handle becomes 0.
void ReleaseImageTexture(uint32_t* handle);
