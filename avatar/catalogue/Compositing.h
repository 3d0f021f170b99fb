// The pixel loops of picture preparation: recolouring key greys with a palette record, and
// drawing a picture into a 128 x 128 canvas (recoloured, or blended without recolouring).
// Pixels are 4 bytes, blue, green, red, alpha; the loops clip once per picture and skip
// what the rules leave alone, and give exactly the bytes of the per-pixel rules.
#pragma once

#include <cstddef>
#include <cstdint>

#include "avatar/catalogue/Palettes.h"

// The six key greys of one palette record: a pixel whose red, green and blue are grey[g]
// takes colour[g]. A grey that an earlier one already names never matches, so the first of
// equal greys wins, as in a search in grey order.
struct GreyMap {
    uint32_t grey[KEY_GREY_COUNT];    // 0x00RRGGBB of the grey, or NO_GREY
    uint32_t colour[KEY_GREY_COUNT];  // 0x00RRGGBB
    static constexpr uint32_t NO_GREY = 0xFFFFFFFFu;  // matches no 24-bit colour
};
void BuildGreyMap(const PaletteRecord& record, const uint8_t* keyGreys, GreyMap& map);

// Recolours `count` pixels in place; alpha never changes.
void RecolourPixels(uint8_t* pixels, size_t count, const GreyMap& map);

// A picture as stored: its header and its pixels, rows bottom-up.
struct PictureView {
    const uint8_t* pixels = nullptr;
    int32_t width = 0, height = 0, offsetX = 0, offsetY = 0;
};

constexpr int32_t COMPOSE_SIDE = 128;

// Picture row r lands on canvas row 128 - height - offsetY + r and column offsetX + c;
// places outside the canvas and pixels of alpha 0 are skipped.
// With a palette: a key pixel puts its colour with the pixel's own alpha, any other pixel
// is copied; nothing is blended.
void DrawRecoloured(uint8_t* canvas, const PictureView& picture, const GreyMap& map);
// Without: onto a canvas pixel of alpha 0 the pixel is copied; otherwise each of the four
// bytes becomes (p x a + q x (255 - a)) / 255, a the pixel's alpha.
void DrawBlended(uint8_t* canvas, const PictureView& picture);

// One row of that blend: count pixels of src over dst. With skipTransparent a source pixel
// of alpha 0 leaves its target alone; without, it is copied onto a target of alpha 0 (and
// leaves any other target alone, as its blend does).
void BlendRow(uint8_t* dst, const uint8_t* src, int32_t count, bool skipTransparent);
