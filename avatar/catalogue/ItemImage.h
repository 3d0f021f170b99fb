// Turning an archive picture into something drawable: a texture (MakeItemImage), a pixel copy
// (CopyItemPixels) or pixels drawn into a 128 x 128 canvas (DrawItemToCanvas), recoloured
// with a palette record, all under the image lock. A texture is made from the one shared
// pixel buffer; copies and canvases are filled straight from the mapped archive.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "framework/render/ImageRecord.h"

// The player's texture-free image: the header fields of ImageRecord and the pixel bytes.
struct PixelImage {
    int32_t anchorX = 0;
    int32_t anchorY = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    std::vector<uint8_t> pixels;
};

// The placement (anchor, size, offset) of one image description copied into another: an
// archive picture, a PixelImage or an ImageRecord.
template <class From, class To>
void CopyImagePlacement(const From& from, To& to) {
    to.anchorX = from.anchorX;
    to.anchorY = from.anchorY;
    to.width = from.width;
    to.height = from.height;
    to.offsetX = from.offsetX;
    to.offsetY = from.offsetY;
}

constexpr int32_t CANVAS_SIDE = 128;
constexpr uint32_t CANVAS_BYTES = CANVAS_SIDE * CANVAS_SIDE * 4;
constexpr uint32_t SHARED_PIXELS_BYTES = 524288;
constexpr uint32_t PICTURE_HEADER_SIZE = 24;

// The process-wide lock around the shared pixel buffer. Always the inner lock: taken inside
// an actor's own lock, never around it.
void InitImageLock();
std::mutex& ImageLock();

// The picture with a texture, recoloured when colour >= 0; the empty record when there is
// nothing to make (unknown kind, colour or key, or a damaged picture).
ImageRecord MakeItemImage(int64_t key, int32_t kind, int32_t colour);
// The picture's recoloured pixel bytes, exactly size - 24 of them; false when there is
// nothing to copy (pixels untouched then).
bool CopyItemPixels(int64_t key, int32_t kind, int32_t colour, std::vector<uint8_t>& pixels);
// The player's form: also sets the six header fields of the image.
bool CopyItemPixels(int64_t key, int32_t kind, int32_t colour, PixelImage& image);
// Draws the picture into a canvas of 128 x 128 pixels (CANVAS_BYTES bytes, rows bottom-up);
// false when there is nothing to draw.
bool DrawItemToCanvas(uint8_t* canvas, int64_t key, int32_t kind, int32_t colour);
// The player's form: the canvas is a PixelImage of at least CANVAS_BYTES pixel bytes (false
// otherwise); its six header fields are set from the picture.
bool DrawItemToCanvas(PixelImage& canvas, int64_t key, int32_t kind, int32_t colour);

// The badge picture, made at start-up from key 1050000000 without recolouring.
extern ImageRecord BadgeImageB;
void LoadBadgeImages();
