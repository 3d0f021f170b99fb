// Page order, tab rules and the per-page places of the moving controls.
#include "editor/panels/PageFlow.h"

namespace {
// Works out, from the page number and, for the page order and tabs, the bundle flag, which page
// comes next, which tabs show and where the moving controls sit. No state is kept, so the
// functions can be called in any order.
constexpr int32_t TAB_TOP = 80, TAB_BOTTOM = 112, TAB_WIDTH = 46, TAB_STEP = 50, TAB_LEFT = 16;
}

int32_t PageAfter(int32_t page, bool simpleMode) {
    if (simpleMode && page == 2) return 6;
    const int32_t next = page + 1;
    return next > 8 ? 0 : next;
}

bool TabShownOn(int32_t tab, int32_t page, bool simpleMode) {
    switch (tab) {
        case 0:
            return true;
        case 1:
        case 2:
            // The same as page >= tab: tab 2 first shows on page 2 and stays on later pages.
            return page > tab - 1;
        case 3:
        case 4:
        case 5:
            return page > tab - 1 && !simpleMode;
        case 6:
        case 7:
            return page > tab - 1;
        default:
            return false;
    }
}

Rect TabRect(int32_t tab, bool simpleMode) {
    int32_t left = TAB_LEFT + TAB_STEP * tab;
    // With a bundle worn, tab 6 moves into the place of tab 3, at 16 + 150 = 166; otherwise it
    // starts at 316.
    if (tab >= 6) left = TAB_LEFT + (simpleMode ? 150 : 300) + TAB_STEP * (tab - 6);
    return Rect{left, TAB_TOP, left + TAB_WIDTH, TAB_BOTTOM};
}

int32_t HighlightedTabX(int32_t page, bool simpleMode) {
    // Page 6 with a bundle gives 50 * 6 - 134 = 166, the left edge TabRect returns for tab 6.
    return simpleMode && page > 2 ? TAB_STEP * page - 134 : TAB_LEFT + TAB_STEP * page;
}

Rect AvatarViewRect(int32_t page) {
    if (page == 7) return Rect{306, 133, 306 + 207, 351};
    if (page == 8) return Rect{370, 133, 370 + 207, 351};
    return Rect{370, 148, 370 + 207, 366};
}

Rect PlayButtonRect(int32_t page) {
    return page == 7 ? Rect{409, 356, 409 + 24, 356 + 22} : Rect{480, 360, 480 + 24, 360 + 22};
}

Rect TurnButtonRect(int32_t page) {
    return page == 7 ? Rect{490, 329, 490 + 20, 329 + 15} : Rect{553, 344, 553 + 20, 344 + 15};
}

void AvatarOrigin(int32_t page, int32_t& x, int32_t& y) {
    if (page == 7) {
        x = 245, y = 113;
    } else if (page == 8) {
        x = 305, y = 113;
    } else {
        x = 305, y = 128;
    }
}
