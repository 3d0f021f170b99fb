// Locked back-buffer rows become the screen save's bottom-up BGRA rows in every desktop format.
#include <gtest/gtest.h>

#include <vector>

#include "framework/render/SurfacePixels.h"

namespace {

// The fourth byte of each x8 pixel is 0 in the top row and 7 in the bottom one, yet 255 is wanted
// everywhere, so alpha must be written and not copied.
TEST(SurfacePixels, EveryFormatGivesBottomUpBgraWithOpaqueAlpha) {
    // Two rows of two pixels, with a padded pitch: top row red, white; bottom row blue, black.
    const std::vector<uint8_t> x8 = {0,   0, 255, 0, 255, 255, 255, 0, 9, 9,  // padding
                                     255, 0, 0,   7, 0,   0,   0,   7, 9, 9};
    // The 16-bit pixels are little-endian: 0x00, 0xF8 reads as 0xF800, all five red bits set,
    // which must widen to 255. Four pixel bytes and two of padding make the pitch of 6.
    const std::vector<uint8_t> r565 = {0x00, 0xF8, 0xFF, 0xFF, 9, 9, 0x1F, 0x00, 0x00, 0x00, 9, 9};
    const std::vector<uint8_t> x555 = {0x00, 0x7C, 0xFF, 0x7F, 9, 9, 0x1F, 0x00, 0x00, 0x00, 9, 9};
    // The bottom row, blue then black, comes first. A 9 in the result would mean padding was read
    // as pixels.
    const std::vector<uint8_t> want = {255, 0, 0, 255, 0, 0, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    const struct {
        const char* name;
        SurfaceFormat format;
        const std::vector<uint8_t>& rows;
        size_t pitch;
    } cases[] = {
        {"X8R8G8B8", SurfaceFormat::X8R8G8B8, x8, 10},
        {"A8R8G8B8", SurfaceFormat::A8R8G8B8, x8, 10},
        {"R5G6B5", SurfaceFormat::R5G6B5, r565, 6},
        {"X1R5G5B5", SurfaceFormat::X1R5G5B5, x555, 6},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> out;
        ASSERT_TRUE(SurfaceToBottomUpBgra(static_cast<uint32_t>(c.format), c.rows.data(), c.pitch, 2, 2, out))
            << c.name;
        EXPECT_EQ(out, want) << c.name;
    }
}

TEST(SurfacePixels, RefusesWhatItCannotRead) {
    const std::vector<uint8_t> rows(64, 0);
    std::vector<uint8_t> out;
    EXPECT_FALSE(SurfaceToBottomUpBgra(50, rows.data(), 8, 2, 2, out)) << "another format";
    // Width, height and rows are valid here, so the pitch alone accounts for the refusal; the next
    // two calls also spoil one argument each.
    EXPECT_FALSE(SurfaceToBottomUpBgra(22, rows.data(), 7, 2, 2, out)) << "pitch shorter than a row";
    EXPECT_FALSE(SurfaceToBottomUpBgra(22, rows.data(), 8, 0, 2, out)) << "no width";
    EXPECT_FALSE(SurfaceToBottomUpBgra(22, nullptr, 8, 2, 2, out)) << "no rows";
}

}  // namespace
