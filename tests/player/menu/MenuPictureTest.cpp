// The menu's pictures: bitmap resources read over their size, laid over the menu's colour
// and scaled by area.
#include <gtest/gtest.h>

#include "player/menu/MenuPicture.h"

namespace {

// Builds bitmap resources in memory, reads them into pictures, and renders hand-made pictures over
// a background colour. Reading accepts only a complete picture of the one supported form;
// rendering first blends each pixel with the background and then averages by area to the size
// asked for. Both work on rows of four-byte pixels, blue first.
std::vector<uint8_t> Resource(int32_t width, int32_t height, uint16_t bits, uint32_t compression,
                              const std::vector<uint8_t>& pixels) {
    std::vector<uint8_t> out;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    // These fields make up the 40-byte bitmap header: 4 + 4 + 4 + 2 + 2 + 4 bytes, then five zero
    // fields of 4. Numbers are written low byte first, and a negative height keeps its two's
    // complement bits through the cast.
    u32(40);
    u32(static_cast<uint32_t>(width));
    u32(static_cast<uint32_t>(height));
    u16(1);
    u16(bits);
    u32(compression);
    for (int i = 0; i < 5; ++i) u32(0);
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

TEST(MenuPicture, OnlyWholeUncompressed32BitPicturesAreRead) {
    // A 2 x 2 picture needs 16 bytes, so the row with 15 is short by just one.
    const std::vector<uint8_t> four(2 * 2 * 4, 7);
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        bool ok;
    } cases[] = {
        {"2 x 2", Resource(2, 2, 32, 0, four), true},
        {"pixels cut short", Resource(2, 2, 32, 0, std::vector<uint8_t>(15, 7)), false},
        {"24 bits", Resource(2, 2, 24, 0, four), false},
        {"bit fields", Resource(2, 2, 32, 3, four), false},
        {"top-down", Resource(2, -2, 32, 0, four), false},
        {"no width", Resource(0, 2, 32, 0, four), false},
        {"huge", Resource(100000, 100000, 32, 0, four), false},
        {"header only", Resource(2, 2, 32, 0, {}), false},
        {"nothing", {}, false},
    };
    // The huge row would need 40,000,000,000 bytes, more than 32 bits can hold; it must be refused
    // and not pass through a wrapped size.
    for (const auto& c : cases) {
        MenuPicture picture;
        EXPECT_EQ(ReadMenuPicture(c.bytes.data(), c.bytes.size(), picture), c.ok) << c.what;
        if (c.ok) {
            EXPECT_EQ(picture.pixels, four) << c.what;
        }
    }
}

TEST(MenuPicture, LaidOverTheMenuColourAndScaledByArea) {
    MenuPicture picture;
    picture.width = 2;
    picture.height = 2;
    // Blue, green, red, alpha: opaque red, transparent, half-covered white, opaque black.
    picture.pixels = {0, 0, 255, 255, 9, 9, 9, 0, 255, 255, 255, 128, 0, 0, 0, 255};
    const uint32_t background = 0x00204060;  // red 0x60, green 0x40, blue 0x20

    const std::vector<uint8_t> same = RenderMenuPicture(picture, background, 2, 2);
    ASSERT_EQ(same.size(), 16u);
    EXPECT_EQ(std::vector<uint8_t>(same.begin(), same.begin() + 4), (std::vector<uint8_t>{0, 0, 255, 255}));
    EXPECT_EQ(std::vector<uint8_t>(same.begin() + 4, same.begin() + 8),
              (std::vector<uint8_t>{0x20, 0x40, 0x60, 255}))
        << "a transparent pixel shows the menu";
    // Alpha 128 mixes white with the menu's blue as (32640 + 4064) / 255, about 143.9; the
    // tolerance of 1 leaves the rounding open.
    EXPECT_NEAR(same[8], (255 * 128 + 0x20 * 127) / 255, 1);
    EXPECT_NEAR(same[10], (255 * 128 + 0x60 * 127) / 255, 1);

    const std::vector<uint8_t> one = RenderMenuPicture(picture, background, 1, 1);
    ASSERT_EQ(one.size(), 4u);
    // The reds after blending are 255, 96, about 175.8 and 0, which average about 131.7. The
    // transparent pixel counts with the menu's 0x60, not with its own 9.
    const double red = (255 * 1.0 + 0x60 * 1.0 + (255 * 128 + 0x60 * 127) / 255.0 + 0) / 4;
    EXPECT_NEAR(one[2], red, 1) << "the average of the four";

    EXPECT_EQ(RenderMenuPicture(picture, background, 3, 3).size(), 36u) << "scaled up too";
    // A target without width, or a picture without pixels, gives an empty result.
    EXPECT_TRUE(RenderMenuPicture(picture, background, 0, 3).empty());
    EXPECT_TRUE(RenderMenuPicture(MenuPicture{}, background, 3, 3).empty());
}

}  // namespace
