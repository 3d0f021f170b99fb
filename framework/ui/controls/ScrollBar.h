// ScrollBar: a vertical or horizontal bar with two arrows, a track and a thumb, keeping a
// position within a range. Owners hold it inside themselves (attached with AttachMember),
// route mouse messages to it and read `position`.
#pragma once

#include "framework/ui/Control.h"

constexpr int32_t SCROLL_VERTICAL = 0;
constexpr int32_t SCROLL_HORIZONTAL = 1;
constexpr int SCROLL_PART_COUNT = 8;  // track, arrow 1, pressed, arrow 2, pressed, thumb start, middle, end

class ScrollBar : public Control {
public:
    ScrollBar();

    void SetRect(Rect newRect) override;  // arrows, track and the thumb across the bar
    void OnCreate() override;             // the default parts of the orientation
    void Draw() override;
    bool OnMouse(uint32_t message, int32_t x, int32_t y, MessageWParam wParam, MessageLParam lParam) override;

    void SetRange(int32_t min, int32_t max);
    void SetPosition(int32_t newPosition);
    void SetPageSize(int32_t page);
    void ScrollBy(int32_t step);
    void ClampPosition();
    // Places the thumb for the position; no thumb when the page covers the range.
    void UpdateThumb();
    // Eight part images into frame cells 0 to 7; false at the first that cannot be loaded.
    bool SetImages(const int32_t (&imageNumbers)[SCROLL_PART_COUNT]);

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

private:
    bool Vertical() const { return orientation == SCROLL_VERTICAL; }
    void DragThumb(int32_t x, int32_t y);
    bool Wheel(MessageWParam wParam);
};
