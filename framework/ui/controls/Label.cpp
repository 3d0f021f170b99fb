// Label: caption fitting and centred drawing.
#include "framework/ui/controls/Label.h"

#include "framework/text/Text.h"

// Shows a caption centred in the control and is never hit by the mouse. SetCaption cuts the text
// to the width the rect has at that moment, so the rect must be set first; DrawCaption only
// centres what was kept.
Label::Label(Widget* parentWidget) {
    parent = parentWidget;
    type = WIDGET_TYPE_LABEL;
}

void Label::OnCreate() {
    int32_t numbers[FRAME_IMAGE_COUNT];
    for (int k = 0; k < FRAME_IMAGE_COUNT; ++k) numbers[k] = LABEL_FRAME_FIRST_IMAGE + k;
    SetFrameImages(numbers);
}

bool Label::HitTest(int32_t, int32_t) {
    return false;
}

void Label::SetCaption(const std::wstring& textToShow) {
    caption.clear();
    if (textToShow.empty()) return;
    caption = textToShow.substr(0, LABEL_CAPTION_MAX);
    text->SetText(caption);
    const int32_t room = rect.right - rect.left;
    const int32_t length = static_cast<int32_t>(caption.size());
    // Ends one past the last count that fits: with room for 50 and widths of 10, n stops at 6 and
    // 5 characters stay. If even the first is too wide, the caption becomes empty.
    int32_t n = 1;
    while (n <= length && text->GetWidthOfFirst(n) <= room) ++n;
    caption.resize(static_cast<size_t>(n - 1));
}

void Label::DrawCaption(int32_t dx, int32_t dy) {
    text->SetText(caption);
    const int32_t width = text->GetWidth();
    const int32_t x = (rect.right - rect.left) / 2 + rect.left - width / 2;
    const int32_t y = (rect.bottom - rect.top) / 2 + rect.top + baselineOffset - fontSize / 2;
    text->Draw(x + dx, y + dy, textColour);
}

void Label::Draw() {
    if (!visible) return;
    Control::Draw();
    DrawCaption(0, 0);
}
