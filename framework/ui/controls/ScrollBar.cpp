// ScrollBar: layout of its parts, the position rules, mouse handling and drawing.
#include "framework/ui/controls/ScrollBar.h"

#include "framework/platform/Win32.h"
#include "framework/render/RenderOps.h"

namespace {

// Turns a range, a page size and a position into a thumb on a track, and mouse input back into a
// position. The setters and wheel change the numbers, hold the position within rangeMin to
// rangeMax - pageSize and then place the thumb; a thumb drag goes the other way, moving the thumb
// first and deriving the position from it. SetRect must have run before mouse input means
// anything, because hit tests use the rectangles it stores. Draw runs the layout again, so what is
// shown follows the current rectangle and position.
constexpr int32_t MIN_THUMB = 8;
constexpr int32_t WHEEL_NOTCH = 120;

// The distance from the thumb's start to the cursor when a thumb drag began (one for all
// bars: only one thumb is dragged at a time).
int32_t g_grabOffset = 0;

// Entry k goes into frame[k] and Draw picks pictures by that index, so the order of the eight
// entries matters in both tables.
constexpr int32_t VERTICAL_PARTS[SCROLL_PART_COUNT] = {8001001, 8001018, 8001019, 8001005,
                                                       8001006, 8001015, 8001016, 8001017};
constexpr int32_t HORIZONTAL_PARTS[SCROLL_PART_COUNT] = {8001007, 8001011, 8001012, 8001013,
                                                         8001014, 8001008, 8001009, 8001010};

void DrawPart(ImageRecord& image, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    RenderDrawTexture(&image.texture, Rect{left, top, right, bottom});
}

// Used for drawing the arrows alone: a 16 by 16 arrow is painted 18 by 18, while hit tests keep to
// the 16 by 16 rectangle.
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

// Set the orientation before this runs: the layout reads it afresh each time, but the pictures are
// chosen here, and a later change keeps the old ones until SetImages is called.
void ScrollBar::OnCreate() {
    SetImages(Vertical() ? VERTICAL_PARTS : HORIZONTAL_PARTS);
}

// A failure stops the loading part way: earlier cells already have their new pictures and later
// ones keep what they had.
bool ScrollBar::SetImages(const int32_t (&imageNumbers)[SCROLL_PART_COUNT]) {
    for (int k = 0; k < SCROLL_PART_COUNT; ++k)
        if (!LoadImage(imageNumbers[k], frame[k])) return false;
    return true;
}

// The arrows are squares as long as the bar is thick, and the track is what lies between them. A
// vertical bar 16 wide from 0 to 200 gets arrows at 0 to 16 and 184 to 200 and a track from 16 to
// 184. The thumb's extent across the bar is set here, since UpdateThumb writes only the extent
// along it.
void ScrollBar::SetRect(Rect r) {
    rect = r;
    if (Vertical()) {
        const int32_t side = r.right - r.left;
        arrow1Rect = Rect{r.left, r.top, r.right, r.top + side};
        arrow2Rect = Rect{r.left, r.bottom - side, r.right, r.bottom};
        trackRect = Rect{arrow1Rect.left, arrow1Rect.bottom, arrow2Rect.right, arrow2Rect.top};
        thumbRect.left = arrow1Rect.left;
        thumbRect.right = arrow1Rect.right;
        thumbRect.top = trackRect.top;
    } else {
        const int32_t side = r.bottom - r.top;
        arrow1Rect = Rect{r.left, r.top, r.left + side, r.bottom};
        arrow2Rect = Rect{r.right - side, r.top, r.right, r.bottom};
        trackRect = Rect{arrow1Rect.right, arrow1Rect.top, arrow2Rect.left, arrow2Rect.bottom};
        thumbRect.top = arrow1Rect.top;
        thumbRect.bottom = arrow1Rect.bottom;
        thumbRect.left = trackRect.left;
    }
    UpdateThumb();
}

// The position is clamped before the thumb is placed, as the thumb is computed from it. With a
// page of 10 and position 40, shrinking the range from 0..50 to 0..30 moves the position to 20.
void ScrollBar::SetRange(int32_t min, int32_t max) {
    rangeMin = min;
    rangeMax = max;
    ClampPosition();
    UpdateThumb();
}

void ScrollBar::SetPosition(int32_t newPosition) {
    position = newPosition;
    ClampPosition();
    UpdateThumb();
}

void ScrollBar::SetPageSize(int32_t page) {
    pageSize = page;
    ClampPosition();
    UpdateThumb();
}

void ScrollBar::ScrollBy(int32_t step) {
    position += step;
    ClampPosition();
    UpdateThumb();
}

// The highest position is rangeMax - pageSize, where the page's end meets the range's end: range 0
// to 100 with page 10 turns 95 into 90. A range that fits in the page is tested before that limit,
// which would otherwise fall below rangeMin.
void ScrollBar::ClampPosition() {
    if (position < rangeMin)
        position = rangeMin;
    else if (rangeMax - rangeMin <= pageSize)
        position = rangeMin;
    else if (position + pageSize > rangeMax)
        position = rangeMax - pageSize;
}

// With a range no larger than the page, or an empty one, there is nothing to scroll and no
// thumb; the divisions below run only with range and range - page at least 1.
void ScrollBar::UpdateThumb() {
    // Taken in 64 bits, as are the products below, so that large ranges and long tracks do not
    // overflow.
    const int64_t range = static_cast<int64_t>(rangeMax) - rangeMin;
    const int32_t trackStart = Vertical() ? trackRect.top : trackRect.left;
    const int32_t trackLength =
        Vertical() ? trackRect.bottom - trackRect.top : trackRect.right - trackRect.left;
    int32_t start = trackStart;
    int32_t end = trackStart;
    // The second test counts when the page size is negative, where a range of 0 would pass the
    // first and then be divided by.
    if (range > pageSize && range > 0) {
        // The thumb's share of the track is the page's share of the range: track 100, range 0 to
        // 50 and page 10 give a length of 20.
        int32_t length = static_cast<int32_t>(static_cast<int64_t>(trackLength) * pageSize / range);
        if (length <= MIN_THUMB) length = MIN_THUMB;
        // The position's share of its own travel is applied to the free track. In the same example
        // position 20 starts the thumb at 80 * 20 / 40 = 40, and the last position, 40, starts it
        // at 80, so that it ends exactly at the track's end.
        start = trackStart +
                static_cast<int32_t>(static_cast<int64_t>(trackLength - length) *
                                     (static_cast<int64_t>(position) - rangeMin) / (range - pageSize));
        end = start + length;
        thumbShown = 1;
    } else {
        thumbShown = 0;
    }
    if (Vertical()) {
        thumbRect.top = start;
        thumbRect.bottom = end;
    } else {
        thumbRect.left = start;
        thumbRect.right = end;
    }
}

bool ScrollBar::OnMouse(uint32_t message, int32_t x, int32_t y, MessageWParam wParam, MessageLParam) {
    switch (message) {
        case WM_LBUTTONDOWN:
        // A window class that takes double clicks gets this message in place of the second press,
        // so quick clicking still steps once per click.
        case WM_LBUTTONDBLCLK: {
            if (arrow1Rect.Contains(x, y)) {
                if (position > rangeMin) --position;
                UpdateThumb();
                pressedPart = 1;
                return true;
            }
            if (arrow2Rect.Contains(x, y)) {
                if (position + pageSize < rangeMax) ++position;
                UpdateThumb();
                pressedPart = 2;
                return true;
            }
            if (thumbRect.Contains(x, y)) {
                draggingThumb = 1;
                // Kept for the whole drag, so the thumb stays under the point where it was gripped
                // instead of jumping its start to the cursor.
                g_grabOffset = Vertical() ? y - thumbRect.top : x - thumbRect.left;
                return true;
            }
            // The track before and after the thumb, in the thumb's row or column.
            const bool across = Vertical() ? (x >= thumbRect.left && x < thumbRect.right)
                                           : (y >= thumbRect.top && y < thumbRect.bottom);
            const int32_t along = Vertical() ? y : x;
            const int32_t trackStart = Vertical() ? trackRect.top : trackRect.left;
            const int32_t trackEnd = Vertical() ? trackRect.bottom : trackRect.right;
            const int32_t thumbStart = Vertical() ? thumbRect.top : thumbRect.left;
            const int32_t thumbEnd = Vertical() ? thumbRect.bottom : thumbRect.right;
            if (across && along >= trackStart && along < thumbStart) {
                // Paging moves one unit less than a page, so one unit of the old view stays
                // visible: page 10 moves by 9.
                ScrollBy(1 - pageSize);
                return true;
            }
            // Without a thumb its start and end both lie at the track's start, so a press on the
            // track comes here; ScrollBy then clamps the position to rangeMin.
            if (across && along >= thumbEnd && along < trackEnd) {
                ScrollBy(pageSize - 1);
                return true;
            }
            return false;
        }
        // Ends a press or a drag wherever the cursor is, and still reports the message as not
        // handled.
        case WM_LBUTTONUP:
            draggingThumb = 0;
            UpdateThumb();
            pressedPart = 0;
            return false;
        case WM_MOUSEMOVE:
            // wParam must be the left button alone: with Shift, Ctrl or another button also down
            // the value differs and the move is left unhandled.
            if (wParam != MK_LBUTTON || !draggingThumb) return false;
            DragThumb(x, y);
            return true;
        case WM_MOUSEWHEEL:
            return Wheel(wParam);
        default:
            return false;
    }
}

void ScrollBar::DragThumb(int32_t x, int32_t y) {
    const bool vertical = Vertical();
    const int32_t trackStart = vertical ? trackRect.top : trackRect.left;
    const int32_t trackEnd = vertical ? trackRect.bottom : trackRect.right;
    const int32_t length = vertical ? thumbRect.bottom - thumbRect.top : thumbRect.right - thumbRect.left;
    int32_t start = (vertical ? y : x) - g_grabOffset;
    // The track's end is applied first and its start last, so a thumb longer than the track lies
    // at the start.
    if (start + length > trackEnd) start = trackEnd - length;
    if (start < trackStart) start = trackStart;
    if (vertical) {
        thumbRect.top = start;
        thumbRect.bottom = start + length;
    } else {
        thumbRect.left = start;
        thumbRect.right = start + length;
    }
    // Free track and units to step through; either being 0 leaves nothing to choose.
    const int32_t free = trackEnd - trackStart - length;
    const int32_t steps = rangeMax - pageSize - rangeMin;
    if (free <= 0 || steps <= 0) return;
    // The added free / (2 * steps) is about half a step in pixels, which rounds to the nearest
    // position. With 80 free pixels and 40 steps it is 1: an offset of 41 gives 42 * 40 / 80 = 21,
    // and the full offset of 80 still gives 40, not more.
    position = rangeMin + static_cast<int32_t>(
                              (static_cast<int64_t>(start - trackStart) + free / (2 * steps)) * steps / free);
}

bool ScrollBar::Wheel(MessageWParam wParam) {
    // The high word is signed, and the division drops part notches: 120 gives 1, -240 gives -2,
    // and 60 gives 0, which is reported as not handled.
    const int32_t n = static_cast<int16_t>(HIWORD(wParam)) / WHEEL_NOTCH;
    if (n == 0) return false;
    // Towards the user or away, never past either end of the range.
    if (n > 0) {
        position = position - rangeMin <= n ? rangeMin : position - n;
    } else {
        const int32_t down = -n;
        if (position + down + pageSize < rangeMax) {
            position += down;
        } else {
            position = rangeMax - pageSize;
            // When the page is larger than the range, the last position computed above lies below
            // rangeMin and is brought back to it.
            if (position < rangeMin) position = rangeMin;
        }
    }
    UpdateThumb();
    return true;
}

void ScrollBar::Draw() {
    if (!visible) return;
    Control::Draw();
    RenderSetColour(Colour::FromArgb(0xFFFFFFFFu));
    // Lays the bar out again from its own rectangle, so a position written directly shows up too.
    // During a drag this puts the thumb at the place of the chosen position, not at the raw cursor
    // place.
    SetRect(rect);
    // The track picture runs under both arrows and one pixel past each side; the arrows must come
    // after it to cover its ends.
    if (Vertical())
        DrawPart(frame[0], trackRect.left - 1, arrow1Rect.top, trackRect.right + 1, arrow2Rect.bottom);
    else
        DrawPart(frame[0], arrow1Rect.left, trackRect.top - 1, arrow2Rect.right, trackRect.bottom + 1);
    const Rect first = Grown(arrow1Rect);
    const Rect second = Grown(arrow2Rect);
    DrawPart(pressedPart == 1 ? frame[2] : frame[1], first.left, first.top, first.right, first.bottom);
    DrawPart(pressedPart == 2 ? frame[4] : frame[3], second.left, second.top, second.right, second.bottom);
    const Rect& t = thumbRect;
    // UpdateThumb leaves start equal to end when there is nothing to scroll, and then no thumb is
    // drawn. Otherwise two end pieces of 2 pixels enclose the middle, which has at least 4 because
    // a thumb is at least 8 long.
    if (Vertical() ? t.bottom > t.top : t.right > t.left) {
        if (Vertical()) {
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
