// The editor panel's hit tests: which cell or row a point names, over lists that fill
// only part of their grid and lists that are scrolled; and where the tooltip goes.
#include <gtest/gtest.h>

#include "editor/panels/PanelGeometry.h"

namespace {

// Checks the panel's geometry functions with plain numbers, without a panel or an avatar. Most
// checks sit at the first or last pixel of an area, where an error of one would show. The grid
// functions return a visible cell, or -1 where no entry is drawn, while the row functions add the
// scroll position and return a place in the list. The last two tests cover how far a list scrolls
// to show a row and how a tooltip is kept inside the window.
TEST(PanelGeometry, GridCellsCountOnlyCellsThatHoldAnEntry) {
    struct Case {
        const char* what;
        // Also picks the function under test: 0 calls ItemCellAt, and other values are passed on
        // to BackdropCellAt.
        int32_t grid;  // 1 or 2 backdrops, 0 items
        int32_t x, y, entries, scroll, cell;
    };
    // Backdrop cells are 61 by 75 from (27, 156), five in a row, so column 4 of row 1 is cell 9.
    // Scroll counts rows: with 12 entries and scroll 2, cell 1 is entry 11 and exists, while cell
    // 5 would be entry 15 and gives -1.
    const Case cases[] = {
        {"first backdrop, top left pixel", 1, 27, 156, 12, 0, 0},
        {"left of the grid", 1, 26, 156, 12, 0, -1},
        {"last visible cell", 1, 27 + 61 * 4 + 60, 156 + 75 + 74, 12, 0, 9},
        {"below the two rows", 1, 30, 156 + 150, 12, 0, -1},
        {"scrolled to the last two entries: second row", 1, 30, 156 + 80, 12, 2, -1},
        {"scrolled to the last two entries: first row", 1, 30 + 61, 160, 12, 2, 1},
        {"grid 2 is 191 lower", 2, 30, 347, 3, 0, 0},
        {"grid 2 at grid 1's place", 2, 30, 156, 3, 0, -1},
        {"item grid, fourth cell", 0, 26, 154 + 114, 9, 0, 3},
        {"item cell without an entry", 0, 26 + 103 * 2, 154, 2, 0, -1},
        {"item grid scrolled past its end", 0, 30, 160, 9, 3, -1},
        {"right edge is outside", 0, 26 + 103 * 3, 160, 9, 0, -1},
    };
    for (const Case& c : cases) {
        const int32_t got = c.grid ? BackdropCellAt(c.grid, c.x, c.y, c.entries, c.scroll)
                                   : ItemCellAt(c.x, c.y, c.entries, c.scroll);
        EXPECT_EQ(got, c.cell) << c.what;
    }
}

TEST(PanelGeometry, PaletteCellsStayInsideThePaletteAndItsCellCount) {
    struct Case {
        const char* what;
        int32_t x, y, width, height, cells, cell;
    };
    // Cells are 22 by 17, nine in a row, inside a border of one pixel. Column 7 of row 4 is 4 * 9
    // + 7 = 43, the last of 44; the next, 44, exists only with 46 cells. An image of no size has
    // no cells.
    const Case cases[] = {
        {"top left pixel", 372, 409, 201, 85, 44, 0},
        {"second column", 373 + 22, 415, 201, 85, 44, 1},
        {"second row", 380, 410 + 17, 201, 85, 44, 9},
        {"last body colour", 373 + 22 * 7 + 5, 410 + 17 * 4 + 5, 201, 85, 44, 43},
        {"beyond the body colours", 373 + 22 * 8 + 5, 410 + 17 * 4 + 5, 201, 85, 44, -1},
        {"the same cell among item colours", 373 + 22 * 8 + 5, 410 + 17 * 4 + 5, 201, 90, 46, 44},
        {"outside the image", 372 + 201, 420, 201, 85, 44, -1},
        {"no image", 372, 409, 0, 0, 44, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PaletteCellAt(c.x, c.y, c.width, c.height, c.cells), c.cell) << c.what;
}

TEST(PanelGeometry, RowsOfTheActionListAndChatSequence) {
    EXPECT_TRUE(ActionRowsContain(28, 198, 12));
    // Rows are 19 high, so this is the last pixel of the twelfth row.
    EXPECT_TRUE(ActionRowsContain(198, 198 + 19 * 12 - 1, 12));
    EXPECT_FALSE(ActionRowsContain(198, 198 + 19 * 10, 10)) << "a search shows ten rows";
    EXPECT_FALSE(ActionRowsContain(199, 200, 12));
    // Row 3 on screen with 5 rows scrolled away is row 8 of the list.
    EXPECT_EQ(ActionRowAt(198 + 19 * 3, 5), 8);
    EXPECT_TRUE(ChatRowsContain(312, 423));
    EXPECT_FALSE(ChatRowsContain(312, 499)) << "four rows";
    EXPECT_EQ(ChatRowAt(423 + 19 * 3 + 18, 2), 5);
}

TEST(PanelGeometry, ScrollingKeepsARowInSight) {
    struct Case {
        // The value back is how many rows stay above the wanted one when it lay below the view.
        int32_t row, scroll, visible, back, expected;
    };
    // A row below the view gives row - back: 6 - 1 = 5, and 12 - 11 = 1. A row above the view
    // becomes the first one shown.
    const Case cases[] = {
        {3, 4, 2, 1, 3},     // above: the row comes first
        {4, 4, 2, 1, 4},     // in sight: unchanged
        {6, 4, 2, 1, 5},     // below: one row back
        {12, 0, 12, 11, 1},  // the action list: the row becomes the last one shown
        {10, 0, 10, 9, 1},   // the same after a search
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScrollToShow(c.row, c.scroll, c.visible, c.back), c.expected) << "row " << c.row;
}

TEST(PanelGeometry, TheTooltipStaysInsideTheWindow) {
    // The box starts 10 right of and below the point and is 6 larger than its text each way: 110 +
    // 50 + 6 = 166 and 110 + 12 + 6 = 128.
    EXPECT_EQ(TooltipBox(100, 100, 50, 12, 654, 537), (Rect{110, 110, 166, 128}));
    // Unmoved, the box would end at 630 + 56 = 686, past the window's 654. It moves left only, so
    // its top stays at 110.
    const Rect right = TooltipBox(620, 100, 50, 12, 654, 537);
    EXPECT_LE(right.right, 654);
    EXPECT_EQ(right.top, 110);
    const Rect corner = TooltipBox(640, 530, 80, 12, 654, 537);
    EXPECT_LE(corner.right, 654);
    EXPECT_LE(corner.bottom, 537);
    // In the corner the box moves both ways and starts left of and above the point.
    EXPECT_LT(corner.left, 640);
    EXPECT_LT(corner.top, 530);
}

}  // namespace
