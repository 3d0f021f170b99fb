// Where the editor panel's grids, palettes and rows lie, and which cell or row a point hits.
// Coordinates are main-window client pixels; every hit test counts only cells that hold an
// entry.
#pragma once

#include <cstdint>

#include "framework/render/Rect.h"

constexpr int32_t BACKDROP_COLUMNS = 5;
constexpr int32_t BACKDROP_VISIBLE_ROWS = 2;
constexpr int32_t BACKDROP_VISIBLE_CELLS = BACKDROP_COLUMNS * BACKDROP_VISIBLE_ROWS;
constexpr int32_t ITEM_COLUMNS = 3;
constexpr int32_t ITEM_VISIBLE_ROWS = 3;
constexpr int32_t ITEM_VISIBLE_CELLS = ITEM_COLUMNS * ITEM_VISIBLE_ROWS;
constexpr int32_t ACTION_PAGE_SIZE = 12;
constexpr int32_t ACTION_SEARCH_PAGE_SIZE = 10;
constexpr int32_t CHAT_VISIBLE_ROWS = 4;
constexpr int32_t ROW_HEIGHT = 19;
constexpr int32_t BODY_COLOUR_CELLS = 44;
constexpr int32_t ITEM_COLOUR_CELLS = 46;
constexpr int32_t PALETTE_COLUMNS = 9;
constexpr int32_t PALETTE_X = 372, PALETTE_Y = 409;
constexpr int32_t CHAT_TEXT_MAX_WIDTH = 135;

// Visible backdrop cell v (0..9) of grid 1 or 2.
Rect BackdropCellRect(int32_t grid, int32_t v);
// Visible cell v (0..8) of the item grid.
Rect ItemCellRect(int32_t v);
// The outline of palette cell c.
Rect PaletteCellRect(int32_t c);
// Rows on screen: row k of the action list and of the chat sequence.
Rect ActionRowRect(int32_t k);
Rect ChatRowRect(int32_t k);

// Cells under a point, -1 for none. `entries` is the length of the list, `scroll` the
// position of its scroll bar (in rows).
int32_t BackdropCellAt(int32_t grid, int32_t x, int32_t y, int32_t entries, int32_t scroll);
int32_t ItemCellAt(int32_t x, int32_t y, int32_t entries, int32_t scroll);
// The palette cell under a point inside the palette's rectangle (width x height at the
// palette's place), when it is below `cells`.
int32_t PaletteCellAt(int32_t x, int32_t y, int32_t width, int32_t height, int32_t cells);
// Whether a point lies in the rows of the action list (with its page size) or of the chat
// sequence, and the list row it names: scroll + the row on screen (not checked against the
// list).
bool ActionRowsContain(int32_t x, int32_t y, int32_t pageSize);
int32_t ActionRowAt(int32_t y, int32_t scroll);
bool ChatRowsContain(int32_t x, int32_t y);
int32_t ChatRowAt(int32_t y, int32_t scroll);

// The scroll position that keeps `row` visible in a window of `visibleRows` rows starting
// at `scroll`: the row itself when it lies above, row - `backWhenBelow` when it lies below,
// else `scroll`.
int32_t ScrollToShow(int32_t row, int32_t scroll, int32_t visibleRows, int32_t backWhenBelow);

// The tooltip's box for a text of the given width at the cursor: 10 pixels right of and
// below it, moved left or up so that it stays inside the window.
Rect TooltipBox(int32_t cursorX, int32_t cursorY, int32_t textWidth, int32_t fontSize, int32_t windowWidth,
                int32_t windowHeight);
