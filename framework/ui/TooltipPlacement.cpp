// The tooltip box beside the cursor, kept inside the window.
#include "framework/ui/TooltipPlacement.h"

Rect TooltipBox(int32_t x, int32_t y, int32_t textWidth, int32_t fontSize, int32_t clientWidth,
                int32_t clientHeight) {
    const int32_t width = textWidth + 6;
    const int32_t height = fontSize + 6;
    const int32_t dx = x + width > clientWidth - 10 ? clientWidth - x - textWidth - 16 : 10;
    const int32_t dy = y + height > clientHeight - 18 ? clientHeight - fontSize - y - 14 : 10;
    return Rect{x + dx, y + dy, x + width + dx, y + height + dy};
}
