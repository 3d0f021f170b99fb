// Button: a push button drawn with a nine-image frame and a pressed frame, or with whole
// pictures (normal, pressed, optionally disabled). It tells its parent NOTIFY_CLICK when
// released over itself after a press by the mouse, or by Enter or Space.
#pragma once

#include "framework/ui/controls/Label.h"

constexpr int32_t BUTTON_IMAGE_FRAMES = 0;    // imageMode: frame and pressed frame
constexpr int32_t BUTTON_IMAGE_PICTURES = 1;  // imageMode: pictures in frame cells 0, 1, 2

class Button : public Label {
public:
    explicit Button(Widget* parentWidget);

    void OnCreate() override;
    void Draw() override;
    bool HitTest(int32_t x, int32_t y) override { return Widget::HitTest(x, y); }
    bool OnKey(uint32_t message, MessageWParam wParam, MessageLParam lParam) override;
    bool OnMouse(uint32_t message, int32_t x, int32_t y, MessageWParam wParam, MessageLParam lParam) override;
    bool CanFocus() override { return IsActive(); }
    void OnKillFocus() override;  // also releases a press

    // Picture mode: 2 numbers (normal, pressed) or 3 (and disabled). Frame mode: 18 numbers,
    // the frame then the pressed frame, each in frame order. False at the first image that
    // cannot be loaded, or for another count.
    bool SetImages(int count, const int32_t* imageNumbers);

    uint8_t pressed = 0;
    int32_t imageMode = BUTTON_IMAGE_FRAMES;
    ImageRecord pressedFrame[FRAME_IMAGE_COUNT];

protected:
    // The release of a press over the button: the parent hears of the click.
    void Click();
};
