// CheckBox: a square box at the left of its rectangle and a caption beside it; a click or
// Space toggles it and tells the parent NOTIFY_CHECK.
#pragma once

#include "framework/ui/controls/Button.h"

constexpr int32_t CHECK_BOX_BACKGROUND_IMAGE = 2001001;

class CheckBox : public Button {
public:
    explicit CheckBox(Widget* parentWidget);

    void SetRect(Rect newRect) override;  // also the box and the caption area
    void OnCreate() override;             // background, unchecked and checked images
    void Draw() override;
    bool HitTest(int32_t x, int32_t y) override;
    bool OnKey(uint32_t message, MessageWParam wParam, MessageLParam lParam) override;
    bool OnMouse(uint32_t message, int32_t x, int32_t y, MessageWParam wParam, MessageLParam lParam) override;

    virtual void Toggle();
    // Sets the state; the parent hears NOTIFY_CHECK when notify or its notifyAlways is set,
    // whether or not the state changed.
    virtual void SetChecked(bool isChecked, bool notify);
    // Background, unchecked and checked images into frame cells 0, 1 and 2.
    bool SetImages(int count, const int32_t* imageNumbers);

    uint8_t checked = 0;
    Rect boxRect;
    Rect labelRect;

protected:
    // What a release over the control (mouse or Space) does.
    virtual void Release();
};

// RadioButton: a check box that unchecks the others of its group on the same parent and
// tells the parent NOTIFY_RADIO, also when it was already chosen.
class RadioButton : public CheckBox {
public:
    explicit RadioButton(Widget* parentWidget);

    void OnCreate() override;  // background, unchecked and checked marks
    void Toggle() override;
    // When checking with uncheckGroup, the group's buttons (this one included) are unchecked
    // first; the parent hears NOTIFY_RADIO when notify or its notifyAlways is set.
    virtual void SetChecked(bool isChecked, bool uncheckGroup, bool notify);
    using CheckBox::SetChecked;

    int32_t group = 0;

protected:
    void Release() override;
};
