// The frames the layered window gets: the repeat schedule of an unchanged frame, the row
// order and the premultiplied colours.
#include <gtest/gtest.h>

#include <vector>

#include "player/app/FrameOutput.h"

namespace {

// Prepare is fed whole frames from memory, and its return value tells whether the frame is due to
// go out, in which case the second buffer holds the converted picture. A FrameOutput remembers the
// frame before and counts the unchanged ticks, so each test starts with its own object. One test
// follows that schedule, the other compares the converted bytes.
TEST(FrameOutput, AnUnchangedFrameGoesOutAgainOnlyEveryHundredAndFirstTick) {
    FrameOutput output;
    std::vector<uint8_t> frame(FRAME_BYTES, 0), out(FRAME_BYTES);
    std::vector<int> sent;
    for (int tick = 1; tick <= 250; ++tick)
        if (output.Prepare(frame.data(), out.data())) sent.push_back(tick);
    // Ticks 1 to 100 are held back and 101 goes out, which starts the count again: 101 more ticks
    // give 202, and 303 lies beyond the loop.
    EXPECT_EQ(sent, (std::vector<int>{101, 202})) << "the first frame equals the zeroed previous one";
    frame[7] = 1;
    EXPECT_TRUE(output.Prepare(frame.data(), out.data())) << "changed";
    EXPECT_FALSE(output.Prepare(frame.data(), out.data())) << "the same again";
}

TEST(FrameOutput, RowsAreReversedAndColoursPremultipliedRoundedDown) {
    FrameOutput output;
    std::vector<uint8_t> frame(FRAME_BYTES, 0), out(FRAME_BYTES, 0xAA);
    const struct {
        uint8_t b, g, r, a;
        uint8_t pb, pg, pr;
    } pixels[] = {
        {255, 255, 255, 255, 255, 255, 255}, {200, 100, 50, 128, 100, 50, 25},
        {255, 1, 254, 1, 1, 0, 0},           {9, 9, 9, 0, 0, 0, 0},
        {77, 33, 254, 254, 76, 32, 253},
    };
    for (size_t i = 0; i < std::size(pixels); ++i) {
        uint8_t* p = &frame[i * 4];  // the bottom row, columns 0..4
        // Expected colours are channel * alpha / 255 without the fraction: 200 * 128 / 255 =
        // 100.39 gives 100, and 77 * 254 / 255 = 76.7 gives 76.
        p[0] = pixels[i].b, p[1] = pixels[i].g, p[2] = pixels[i].r, p[3] = pixels[i].a;
    }
    frame[FRAME_BYTES - 1] = 255;  // the top row's last pixel: opaque black
    std::vector<uint8_t> rendered = frame;
    ASSERT_TRUE(output.Prepare(frame.data(), out.data()));
    EXPECT_EQ(frame, rendered) << "the rendered frame is only read";
    for (size_t i = 0; i < std::size(pixels); ++i) {
        const uint8_t* q = &out[(FRAME_SIDE - 1) * FRAME_ROW_BYTES + i * 4];  // now the last row
        EXPECT_EQ(q[0], pixels[i].pb) << "pixel " << i;
        EXPECT_EQ(q[1], pixels[i].pg) << "pixel " << i;
        EXPECT_EQ(q[2], pixels[i].pr) << "pixel " << i;
        EXPECT_EQ(q[3], pixels[i].a) << "pixel " << i;
    }
    EXPECT_EQ(out[FRAME_ROW_BYTES - 1], 255) << "the top row comes first";
    // The bottom row's last pixel is transparent, so this 0 must have replaced the 0xAA fill.
    EXPECT_EQ(out[FRAME_BYTES - 1], 0);
}

}  // namespace
