// ScrollBar: a vertical or horizontal bar with two arrows, a track and a thumb, keeping a
// position within a range (ScrollBarModel). Owners hold it inside themselves (attached with
// AttachMember), route mouse messages to it and read `position`.
#pragma once

#include "framework/ui/Control.h"
#include "framework/ui/controls/ScrollBarModel.h"

constexpr int SCROLL_PART_COUNT = 8;  // track, arrow 1, pressed, arrow 2, pressed, thumb start, middle, end

class ScrollBar : public Control, public ScrollBarModel {
public:
    ScrollBar();

    void SetRect(Rect newRect) override;  // arrows, track and the thumb across the bar
    void OnCreate() override;             // the default parts of the orientation
    void Draw() override;
    bool OnMouse(uint32_t message, int32_t x, int32_t y, MessageWParam wParam, MessageLParam lParam) override;

    // Eight part images into frame cells 0 to 7; false at the first that cannot be loaded.
    bool SetImages(const int32_t (&imageNumbers)[SCROLL_PART_COUNT]);
};
