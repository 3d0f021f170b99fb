// ImageRecord copying and its drawing through the renderer table.
#include "framework/render/ImageRecord.h"

#include "framework/render/RenderOps.h"

// Copies image descriptions and passes drawing, creation and deletion on to the renderer table. A
// copied record names the same texture as its source, so deleting that texture leaves both handles
// stale.
void ImageRecord::Assign(const ImageRecord& other) {
    if (&other == this) return;
    anchorX = other.anchorX;
    anchorY = other.anchorY;
    width = other.width;
    height = other.height;
    texture = other.texture;
    offsetX = other.offsetX;
    offsetY = other.offsetY;
    rect = other.rect;
}

void DrawImageRecord(const ImageRecord& image, int32_t x, int32_t y) {
    const int64_t left = int64_t{x} + image.offsetX, top = int64_t{y} + image.offsetY;
    Rect dest;
    dest.left = ClampedCoordinate(left);
    dest.top = ClampedCoordinate(top);
    dest.right = ClampedCoordinate(left + image.width);
    dest.bottom = ClampedCoordinate(top + image.height);
    uint32_t handle = image.texture;
    RenderDrawTexture(&handle, dest);
}

uint32_t CreateImageTexture(int32_t width, int32_t height, const uint8_t* pixels) {
    // Stays 0 when the table has no CreateTexture entry.
    uint32_t handle = 0;
    RenderCreateTexture(&handle, width, height, pixels);
    return handle;
}

void ReleaseImageTexture(uint32_t* handle) {
    RenderDeleteTexture(handle);
    // Clears the handle even when no renderer is installed to do so.
    if (handle) *handle = 0;
}
