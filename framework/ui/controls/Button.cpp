// Button: default images by id, presses and releases by mouse and key, and drawing.
#include "framework/ui/controls/Button.h"

#include "framework/platform/Win32.h"
#include "framework/render/RenderOps.h"
#include "framework/ui/Painting.h"

namespace {

constexpr int32_t CLOSE_BUTTON_ID = 4;
constexpr int32_t SECOND_BUTTON_ID = 3;
constexpr int32_t CLOSE_NORMAL_IMAGE = 1002002;
constexpr int32_t CLOSE_PRESSED_IMAGE = 1002001;
constexpr int32_t SECOND_BUTTON_FIRST_IMAGE = 1001001;
constexpr int32_t DEFAULT_BUTTON_FIRST_IMAGE = 1004001;

bool IsEnterOrSpace(MessageWParam key) {
    return key == VK_RETURN || key == VK_SPACE;
}

}  // namespace

// The type is set after Label's constructor has run, so this value is the one that stays.
// Widget::OnMouseMove tests it to show the hand cursor. The font replaces the 12-pixel one set by
// Widget's constructor.
Button::Button(Widget* parentWidget) : Label(parentWidget) {
    type = WIDGET_TYPE_BUTTON;
    textColour = Colour::FromArgb(0xFFFFFFFFu);
    SetFont(GetApplicationFontName(), 11);
}

// Default pictures are chosen by id, so id, rect and imageMode must be set before this call. Ids 3
// and 4 also lie in the range for which Widget::OnCommand closes the panel.
void Button::OnCreate() {
    if (imageMode == BUTTON_IMAGE_PICTURES) return;  // the panel loads its own pictures
    if (id == CLOSE_BUTTON_ID) {
        // The mode must change before SetImages, which checks the count against it: two numbers
        // are refused in frame mode.
        imageMode = BUTTON_IMAGE_PICTURES;
        const int32_t pictures[] = {CLOSE_NORMAL_IMAGE, CLOSE_PRESSED_IMAGE};
        SetImages(2, pictures);
        return;
    }
    int32_t numbers[2 * FRAME_IMAGE_COUNT];
    if (id == SECOND_BUTTON_ID) {
        for (int k = 0; k < 2 * FRAME_IMAGE_COUNT; ++k) numbers[k] = SECOND_BUTTON_FIRST_IMAGE + k;
    } else {
        // 1004001 to 1004010, then 1004012 to 1004019: the number between is not used.
        for (int k = 0; k < 2 * FRAME_IMAGE_COUNT; ++k)
            numbers[k] = DEFAULT_BUTTON_FIRST_IMAGE + k + (k >= 10 ? 1 : 0);
    }
    SetImages(2 * FRAME_IMAGE_COUNT, numbers);
}

// In frame mode numbers 0 to 8 fill the frame and 9 to 17 the pressed frame, so cell k of the
// pressed frame comes from number 9 + k. A failure part way leaves the images loaded so far in
// place.
bool Button::SetImages(int count, const int32_t* imageNumbers) {
    if (!imageNumbers) return false;
    if (imageMode == BUTTON_IMAGE_PICTURES) {
        if (count != 2 && count != 3) return false;
        for (int k = 0; k < count; ++k)
            if (!LoadImage(imageNumbers[k], frame[k])) return false;
        return true;
    }
    if (count != 2 * FRAME_IMAGE_COUNT) return false;
    for (int k : FRAME_LOAD_ORDER)
        if (!LoadImage(imageNumbers[k], frame[k])) return false;
    for (int k : FRAME_LOAD_ORDER)
        if (!LoadImage(imageNumbers[FRAME_IMAGE_COUNT + k], pressedFrame[k])) return false;
    // Only the normal frame is laid out. Draw passes it as the cell layout in both states and
    // hands over pressedFrame separately, so that array needs no layout of its own.
    LayoutFrame(rect, frame);
    return true;
}

void Button::Click() {
    if (parent) parent->OnCommand(NOTIFY_CLICK, id, this);
}

// A press takes the focus, which makes the parent offer this button the release even when the
// pointer has left it. A release outside is consumed and ends the press without a click.
bool Button::OnMouse(uint32_t message, int32_t x, int32_t y, MessageWParam, MessageLParam) {
    if (!enabled || !visible) return false;
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            if (!HitTest(x, y)) return false;
            pressed = 1;
            if (!focused) SetFocusedControl(this);
            return true;
        case WM_LBUTTONUP: {
            if (!pressed) return false;
            pressed = 0;
            // The focus is given up before the click, since nothing of the button may be touched
            // once the parent has heard. A parent with keyboard navigation keeps the focus here,
            // so that Tab and the arrows continue from this button.
            if (parent && !parent->keyboardNavigation) ClearFocusedControl();
            if (HitTest(x, y)) Click();  // the parent may close itself: touch nothing after
            return true;
        }
        default:
            return false;
    }
}

// The click comes on key release, so a held key that repeats WM_KEYDOWN still gives one click. If
// the focus was lost in between, OnKillFocus has cleared pressed and the release is consumed
// without a click.
bool Button::OnKey(uint32_t message, MessageWParam key, MessageLParam) {
    if (!enabled || !visible || !IsEnterOrSpace(key)) return false;
    if (message == WM_KEYDOWN) {
        pressed = 1;
        return true;
    }
    if (message == WM_KEYUP) {
        if (pressed) {
            pressed = 0;
            Click();
        }
        return true;
    }
    return false;
}

void Button::OnKillFocus() {
    focused = 0;
    pressed = 0;
}

void Button::Draw() {
    if (!visible) return;
    RenderSetColour(Colour::FromArgb(0xFFFFFFFFu));
    if (imageMode == BUTTON_IMAGE_PICTURES) {
        ImageRecord* picture = &frame[0];
        // Pressed wins over disabled. The disabled picture is optional, so cell 2 is used only if
        // its texture is valid; otherwise a disabled button shows the normal picture.
        if (pressed)
            picture = &frame[1];
        else if (!enabled && RenderIsTextureValid(&frame[2].texture))
            picture = &frame[2];
        // A picture is drawn at its own size from the top left corner, not stretched to rect,
        // while HitTest still goes by rect.
        RenderDrawTexture(&picture->texture,
                          Rect{rect.left, rect.top, rect.left + picture->width, rect.top + picture->height});
    } else {
        DrawFrameCells(frame, rect.left, rect.top, pressed ? pressedFrame : frame);
    }
    DrawCaption(pressed ? 1 : 0, pressed ? 1 : 0);
}
