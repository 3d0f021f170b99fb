// The menu's small pictures: read from their bitmap resources (32 bits with alpha) and laid
// over the menu's colour at the size of a check mark. Platform-free.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr int32_t MENU_PICTURE_MAX_SIDE = 256;

struct MenuPicture {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> pixels;  // blue, green, red, alpha (not premultiplied), rows bottom-up
};

// Reads a bitmap resource: a 40-byte BITMAPINFOHEADER of an uncompressed, bottom-up 32-bit
// picture of at most MENU_PICTURE_MAX_SIDE pixels a side, then its pixels. False for
// anything else, or when the data is too short.
bool ReadMenuPicture(const uint8_t* data, size_t size, MenuPicture& out);

// The picture laid over background (0x00BBGGRR, as Windows gives colours) and scaled to
// width x height by averaging the area each target pixel covers: blue, green, red, 255 per
// pixel, rows bottom-up. Empty for a size outside 1..MENU_PICTURE_MAX_SIDE.
std::vector<uint8_t> RenderMenuPicture(const MenuPicture& picture, uint32_t background, int32_t width,
                                       int32_t height);
