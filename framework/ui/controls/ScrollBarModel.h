// ScrollBarModel: the scroll bar's arithmetic without a window: the arrows, track and thumb
// laid out for the bar's rectangle, the position kept within the range, the thumb placed for
// it, and what presses, drags and wheel turns do to the position. ScrollBar draws it and
// takes the mouse messages.
#pragma once

#include <cstdint>

#include "framework/render/Rect.h"

constexpr int32_t SCROLL_VERTICAL = 0;
constexpr int32_t SCROLL_HORIZONTAL = 1;
constexpr int32_t SCROLL_MIN_THUMB = 8;  // a thumb computed no longer is this long
constexpr int32_t WHEEL_NOTCH = 120;

class ScrollBarModel {
public:
    // The arrows (squares at either end), the track between them, and the thumb across.
    void Place(Rect bar);
    void SetRange(int32_t min, int32_t max);
    void SetPosition(int32_t newPosition);
    void SetPageSize(int32_t page);
    void ScrollBy(int32_t step);
    void ClampPosition();
    // Places the thumb for the position; no thumb when the page covers the range.
    void UpdateThumb();

    // A left press: an arrow steps by one, the thumb starts a drag, the track before or
    // after the thumb steps by a page less one. False anywhere else.
    bool Press(int32_t x, int32_t y);
    void Release();
    // A move while dragging the thumb with only the left button held: the thumb follows
    // the cursor within the track and the position follows the thumb, to the nearest unit.
    bool Drag(int32_t x, int32_t y, bool leftButtonOnly);
    // A wheel turn of delta (120 a notch, positive away from the user); false for less
    // than a notch.
    bool Wheel(int32_t delta);

    bool Vertical() const { return orientation == SCROLL_VERTICAL; }

    uint8_t thumbShown = 1;
    Rect arrow1Rect;
    Rect arrow2Rect;
    Rect trackRect;
    Rect thumbRect;
    int32_t position = 0;
    int32_t pageSize = 1;
    int32_t rangeMin = 0;
    int32_t rangeMax = 1;
    int32_t pressedPart = 0;  // 1 first arrow, 2 second arrow
    uint8_t draggingThumb = 0;
    int32_t orientation = SCROLL_VERTICAL;
    int32_t grabOffset = 0;  // from the thumb's start to the cursor when a drag began

private:
    int32_t TrackStart() const { return Vertical() ? trackRect.top : trackRect.left; }
    int32_t TrackEnd() const { return Vertical() ? trackRect.bottom : trackRect.right; }
    int32_t ThumbStart() const { return Vertical() ? thumbRect.top : thumbRect.left; }
    int32_t ThumbEnd() const { return Vertical() ? thumbRect.bottom : thumbRect.right; }
    void SetThumbSpan(int32_t start, int32_t end);
};
