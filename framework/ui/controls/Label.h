// Label: a framed caption that the mouse passes through; the base of the button, the check
// box and the radio button.
#pragma once

#include <string>

#include "framework/ui/Control.h"

// A caption keeps at most this many characters before it is cut to its control's width.
constexpr size_t LABEL_CAPTION_MAX = 250;
constexpr int32_t LABEL_FRAME_FIRST_IMAGE = 11004001;

class Label : public Control {
public:
    explicit Label(Widget* parentWidget);

    void OnCreate() override;                     // frame 11004001 to 11004009
    void Draw() override;                         // the frame, then the caption centred
    bool HitTest(int32_t x, int32_t y) override;  // never: labels take no mouse input

    // An empty text empties the caption; otherwise the text, cut to 250 characters and then
    // to the longest start that fits the control's width.
    virtual void SetCaption(const std::wstring& text);

    std::wstring caption;

protected:
    // The caption centred in the rectangle, baseline moved by baselineOffset.
    void DrawCaption(int32_t dx, int32_t dy);
};
