// EditBox: the toolkit's text entry: one line or several, digits only, or a password box
// that shows stars. Its text, caret, selection and lines are EditBoxModel's; the box draws
// them, takes the window messages, blinks the caret on the main window's timer 65535, holds
// the mouse while a selecting button is down, places the input-method window at the caret,
// copies and pastes through the clipboard, and tells its parent NOTIFY_EDIT_ENTER and
// NOTIFY_EDIT_CHANGE.
#pragma once

#include <string>

#include "framework/ui/Control.h"
#include "framework/ui/controls/EditBoxModel.h"

constexpr uint32_t CARET_TIMER_ID = 0xFFFF;
constexpr uint32_t CARET_BLINK_MS = 500;
constexpr int32_t EDIT_FRAME_FIRST_IMAGE = 4001001;

class EditBox : public Control, public EditBoxModel {
public:
    explicit EditBox(Widget* parentWidget = nullptr);
    ~EditBox() override;

    bool OnMessage(uint32_t message, MessageWParam wParam, MessageLParam lParam) override;
    void SetRect(Rect newRect) override;
    void OnCreate() override;  // frame 4001001 to 4001009
    void Draw() override;
    void SetFont(const std::wstring& fontFile, int32_t pixelSize) override;
    bool OnKey(uint32_t message, MessageWParam wParam, MessageLParam lParam) override;
    bool OnMouse(uint32_t message, int32_t x, int32_t y, MessageWParam wParam, MessageLParam lParam) override;
    bool CanFocus() override { return IsActive(); }
    void OnSetFocus() override;
    void OnKillFocus() override;

    // Replaces the whole text without telling the parent; a digits box given anything but
    // digits stays empty.
    using EditBoxModel::SetText;
    void SetText(const std::wstring& newText);
    void SetMargin(int32_t pixels);
    void CopySelection();
    // Replaces the selection with the clipboard's text when it fits the limits; a password
    // or digits box takes no paste.
    void Paste();
    void PlaceImeWindow();
    // Typing one character that the caller has let in (CanInsert): at the caret, and the
    // parent hears NOTIFY_EDIT_CHANGE. A box that filters what is typed (the chat entry)
    // calls these between its own checks.
    void InsertAtCaret(wchar_t c);
    static uint32_t LiveCount() { return editBoxCount; }

    uint8_t caretOn = 1;
    Colour caretColour = Colour::FromArgb(0xFF000000u);

protected:
    void Changed();  // the parent hears NOTIFY_EDIT_CHANGE
    int32_t MeasureUnit(char16_t c) override;
    void DrawRows();
    void DrawSelection();
    void DrawCaret();

    static uint32_t editBoxCount;

private:
    static EditClipboard& SystemClipboard();
    void StartCaretTimer();
    void StopCaretTimer();
    void SuspendInputMethod();
    void ResumeInputMethod();
    // While a press in the box selects, the main window keeps the mouse, so the release
    // reaches the box wherever it happens.
    void CaptureMouse();
    void ReleaseMouse();
    void* suspendedContext = nullptr;  // the main window's input context while a password box has the focus
    bool inputMethodSuspended = false;
    bool mouseCaptured = false;
};
