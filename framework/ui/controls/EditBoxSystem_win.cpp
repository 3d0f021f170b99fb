// EditBox's ties to the system: the caret timer on the main window, the clipboard, the
// mouse held while selecting, and the input-method window (kept away from password boxes).
#include "framework/platform/Imm.h"
#include "framework/strings/AnsiConversion.h"
#include "framework/ui/Application.h"
#include "framework/ui/Clipboard.h"
#include "framework/ui/controls/EditBox.h"

namespace {

HWND MainWindow() {
    return g_application ? g_application->GetWindow() : nullptr;
}

}  // namespace

void EditBox::StartCaretTimer() {
    if (HWND window = MainWindow()) SetTimer(window, CARET_TIMER_ID, CARET_BLINK_MS, nullptr);
}

void EditBox::StopCaretTimer() {
    if (HWND window = MainWindow()) KillTimer(window, CARET_TIMER_ID);
}

void EditBox::CopySelection() {
    if (HasSelection()) WriteClipboardText(SelectedText());
}

EditClipboard& EditBox::SystemClipboard() {
    class System : public EditClipboard {
    public:
        bool ReadText(std::u16string& text) override {
            std::wstring read;
            if (!ReadClipboardText(read)) return false;
            text = ToU16String(read);
            return true;
        }
        void WriteText(std::u16string_view text) override { WriteClipboardText(text); }
    };
    static System system;
    return system;
}

void EditBox::Paste() {
    std::wstring pasted;
    if (!ReadClipboardText(pasted)) pasted.clear();
    PasteText(ToU16String(pasted));  // without text on the clipboard, the selection still goes
}

void EditBox::CaptureMouse() {
    HWND window = MainWindow();
    if (!window) return;
    SetCapture(window);
    mouseCaptured = true;
}

void EditBox::ReleaseMouse() {
    if (!mouseCaptured) return;
    mouseCaptured = false;
    HWND window = MainWindow();
    if (window && GetCapture() == window) ReleaseCapture();
}

void EditBox::PlaceImeWindow() {
    HWND window = MainWindow();
    if (!window || inputMethodSuspended) return;
    HWND imeWindow = ImmGetDefaultIMEWnd(window);
    if (!imeWindow) return;
    HIMC context = ImmGetContext(imeWindow);
    if (!context) return;
    const int32_t line = IsMultiLine() ? caretLine : 0;
    COMPOSITIONFORM form{};
    form.dwStyle = CFS_POINT;
    form.ptCurrentPos.x = textRect.left + GetTextWidth(LineStart(line), caretIndex) + fontSize;
    form.ptCurrentPos.y = textRect.bottom + (caretLine - firstVisibleLine) * fontSize;
    ImmSetCompositionWindow(context, &form);
    ImmReleaseContext(imeWindow, context);
}

// A password box takes no input-method composition, which would show what is typed in the
// clear: while it has the focus the main window has no input context.
void EditBox::SuspendInputMethod() {
    HWND window = MainWindow();
    if (!window || inputMethodSuspended) return;
    suspendedContext = ImmAssociateContext(window, nullptr);
    inputMethodSuspended = true;
}

void EditBox::ResumeInputMethod() {
    HWND window = MainWindow();
    if (window) ImmAssociateContext(window, static_cast<HIMC>(suspendedContext));
    suspendedContext = nullptr;
    inputMethodSuspended = false;
}
