// The nine cells of a frame and the frame loop's pacing.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "framework/ui/FrameLayout.h"
#include "framework/ui/FrameTiming.h"

namespace {

ImageRecord Piece(int32_t width, int32_t height, int32_t anchorX, int32_t anchorY) {
    ImageRecord r;
    r.width = width;
    r.height = height;
    r.anchorX = anchorX;
    r.anchorY = anchorY;
    return r;
}

// Corners 10 x 10 anchored at their inner edge, edges 10 wide, a 4 x 4 centre whose anchors
// (2, 2) mark the half of its texture that is to cover the inner area.
void MakeFrame(ImageRecord* f) {
    f[0] = Piece(10, 10, 10, 10);
    f[1] = Piece(4, 10, 0, 10);
    f[2] = Piece(10, 10, 10, 10);
    f[3] = Piece(10, 4, 10, 0);
    f[4] = Piece(4, 4, 2, 2);
    f[5] = Piece(10, 4, 10, 0);
    f[6] = Piece(10, 10, 0, 10);
    f[7] = Piece(4, 10, 0, 10);
    f[8] = Piece(10, 10, 10, 10);
}

TEST(FrameLayout, CellsOfA100By60Area) {
    ImageRecord f[9];
    MakeFrame(f);
    LayoutFrameCells(100, 60, f);
    const Rect expected[9] = {
        {0, 0, 10, 10},    // top-left
        {10, 0, 90, 10},   // top: from the top-left anchor to the top-right cell
        {90, 0, 100, 10},  // top-right
        {0, 10, 10, 50},   // left
        {10, -30, 170, 50},  // centre: inner area 80 x 40 scaled by 4/2 from its bottom-left corner
        {90, 10, 100, 50}, // right
        {0, 50, 10, 60},   // bottom-left
        {0, 50, 90, 60},   // bottom
        {90, 50, 100, 60}, // bottom-right
    };
    for (int k = 0; k < 9; ++k) EXPECT_EQ(f[k].rect, expected[k]) << "cell " << k;
}

TEST(FrameLayout, CentreWithoutAnchorsCoversTheInnerArea) {
    ImageRecord f[9];
    MakeFrame(f);
    f[4].anchorX = 0;
    f[4].anchorY = 0;
    LayoutFrameCells(100, 60, f);
    EXPECT_EQ(f[4].rect, (Rect{10, 10, 90, 50}));
}

// Areas narrower or shorter than their borders, empty ones and extreme anchors: every cell
// stays in range, and an inner area smaller than nothing leaves an empty centre at its corner.
TEST(FrameLayout, AreasSmallerThanTheirBordersStayInRange) {
    ImageRecord f[9];
    MakeFrame(f);
    for (int k = 0; k < 9; ++k) {
        if (f[k].anchorX) f[k].anchorX = 8;
        if (f[k].anchorY) f[k].anchorY = 8;
    }
    f[4] = Piece(4, 4, 2, 2);
    const struct {
        const char* name;
        int32_t width, height;
        Rect centre;
    } cases[] = {
        {"narrow", 10, 60, {8, 52 - 44 * 2, 8, 52}},
        {"short", 100, 10, {8, 2, 8 + 84 * 2, 2}},
        {"zero size", 0, 0, {8, -8, 8, -8}},
        {"exactly the borders", 16, 16, {8, 8, 8, 8}},
        {"negative size", -5, -5, {8, -13, 8, -13}},
    };
    for (const auto& c : cases) {
        LayoutFrameCells(c.width, c.height, f);
        EXPECT_EQ(f[4].rect, c.centre) << c.name;
        EXPECT_EQ(f[2].rect.left, c.width - 8) << c.name;
        EXPECT_EQ(f[7].rect.top, c.height - 8) << c.name;
    }

    // Anchors at the ends of their range: edges saturate instead of wrapping.
    for (int k = 0; k < 9; ++k) {
        f[k].anchorX = INT32_MIN;
        f[k].anchorY = INT32_MAX;
        f[k].width = INT32_MAX;
        f[k].height = INT32_MAX;
    }
    LayoutFrameCells(INT32_MAX, INT32_MIN, f);
    EXPECT_EQ(f[2].rect.left, INT32_MAX);
    EXPECT_EQ(f[6].rect.top, INT32_MIN);
    EXPECT_EQ(f[4].rect, (Rect{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MIN})) << "no inner height, a huge width";
    f[4].anchorX = 1;
    f[4].anchorY = 1;
    LayoutFrameCells(INT32_MAX, INT32_MAX, f);
    EXPECT_EQ(f[4].rect.left, INT32_MIN);
    EXPECT_EQ(f[4].rect.right, INT32_MAX) << "a huge centre saturates";
}

TEST(FrameTiming, WaitFillsTheRestOfThePeriod) {
    const struct {
        uint32_t elapsed, expected;
    } cases[] = {{5, 15}, {0, 20}, {19, 1}, {20, 0}, {25, 0}, {0xFFFFFFF0u, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(FrameWaitTime(c.elapsed, DEFAULT_FRAME_PERIOD_MS), c.expected) << "elapsed " << c.elapsed;
    EXPECT_EQ(FrameWaitStep(true), 1u);
    EXPECT_EQ(FrameWaitStep(false), 10u) << "minimised or hidden";
}

}  // namespace
