// The scroll bar's arithmetic without a window: where a dragged thumb puts the position
// (rounded to the nearest unit), the thumb's size and place, ranges with nothing to scroll,
// and ranges far beyond any list.
#include <gtest/gtest.h>

#include <climits>

#include "framework/ui/controls/ScrollBarModel.h"

namespace {

// A vertical bar 14 x 114 at (0, 0): arrows 14 high, the track from 14 to 100 (86 long).
ScrollBarModel Bar(int32_t min, int32_t max, int32_t page) {
    ScrollBarModel bar;
    bar.Place(Rect{0, 0, 14, 114});
    bar.SetRange(min, max);
    bar.SetPageSize(page);
    return bar;
}

TEST(ScrollBarModel, ADraggedThumbGivesTheNearestUnit) {
    // Range 0..12 with a page of 2: ten steps over a thumb of 86 x 2 / 12 = 14 pixels, so 72
    // pixels of free track, 7.2 pixels a step; the half step rounds (72 / 20 = 3 pixels).
    const struct {
        int32_t offset;  // of the thumb's start from the track's start
        int32_t position;
    } drags[] = {{0, 0},  {4, 0},  {5, 1},   {11, 1},  {12, 2},  {33, 5},
                 {40, 5}, {68, 9}, {69, 10}, {72, 10}, {200, 10}};
    for (const auto& d : drags) {
        ScrollBarModel bar = Bar(0, 12, 2);
        ASSERT_EQ(bar.thumbRect.bottom - bar.thumbRect.top, 14);
        ASSERT_TRUE(bar.Press(7, bar.thumbRect.top));
        EXPECT_TRUE(bar.Drag(7, bar.trackRect.top + d.offset, true)) << "offset " << d.offset;
        EXPECT_EQ(bar.position, d.position) << "offset " << d.offset;
    }
    ScrollBarModel offset = Bar(-5, 7, 2);
    ASSERT_TRUE(offset.Press(7, offset.thumbRect.top + 3));
    offset.Drag(7, offset.trackRect.top + 3 + 33, true);
    EXPECT_EQ(offset.position, 0) << "steps count from the range's start";
}

TEST(ScrollBarModel, ADragNeedsTheThumbAndTheLeftButtonAlone) {
    ScrollBarModel bar = Bar(0, 100, 10);
    EXPECT_FALSE(bar.Drag(7, 60, true)) << "no drag without a press on the thumb";
    ASSERT_TRUE(bar.Press(7, bar.thumbRect.top + 1));
    EXPECT_FALSE(bar.Drag(7, 60, false)) << "another button or a modifier held";
    EXPECT_EQ(bar.position, 0);
    bar.Release();
    EXPECT_FALSE(bar.draggingThumb);
    EXPECT_FALSE(bar.Drag(7, 60, true));
}

TEST(ScrollBarModel, PositionsStayInTheRangeAndTheThumbShowsWhenThereIsSomethingToScroll) {
    const struct {
        int32_t min, max, page, asked;
        int32_t position;
        bool thumb;
    } cases[] = {
        {0, 100, 10, 50, 50, true},
        {0, 100, 10, 95, 90, true},
        {0, 100, 10, -4, 0, true},
        {0, 10, 10, 3, 0, false},
        {5, 5, 0, 9, 5, false},
        {0, 0, -1, 0, 0, false},
        {INT_MIN, INT_MAX, 1, 0, 0, true},
        {INT_MIN, INT_MAX, 1, INT_MAX - 1, INT_MAX - 1, true},
    };
    for (const auto& c : cases) {
        ScrollBarModel bar = Bar(c.min, c.max, c.page);
        bar.SetPosition(c.asked);
        EXPECT_EQ(bar.position, c.position) << c.min << ".." << c.max << " page " << c.page;
        EXPECT_EQ(bar.thumbShown != 0, c.thumb) << c.min << ".." << c.max << " page " << c.page;
        EXPECT_GE(bar.thumbRect.top, bar.trackRect.top);
        EXPECT_LE(bar.thumbRect.bottom, bar.trackRect.bottom + SCROLL_MIN_THUMB);
    }
    ScrollBarModel huge = Bar(INT_MIN, INT_MAX, 1);
    ASSERT_TRUE(huge.Press(7, huge.thumbRect.top));
    huge.Drag(7, 1000, true);
    EXPECT_EQ(huge.position, INT_MAX - 1) << "the far end of a range as wide as there is";
}

TEST(ScrollBarModel, AHorizontalBarLaysItsPartsOutAcross) {
    ScrollBarModel bar;
    bar.orientation = SCROLL_HORIZONTAL;
    bar.Place(Rect{10, 0, 124, 14});
    bar.SetRange(0, 100);
    bar.SetPageSize(50);
    EXPECT_EQ(bar.arrow1Rect, (Rect{10, 0, 24, 14}));
    EXPECT_EQ(bar.arrow2Rect, (Rect{110, 0, 124, 14}));
    EXPECT_EQ(bar.trackRect, (Rect{24, 0, 110, 14}));
    EXPECT_EQ(bar.thumbRect, (Rect{24, 0, 67, 14})) << "86 x 50 / 100 long";
    EXPECT_TRUE(bar.Press(100, 7)) << "the track after the thumb";
    EXPECT_EQ(bar.position, 49);
    EXPECT_TRUE(bar.Wheel(-120));
    EXPECT_EQ(bar.position, 50);
}

}  // namespace
