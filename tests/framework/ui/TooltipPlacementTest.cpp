// Where a tooltip's box goes: beside the cursor, and pushed back inside the window near its
// right and bottom edges.
#include <gtest/gtest.h>

#include "framework/ui/TooltipPlacement.h"

namespace {

TEST(TooltipBox, SitsBesideTheCursorAndEndsTenPixelsFromTheRightAndEightFromTheBottom) {
    // A text 50 wide in a 12-pixel font: the box is 56 x 18, in a window of 400 x 300.
    const struct {
        const char* name;
        int32_t x, y;
        Rect box;
    } cases[] = {
        {"away from the edges", 100, 100, Rect{110, 110, 166, 128}},
        {"the last place that needs no push right", 334, 100, Rect{344, 110, 400, 128}},
        {"near the right edge", 335, 100, Rect{334, 110, 390, 128}},
        {"at the right edge", 399, 100, Rect{334, 110, 390, 128}},
        {"the last place that needs no push down", 100, 264, Rect{110, 274, 166, 292}},
        {"near the bottom edge", 100, 265, Rect{110, 274, 166, 292}},
        {"in the corner", 399, 299, Rect{334, 274, 390, 292}},
    };
    for (const auto& c : cases) EXPECT_EQ(TooltipBox(c.x, c.y, 50, 12, 400, 300), c.box) << c.name;
}

}  // namespace
