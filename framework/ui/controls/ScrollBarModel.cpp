// ScrollBarModel: layout of the parts, the position rules, the thumb, and presses, drags and
// the wheel. Sums and differences of positions are taken 64 bits wide, so no range overflows.
#include "framework/ui/controls/ScrollBarModel.h"

#include <algorithm>
#include <limits>

namespace {

int32_t Clamped(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

void ScrollBarModel::Place(Rect r) {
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

void ScrollBarModel::SetRange(int32_t min, int32_t max) {
    rangeMin = min;
    rangeMax = max;
    ClampPosition();
    UpdateThumb();
}

void ScrollBarModel::SetPosition(int32_t newPosition) {
    position = newPosition;
    ClampPosition();
    UpdateThumb();
}

void ScrollBarModel::SetPageSize(int32_t page) {
    pageSize = page;
    ClampPosition();
    UpdateThumb();
}

void ScrollBarModel::ScrollBy(int32_t step) {
    position = Clamped(static_cast<int64_t>(position) + step);
    ClampPosition();
    UpdateThumb();
}

void ScrollBarModel::ClampPosition() {
    const int64_t max = rangeMax;
    if (position < rangeMin)
        position = rangeMin;
    else if (max - rangeMin <= pageSize)
        position = rangeMin;
    else if (static_cast<int64_t>(position) + pageSize > max)
        position = static_cast<int32_t>(max - pageSize);
}

void ScrollBarModel::SetThumbSpan(int32_t start, int32_t end) {
    if (Vertical()) {
        thumbRect.top = start;
        thumbRect.bottom = end;
    } else {
        thumbRect.left = start;
        thumbRect.right = end;
    }
}

// With a range no larger than the page, or an empty one, there is nothing to scroll and no
// thumb; the divisions below run only with range and range - page at least 1.
void ScrollBarModel::UpdateThumb() {
    const int64_t range = static_cast<int64_t>(rangeMax) - rangeMin;
    const int32_t trackLength = TrackEnd() - TrackStart();
    int32_t start = TrackStart();
    int32_t end = start;
    if (range > pageSize && range > 0) {
        int32_t length = static_cast<int32_t>(static_cast<int64_t>(trackLength) * pageSize / range);
        if (length <= SCROLL_MIN_THUMB) length = SCROLL_MIN_THUMB;
        start += static_cast<int32_t>(static_cast<int64_t>(trackLength - length) *
                                      (static_cast<int64_t>(position) - rangeMin) / (range - pageSize));
        end = start + length;
        thumbShown = 1;
    } else {
        thumbShown = 0;
    }
    SetThumbSpan(start, end);
}

bool ScrollBarModel::Press(int32_t x, int32_t y) {
    if (arrow1Rect.Contains(x, y)) {
        if (position > rangeMin) --position;
        UpdateThumb();
        pressedPart = 1;
        return true;
    }
    if (arrow2Rect.Contains(x, y)) {
        if (static_cast<int64_t>(position) + pageSize < rangeMax) ++position;
        UpdateThumb();
        pressedPart = 2;
        return true;
    }
    if (thumbRect.Contains(x, y)) {
        draggingThumb = 1;
        grabOffset = Vertical() ? y - thumbRect.top : x - thumbRect.left;
        return true;
    }
    // The track before and after the thumb, in the thumb's row or column.
    const bool across = Vertical() ? (x >= thumbRect.left && x < thumbRect.right)
                                   : (y >= thumbRect.top && y < thumbRect.bottom);
    const int32_t along = Vertical() ? y : x;
    if (across && along >= TrackStart() && along < ThumbStart()) {
        ScrollBy(1 - pageSize);
        return true;
    }
    if (across && along >= ThumbEnd() && along < TrackEnd()) {
        ScrollBy(pageSize - 1);
        return true;
    }
    return false;
}

void ScrollBarModel::Release() {
    draggingThumb = 0;
    UpdateThumb();
    pressedPart = 0;
}

bool ScrollBarModel::Drag(int32_t x, int32_t y, bool leftButtonOnly) {
    if (!leftButtonOnly || !draggingThumb) return false;
    const int32_t length = ThumbEnd() - ThumbStart();
    int32_t start = (Vertical() ? y : x) - grabOffset;
    if (start + length > TrackEnd()) start = TrackEnd() - length;
    if (start < TrackStart()) start = TrackStart();
    SetThumbSpan(start, start + length);
    // Free track and units to step through; either being 0 leaves nothing to choose. The
    // half-step term rounds to the nearest unit.
    const int64_t free = TrackEnd() - TrackStart() - length;
    const int64_t steps = static_cast<int64_t>(rangeMax) - pageSize - rangeMin;
    if (free <= 0 || steps <= 0) return true;
    position = static_cast<int32_t>(rangeMin + (start - TrackStart() + free / (2 * steps)) * steps / free);
    return true;
}

// Towards the user or away, never past either end of the range.
bool ScrollBarModel::Wheel(int32_t delta) {
    const int32_t n = delta / WHEEL_NOTCH;
    if (n == 0) return false;
    const int64_t at = position;
    if (n > 0) {
        position = at - rangeMin <= n ? rangeMin : static_cast<int32_t>(at - n);
    } else if (at - n + pageSize < rangeMax) {
        position = static_cast<int32_t>(at - n);
    } else {
        position =
            static_cast<int32_t>(std::max<int64_t>(static_cast<int64_t>(rangeMax) - pageSize, rangeMin));
    }
    UpdateThumb();
    return true;
}
