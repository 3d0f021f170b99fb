// ScrollBar: its part images, the mouse messages handed to the model, and drawing.
#include "framework/ui/controls/ScrollBar.h"

#include "framework/platform/Win32.h"
#include "framework/render/RenderOps.h"

namespace {

// Entry k is loaded into frame[k], so the order here must match the indices Draw uses.
constexpr int32_t VERTICAL_PARTS[SCROLL_PART_COUNT] = {8001001, 8001018, 8001019, 8001005,
                                                       8001006, 8001015, 8001016, 8001017};
constexpr int32_t HORIZONTAL_PARTS[SCROLL_PART_COUNT] = {8001007, 8001011, 8001012, 8001013,
                                                         8001014, 8001008, 8001009, 8001010};

void DrawPart(ImageRecord& image, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    RenderDrawTexture(&image.texture, Rect{left, top, right, bottom});
}

Rect Grown(const Rect& r) {
    return Rect{r.left - 1, r.top - 1, r.right + 1, r.bottom + 1};
}

}  // namespace

// The base draw of a control puts every part picture at the bar's top-left corner before the
// parts are drawn in their places; the bar's tint is clear, so that first pass shows nothing.
ScrollBar::ScrollBar() {
    type = WIDGET_TYPE_SCROLL_BAR;
    frameTint = Colour::FromArgb(0x00FFFFFFu);
}

// The orientation is read here, so it has to be set before creation for the matching pictures to
// load.
void ScrollBar::OnCreate() {
    SetImages(Vertical() ? VERTICAL_PARTS : HORIZONTAL_PARTS);
}

// Stops at the first failure; cells already loaded keep their new pictures.
bool ScrollBar::SetImages(const int32_t (&imageNumbers)[SCROLL_PART_COUNT]) {
    for (int k = 0; k < SCROLL_PART_COUNT; ++k)
        if (!LoadImage(imageNumbers[k], frame[k])) return false;
    return true;
}

void ScrollBar::SetRect(Rect r) {
    rect = r;
    Place(r);
}

bool ScrollBar::OnMouse(uint32_t message, int32_t x, int32_t y, MessageWParam wParam, MessageLParam) {
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            return Press(x, y);
        case WM_LBUTTONUP:
            Release();
            return false;  // the owner still sees the release
        case WM_MOUSEMOVE:
            // The comparison is exact: with Shift, Ctrl or another button also down, wParam
            // differs from MK_LBUTTON and the move does not drag.
            return Drag(x, y, wParam == MK_LBUTTON);
        case WM_MOUSEWHEEL:
            // HIWORD is unsigned, so the cast restores the sign: 0xFF88 becomes -120, one notch
            // towards the user.
            return Wheel(static_cast<int16_t>(HIWORD(wParam)));
        default:
            return false;
    }
}

void ScrollBar::Draw() {
    if (!visible) return;
    Control::Draw();
    RenderSetColour(Colour::FromArgb(0xFFFFFFFFu));
    // Laying out again on each draw picks up a position or range written straight to the fields.
    // It also moves a dragged thumb from the cursor's exact pixel to the place computed for its
    // whole-unit position.
    SetRect(rect);
    // The track picture runs underneath both arrows, so it must be drawn before them.
    if (Vertical())
        DrawPart(frame[0], trackRect.left - 1, arrow1Rect.top, trackRect.right + 1, arrow2Rect.bottom);
    else
        DrawPart(frame[0], arrow1Rect.left, trackRect.top - 1, arrow2Rect.right, trackRect.bottom + 1);
    const Rect first = Grown(arrow1Rect);
    const Rect second = Grown(arrow2Rect);
    DrawPart(pressedPart == 1 ? frame[2] : frame[1], first.left, first.top, first.right, first.bottom);
    DrawPart(pressedPart == 2 ? frame[4] : frame[3], second.left, second.top, second.right, second.bottom);
    const Rect& t = thumbRect;
    // UpdateThumb gives the thumb equal start and end when there is nothing to scroll, and then no
    // thumb is drawn.
    if (Vertical() ? t.bottom > t.top : t.right > t.left) {
        if (Vertical()) {
            // Two-pixel caps with the middle stretched between them: a minimum thumb from 20 to 28
            // is drawn as 20-22, 22-26 and 26-28.
            DrawPart(frame[5], t.left - 1, t.top, t.right + 1, t.top + 2);
            DrawPart(frame[6], t.left - 1, t.top + 2, t.right + 1, t.bottom - 2);
            DrawPart(frame[7], t.left - 1, t.bottom - 2, t.right + 1, t.bottom);
        } else {
            DrawPart(frame[5], t.left, t.top - 1, t.left + 2, t.bottom + 1);
            DrawPart(frame[6], t.left + 2, t.top - 1, t.right - 2, t.bottom + 1);
            DrawPart(frame[7], t.right - 2, t.top - 1, t.right, t.bottom + 1);
        }
    }
}
