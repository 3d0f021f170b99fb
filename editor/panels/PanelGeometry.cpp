// Cell and row rectangles of the editor panel and the hit tests over them.
#include "editor/panels/PanelGeometry.h"

#include <algorithm>

namespace {

// Places cells and rows by fixed origins and steps, and turns points back into indexes. The two
// grid hit tests search the rectangles that the matching cell functions return, while the palette
// and row lookups divide the offset from their origin. Grid results are positions on screen
// without the scroll added; the row lookups add it.
constexpr int32_t BACKDROP_W = 61, BACKDROP_H = 75;
constexpr int32_t BACKDROP_X = 27, BACKDROP1_Y = 156, BACKDROP2_Y = 347;
constexpr int32_t ITEM_W = 103, ITEM_H = 114, ITEM_X = 26, ITEM_Y = 154;
constexpr int32_t PALETTE_CELL_W = 22, PALETTE_CELL_H = 17;
constexpr Rect ACTION_ROWS_AT = {28, 198, 199, 198};  // bottom grows with the page size
constexpr Rect CHAT_ROWS = {312, 423, 483, 499};

Rect At(int32_t x, int32_t y, int32_t w, int32_t h) {
    return Rect{x, y, x + w, y + h};
}

int32_t VisibleCells(int32_t entries, int32_t scroll, int32_t columns, int32_t most) {
    // Counts the filled cells on screen: 12 entries in 3 columns at scroll 2 leave 12 - 6 = 6.
    // Scrolling past the end makes the difference negative, which clamps to 0, so nothing can be
    // hit.
    return std::clamp(entries - columns * scroll, 0, most);
}

}  // namespace

Rect BackdropCellRect(int32_t grid, int32_t v) {
    const int32_t top = grid == 2 ? BACKDROP2_Y : BACKDROP1_Y;
    // Cells fill row by row: v = 7 in grid 1 is column 2 of row 1, so its corner is 27 + 122 =
    // 149, 156 + 75 = 231.
    return At(BACKDROP_X + BACKDROP_W * (v % BACKDROP_COLUMNS), top + BACKDROP_H * (v / BACKDROP_COLUMNS),
              BACKDROP_W, BACKDROP_H);
}

Rect ItemCellRect(int32_t v) {
    return At(ITEM_X + ITEM_W * (v % ITEM_COLUMNS), ITEM_Y + ITEM_H * (v / ITEM_COLUMNS), ITEM_W, ITEM_H);
}

Rect PaletteCellRect(int32_t c) {
    return At(PALETTE_X + 1 + PALETTE_CELL_W * (c % PALETTE_COLUMNS),
              PALETTE_Y + 2 + PALETTE_CELL_H * (c / PALETTE_COLUMNS), PALETTE_CELL_W, PALETTE_CELL_H);
}

Rect ActionRowRect(int32_t k) {
    return At(28, 198 + ROW_HEIGHT * k, 171, ROW_HEIGHT);
}

Rect ChatRowRect(int32_t k) {
    return At(312, 423 + ROW_HEIGHT * k, 171, ROW_HEIGHT);
}

int32_t BackdropCellAt(int32_t grid, int32_t x, int32_t y, int32_t entries, int32_t scroll) {
    const int32_t visible = VisibleCells(entries, scroll, BACKDROP_COLUMNS, BACKDROP_VISIBLE_CELLS);
    for (int32_t i = 0; i < visible; ++i)
        if (BackdropCellRect(grid, i).Contains(x, y)) return i;
    return -1;
}

int32_t ItemCellAt(int32_t x, int32_t y, int32_t entries, int32_t scroll) {
    const int32_t visible = VisibleCells(entries, scroll, ITEM_COLUMNS, ITEM_VISIBLE_CELLS);
    for (int32_t i = 0; i < visible; ++i)
        if (ItemCellRect(i).Contains(x, y)) return i;
    return -1;
}

int32_t PaletteCellAt(int32_t x, int32_t y, int32_t width, int32_t height, int32_t cells) {
    // This test has to come before the division, which could turn a point left of the palette into
    // a cell of the row above.
    if (!At(PALETTE_X, PALETTE_Y, width, height).Contains(x, y)) return -1;
    // Integer division towards zero, so the palette's first pixel row and column count as
    // row and column 0.
    const int32_t cell =
        (y - (PALETTE_Y + 1)) / PALETTE_CELL_H * PALETTE_COLUMNS + (x - (PALETTE_X + 1)) / PALETTE_CELL_W;
    // For the point 400, 430 the row is 20 / 17 = 1 and the column 27 / 22 = 1, which makes cell 9
    // + 1 = 10.
    return cell >= 0 && cell < cells ? cell : -1;
}

bool ActionRowsContain(int32_t x, int32_t y, int32_t pageSize) {
    Rect rows = ACTION_ROWS_AT;
    // Top and bottom of the constant are both 198, so a page of 12 rows ends at 198 + 228 = 426.
    rows.bottom += ROW_HEIGHT * pageSize;
    return rows.Contains(x, y);
}

int32_t ActionRowAt(int32_t y, int32_t scroll) {
    // Check ActionRowsContain first, since a y outside the rows still yields a number. With scroll
    // 5, y = 240 gives 5 + 42 / 19 = 7.
    return scroll + (y - ACTION_ROWS_AT.top) / ROW_HEIGHT;
}

bool ChatRowsContain(int32_t x, int32_t y) {
    return CHAT_ROWS.Contains(x, y);
}

int32_t ChatRowAt(int32_t y, int32_t scroll) {
    return scroll + (y - CHAT_ROWS.top) / ROW_HEIGHT;
}

int32_t ScrollToShow(int32_t row, int32_t scroll, int32_t visibleRows, int32_t backWhenBelow) {
    if (row < scroll) return row;
    // With scroll 3 and 4 visible rows, rows 3 to 6 leave the scroll alone. Row 7 with
    // backWhenBelow 3 gives 4, which puts it on the last visible row. The result is not clamped
    // here.
    if (row >= scroll + visibleRows) return row - backWhenBelow;
    return scroll;
}

Rect TooltipBox(int32_t cursorX, int32_t cursorY, int32_t textWidth, int32_t fontSize, int32_t windowWidth,
                int32_t windowHeight) {
    int32_t dx = 10, dy = 10;
    // The shifted box ends 8 pixels before the window's edge. In a window 800 wide, a cursor at
    // 750 and a text of 100 give dx = -64, so the box runs from 686 to 792.
    if (cursorX + textWidth + 6 > windowWidth - 10) dx = windowWidth - cursorX - textWidth - 14;
    if (cursorY + fontSize + 6 > windowHeight - 18) dy = windowHeight - cursorY - fontSize - 14;
    return At(cursorX + dx, cursorY + dy, textWidth + 6, fontSize + 6);
}
