// EditBox: construction, layout of the box, measuring with the caption font, and the
// window's characters, keys and mouse handed to the model; the parent hears last.
#include "framework/ui/controls/EditBox.h"

#include "framework/platform/Win32.h"
#include "framework/strings/AnsiConversion.h"
#include "framework/text/Text.h"

namespace {

bool ShiftDown() {
    // GetKeyState puts "down" in the top bit, which makes the result negative. The lowest bit is
    // the toggle state, so a test for non-zero would also be true for a released key.
    return GetKeyState(VK_SHIFT) < 0;
}

}  // namespace

uint32_t EditBox::editBoxCount = 0;

EditBox::EditBox(Widget* parentWidget) {
    parent = parentWidget;
    type = WIDGET_TYPE_EDIT_BOX;
    tabStop = 1;
    SetFont(GetApplicationFontName(), 12);
    // The count is shared by all boxes: the first one starts the caret timer, and the destructor
    // that brings the count back to zero stops it.
    if (editBoxCount++ == 0) StartCaretTimer();
}

EditBox::~EditBox() {
    ReleaseMouse();
    if (inputMethodSuspended) ResumeInputMethod();
    if (--editBoxCount == 0) StopCaretTimer();
}

void EditBox::OnCreate() {
    int32_t numbers[FRAME_IMAGE_COUNT];
    for (int k = 0; k < FRAME_IMAGE_COUNT; ++k) numbers[k] = EDIT_FRAME_FIRST_IMAGE + k;
    SetFrameImages(numbers);
}

void EditBox::SetRect(Rect r) {
    rect = r;
    // Place divides the box height by lineHeight, so the height has to follow the font before the
    // call.
    lineHeight = fontSize;
    Place(r);
}

void EditBox::SetMargin(int32_t pixels) {
    margin = pixels;
    SetRect(rect);
}

int32_t EditBox::MeasureUnit(char16_t c) {
    // The shared text object is overwritten by each measurement, which is why the drawing methods
    // set their text again before they draw.
    text->SetText(std::wstring(1, static_cast<wchar_t>(c)));
    return text->GetWidth();
}

void EditBox::SetFont(const std::wstring& fontFile, int32_t pixelSize) {
    Widget::SetFont(fontFile, pixelSize);
    // The line height follows the font size, so the text rectangle is rebuilt first. Remeasure
    // then lays the new widths out inside it.
    SetRect(rect);
    Remeasure();
}

void EditBox::SetText(const std::wstring& newText) {
    SetText(ToU16String(newText));
}

void EditBox::Changed() {
    if (parent) parent->OnCommand(NOTIFY_EDIT_CHANGE, id, this);
}

void EditBox::InsertAtCaret(wchar_t c) {
    // Insert checks no limit and removes no selection, so both are the caller's job. A selection
    // still present would lose its highlight but keep its text.
    const char16_t unit = static_cast<char16_t>(c);
    Insert(std::u16string_view(&unit, 1));
    Changed();
}

bool EditBox::OnMessage(uint32_t message, MessageWParam wParam, MessageLParam) {
    if (!enabled || !visible) return false;
    switch (message) {
        case WM_TIMER:
            if (wParam != CARET_TIMER_ID || !focused) return false;
            StartCaretTimer();  // set again, so every focused box blinks in step from now
            caretOn = caretOn ? 0 : 1;
            return true;
        case WM_IME_STARTCOMPOSITION:
            PlaceImeWindow();
            return true;
        case WM_CHAR: {
            // TypeCode sets enter and changed on separate paths, so one character never sends both
            // notifications.
            const EditOutcome outcome = TypeCode(static_cast<char16_t>(LOWORD(wParam)), SystemClipboard());
            // The parent may close itself when it hears: nothing touches the box after.
            if (outcome.enter && parent) parent->OnCommand(NOTIFY_EDIT_ENTER, id, this);
            if (outcome.changed) Changed();
            return outcome.handled;
        }
        default:
            return false;
    }
}

bool EditBox::OnKey(uint32_t message, MessageWParam key, MessageLParam) {
    if (!enabled || !visible || message != WM_KEYDOWN) return false;
    CaretMove move = CaretMove::HOME;
    switch (key) {
        case VK_TAB:
            // Tab counts as handled only when the box is not a tab stop. With the constructor's
            // setting it is passed on.
            return !tabStop;
        case VK_ESCAPE:
            return false;
        case VK_DELETE:
            if (!DeleteForward()) return false;
            Changed();
            return true;
        case VK_END:
            move = CaretMove::END;
            break;
        case VK_HOME:
            move = CaretMove::HOME;
            break;
        case VK_LEFT:
            move = CaretMove::LEFT;
            break;
        case VK_RIGHT:
            move = CaretMove::RIGHT;
            break;
        case VK_UP:
            move = CaretMove::UP;
            break;
        case VK_DOWN:
            move = CaretMove::DOWN;
            break;
        default:
            return true;
    }
    MoveCaret(move, ShiftDown());
    return true;
}

bool EditBox::OnMouse(uint32_t message, int32_t x, int32_t y, MessageWParam wParam, MessageLParam) {
    if (!enabled || !visible) return false;
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            if (!focused) SetFocusedControl(this);
            if (!Press(x, y)) return false;
            CaptureMouse();
            PlaceImeWindow();
            return true;
        case WM_MOUSEMOVE: {
            // SelectTo ends the selecting when it sees the button is up, and the capture must then
            // be given back here because no release message reached the box.
            const bool taken = SelectTo(x, y, (wParam & MK_LBUTTON) != 0);
            if (!mouseSelecting) ReleaseMouse();
            return taken;
        }
        case WM_LBUTTONUP:
            EndSelecting();
            ReleaseMouse();
            return false;
        default:
            return false;
    }
}

void EditBox::OnSetFocus() {
    focused = 1;
    if (IsPassword()) SuspendInputMethod();
    PlaceImeWindow();
}

void EditBox::OnKillFocus() {
    focused = 0;
    EndSelecting();
    ReleaseMouse();
    // The flag decides, not IsPassword, because the mode may have changed while the box had the
    // focus.
    if (inputMethodSuspended) ResumeInputMethod();
}
