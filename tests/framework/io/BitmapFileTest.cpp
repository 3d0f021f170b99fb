// The BMP file image of the screen save: headers, pixel rows and the refusal of bad sizes.
#include <gtest/gtest.h>

#include "framework/io/BitmapFile.h"

namespace {

// Builds tiny images with BuildBitmapFile and inspects the returned bytes in memory. U32 and U16
// reassemble little-endian header fields at a given offset without a bounds check, so the tests
// that read bytes first assert the exact file size. A refusal shows as an empty vector.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    // The top byte is widened to unsigned before the shift: promoted to int, a byte of 0x80 or
    // more would be shifted into the sign bit.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint32_t U16(const std::vector<uint8_t>& b, size_t at) { return b[at] | (b[at + 1] << 8); }

TEST(BitmapFile, HeadersDescribeA32BitBottomUpImage) {
    const std::vector<uint8_t> pixels(3 * 2 * 4, 0x10);
    const std::vector<uint8_t> file = BuildBitmapFile(3, 2, pixels);
    // 14 bytes of file header and 40 of information header make 54; 3 x 2 pixels of 4 bytes make
    // 24, with no row padding.
    ASSERT_EQ(file.size(), 54u + 24u);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(U32(file, 2), 78u) << "file size";
    EXPECT_EQ(U32(file, 10), 54u) << "pixel offset";
    EXPECT_EQ(U32(file, 14), 40u) << "information header size";
    EXPECT_EQ(U32(file, 18), 3u) << "width";
    EXPECT_EQ(U32(file, 22), 2u) << "height (positive: rows bottom-up)";
    EXPECT_EQ(U16(file, 26), 1u) << "planes";
    EXPECT_EQ(U16(file, 28), 32u) << "bits per pixel";
    EXPECT_EQ(U32(file, 30), 0u) << "compression";
    EXPECT_EQ(U32(file, 34), 24u) << "image size";
}

TEST(BitmapFile, PixelsKeepTheirOrderAndEveryAlphaBecomesOpaque) {
    const std::vector<uint8_t> pixels = {1, 2, 3, 0, 4, 5, 6, 77};
    const std::vector<uint8_t> file = BuildBitmapFile(2, 1, pixels);
    ASSERT_EQ(file.size(), 62u);
    const std::vector<uint8_t> body(file.begin() + 54, file.end());
    EXPECT_EQ(body, (std::vector<uint8_t>{1, 2, 3, 255, 4, 5, 6, 255}));
}

TEST(BitmapFile, BadSizesGiveNoFile) {
    struct Case {
        const char* name;
        int32_t width, height;
        size_t bytes;
    };
    // The first two cases bring 64 bytes, so the side alone causes the refusal; 4 x 4 needs 64, so
    // 63 is one short.
    const Case cases[] = {
        {"zero width", 0, 4, 64},
        {"negative height", 4, -1, 64},
        {"side too large", BMP_MAX_SIDE + 1, 1, 0},
        {"pixel buffer too short", 4, 4, 63},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> pixels(c.bytes);
        EXPECT_TRUE(BuildBitmapFile(c.width, c.height, pixels).empty()) << c.name;
    }
}

}  // namespace
