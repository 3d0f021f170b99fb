// EditBox: the toolkit's text entry: one line or several, digits only, or a password box
// that shows stars. It keeps its own caret and selection, blinks the caret on the main
// window's timer 65535, places the input-method window at the caret, copies and pastes
// through the clipboard, and tells its parent NOTIFY_EDIT_ENTER and NOTIFY_EDIT_CHANGE.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "framework/ui/Control.h"

enum EditMode : int32_t {
    EDIT_SINGLE_LINE = 0,
    EDIT_MULTI_LINE = 1,
    EDIT_DIGITS = 2,    // single line, at most 10 digits
    EDIT_PASSWORD = 3,  // single line, shown as stars; no copying, no input method
};

constexpr uint32_t CARET_TIMER_ID = 0xFFFF;
constexpr uint32_t CARET_BLINK_MS = 500;
constexpr int32_t EDIT_TEXT_LIMIT = 65535;  // the text never holds more characters
constexpr int32_t EDIT_LINE_MAX = 250;      // characters of one line, shown or wrapped
constexpr int32_t EDIT_DIGITS_MAX = 10;
constexpr int32_t EDIT_FRAME_FIRST_IMAGE = 4001001;

class EditBox : public Control {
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
    void SetText(const std::wstring& newText);
    void SetMargin(int32_t pixels);
    // The summed widths of the characters in [from, to).
    int32_t GetTextWidth(int32_t from, int32_t to) const;
    void UpdateLayout();
    void UpdateCaretLine();
    void ScrollToCaret();
    void DeleteSelection();
    void CopySelection();
    // Replaces the selection with the clipboard's text when it fits the limits.
    void Paste();
    void PlaceImeWindow();

    // Typing one character: whether the limits and the mode let it in, and putting it at the
    // caret (the parent then hears NOTIFY_EDIT_CHANGE). A box that filters what is typed (the
    // chat entry) calls these between its own checks.
    bool CanInsert(wchar_t c) const;
    void InsertAtCaret(wchar_t c);
    bool HasSelection() const { return caretIndex != anchorIndex; }
    bool IsPassword() const { return editMode == EDIT_PASSWORD; }
    bool IsMultiLine() const { return editMode == EDIT_MULTI_LINE; }
    // The clipboard's Unicode text, read within the size of its block; false when the
    // clipboard cannot be opened or holds none.
    static bool ReadClipboardText(std::wstring& out);
    static uint32_t LiveCount() { return editBoxCount; }

    int32_t editMode = EDIT_SINGLE_LINE;
    std::wstring editText;
    std::vector<std::pair<int32_t, int32_t>> lineTable;  // (start, length)
    std::vector<int32_t> charWidths;
    int32_t maxLength = EDIT_TEXT_LIMIT;
    uint8_t layoutDirty = 1;
    int32_t caretIndex = 0;
    uint8_t caretOn = 1;
    int32_t anchorIndex = 0;
    int32_t firstVisibleChar = 0;
    int32_t firstVisibleLine = 0;
    int32_t visibleLines = 0;
    int32_t caretLine = 0;
    uint8_t mouseSelecting = 0;
    int32_t margin = 5;
    Rect textRect;
    std::wstring maskedText;
    Colour caretColour = Colour::FromArgb(0xFF000000u);

protected:
    void Changed();  // the parent hears NOTIFY_EDIT_CHANGE
    bool OnChar(wchar_t c);
    void Backspace();
    bool DeleteForward();
    void MarkDirtyAndLayout() {
        layoutDirty = 1;
        UpdateLayout();
    }
    int32_t MeasureChar(wchar_t c);
    const std::wstring& ShownText() const { return IsPassword() ? maskedText : editText; }
    int32_t TextLength() const { return static_cast<int32_t>(editText.size()); }
    int32_t LineStart(int32_t line) const;
    int32_t LineLength(int32_t line) const;
    // The caret column for an x on a line (left half of a character: before it).
    int32_t ColumnAt(int32_t line, int32_t x) const;
    // The line of the shown row that y falls in; false when the rows run out of the box.
    bool RowAt(int32_t y, int32_t& line) const;
    void SelectWithMouse(int32_t x, int32_t y);
    void DrawRows();
    void DrawSelection();
    void DrawCaret();

    static uint32_t editBoxCount;

private:
    void StartCaretTimer();
    void StopCaretTimer();
    void SuspendInputMethod();
    void ResumeInputMethod();
    void* suspendedContext = nullptr;  // the main window's input context while a password box has the focus
    bool inputMethodSuspended = false;
};
