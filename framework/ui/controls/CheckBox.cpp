// CheckBox and RadioButton: their layout, presses and releases, and drawing.
#include "framework/ui/controls/CheckBox.h"

#include "framework/platform/Win32.h"
#include "framework/render/RenderOps.h"
#include "framework/text/Text.h"

namespace {

// Keeps a checked state that is flipped when a press is released over the control, and draws it as
// one of two marks beside a caption. OnMouse and OnKey only track the press and then call the
// virtual Release, so RadioButton reuses both and replaces just the effect. A radio button also
// goes through its parent, whose UncheckRadioGroup clears the group before the new choice is set.
constexpr int32_t CHECK_BOX_UNCHECKED_IMAGE = 2001002;
constexpr int32_t CHECK_BOX_CHECKED_IMAGE = 2001003;
constexpr int32_t RADIO_UNCHECKED_IMAGE = 7001001;
constexpr int32_t RADIO_CHECKED_IMAGE = 7001002;

}  // namespace

CheckBox::CheckBox(Widget* parentWidget) : Button(parentWidget) {
    type = WIDGET_TYPE_CHECK_BOX;
    textColour = Colour::FromArgb(0xFF000000u);
}

void CheckBox::SetRect(Rect newRect) {
    rect = newRect;
    // The box is as wide as the control is high, and the caption starts 1.25 box widths in. For a
    // rectangle 10, 20, 110, 40 the box spans 10 to 30 and the caption starts at 35.
    boxRect = Rect{newRect.left, newRect.top, newRect.left + newRect.bottom - newRect.top, newRect.bottom};
    labelRect = newRect;
    labelRect.left += static_cast<int32_t>((boxRect.right - boxRect.left) * 1.25);
}

void CheckBox::OnCreate() {
    const int32_t images[] = {CHECK_BOX_BACKGROUND_IMAGE, CHECK_BOX_UNCHECKED_IMAGE, CHECK_BOX_CHECKED_IMAGE};
    SetImages(3, images);
}

bool CheckBox::SetImages(int count, const int32_t* imageNumbers) {
    // Numbers after the third are ignored, and imageMode plays no part here.
    if (!imageNumbers || count < 3) return false;
    for (int k = 0; k < 3; ++k)
        if (!LoadImage(imageNumbers[k], frame[k])) return false;
    return true;
}

bool CheckBox::HitTest(int32_t x, int32_t y) {
    // The square box sticks out of a rectangle that is higher than wide, so it is tested too.
    return rect.Contains(x, y) || boxRect.Contains(x, y);
}

void CheckBox::SetChecked(bool isChecked, bool notify) {
    checked = isChecked ? 1 : 0;
    if (parent && (notify || parent->notifyAlways)) parent->OnCommand(NOTIFY_CHECK, id, this);
}

void CheckBox::Toggle() {
    SetChecked(!checked, true);
}

void CheckBox::Release() {
    SetChecked(!checked, true);
}

bool CheckBox::OnMouse(uint32_t message, int32_t x, int32_t y, MessageWParam, MessageLParam) {
    if (!enabled || !visible) return false;
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            if (!HitTest(x, y)) return false;
            pressed = 1;
            // Unlike a plain button, a mouse press takes the focus only when the parent uses
            // keyboard navigation.
            if (!focused && parent && parent->keyboardNavigation) SetFocusedControl(this);
            return true;
        case WM_LBUTTONUP:
            if (!pressed) return false;
            pressed = 0;
            if (HitTest(x, y)) Release();
            return true;
        default:
            return false;
    }
}

bool CheckBox::OnKey(uint32_t message, MessageWParam key, MessageLParam) {
    // Enter is not handled here, so the caller gets false for it.
    if (!enabled || !visible || key != VK_SPACE) return false;
    if (message == WM_KEYDOWN) {
        pressed = 1;
        return true;
    }
    if (message == WM_KEYUP) {
        if (pressed) {
            pressed = 0;
            Release();
        }
        return true;
    }
    return false;
}

void CheckBox::Draw() {
    if (!visible) return;
    // Recomputes the box and caption areas, so a direct change to rect shows at the next drawing.
    SetRect(rect);
    RenderSetColour(Colour::FromArgb(0xFFFFFFFFu));
    RenderDrawTexture(&frame[0].texture, rect);
    RenderDrawTexture(checked ? &frame[2].texture : &frame[1].texture, boxRect);
    text->SetText(caption);
    text->Draw(labelRect.left, (rect.bottom - rect.top) / 2 + rect.top + baselineOffset - fontSize / 2,
               textColour);
}

RadioButton::RadioButton(Widget* parentWidget) : CheckBox(parentWidget) {
    // Replaces the type set by the CheckBox constructor; UncheckRadioGroup relies on this value
    // before it casts a child to RadioButton.
    type = WIDGET_TYPE_RADIO_BUTTON;
}

void RadioButton::OnCreate() {
    const int32_t images[] = {CHECK_BOX_BACKGROUND_IMAGE, RADIO_UNCHECKED_IMAGE, RADIO_CHECKED_IMAGE};
    SetImages(3, images);
}

void RadioButton::SetChecked(bool isChecked, bool uncheckGroup, bool notify) {
    if (isChecked && uncheckGroup && parent) parent->UncheckRadioGroup(group);
    checked = isChecked ? 1 : 0;
    if (parent && (notify || parent->notifyAlways)) parent->OnCommand(NOTIFY_RADIO, id, this);
}

void RadioButton::Toggle() {
    SetChecked(true, true, true);
}

// Choosing the radio button that is already chosen tells the parent again.
void RadioButton::Release() {
    // This also clears the button itself when it is among the parent's children, so the flip below
    // ends at checked: 1 becomes 0, then 1 again. Without a parent the flip is a plain toggle.
    if (parent) parent->UncheckRadioGroup(group);
    checked = !checked;
    if (parent) parent->OnCommand(NOTIFY_RADIO, id, this);
}
