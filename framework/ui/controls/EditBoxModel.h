// EditBoxModel: the edit box's text and everything computed from it, without a window: the
// character widths and password stars beside the text, the line table, the caret and the
// selection, and the rules of typing, deleting, pasting, the caret keys and the mouse.
// EditBox adds drawing, window messages, the system clipboard and the caret timer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/render/Rect.h"
#include "framework/strings/Utf16Units.h"

enum EditMode : int32_t {
    EDIT_SINGLE_LINE = 0,
    EDIT_MULTI_LINE = 1,
    EDIT_DIGITS = 2,    // single line, at most 10 digits
    EDIT_PASSWORD = 3,  // single line, shown as stars; no copying, no input method
};

constexpr int32_t EDIT_TEXT_LIMIT = 65535;  // the text never holds more characters
constexpr int32_t EDIT_LINE_MAX = 250;      // characters of one line, shown or wrapped
constexpr int32_t EDIT_DIGITS_MAX = 10;

// The caret keys.
enum class CaretMove { HOME, END, LEFT, RIGHT, UP, DOWN };

// The clipboard as the model sees it: Unicode text to read and to write.
class EditClipboard {
public:
    virtual ~EditClipboard() = default;
    // False when the clipboard holds no text or cannot be opened.
    virtual bool ReadText(std::u16string& text) = 0;
    virtual void WriteText(std::u16string_view text) = 0;
};

// What a typed character did: whether the box took it, and what its parent is to hear.
struct EditOutcome {
    bool handled = true;
    bool changed = false;  // NOTIFY_EDIT_CHANGE
    bool enter = false;    // NOTIFY_EDIT_ENTER
};

// Text is UTF-16. A surrogate pair counts as two characters (two widths, two stars), but no
// caret, anchor, line break, cut or deletion ever falls between its halves, and a pair typed
// as two characters goes in as one insertion or not at all.
class EditBoxModel {
public:
    EditBoxModel() = default;
    virtual ~EditBoxModel() = default;
    EditBoxModel(const EditBoxModel&) = delete;
    EditBoxModel& operator=(const EditBoxModel&) = delete;

    // The box's rectangle: the first text row is the box shrunk by the margin, one line high,
    // and visibleLines rows fit between the margins.
    void Place(Rect box);
    // A new mode or limit takes the text again as SetText does.
    void SetMode(int32_t mode);
    void SetMaxLength(int32_t length);
    // Replaces the whole text: cut to the limit (never inside a pair); in a digits box,
    // anything but digits leaves it empty.
    void SetText(const std::u16string& newText);
    // Measures every character again (after a font change) and lays the text out again.
    void Remeasure();

    // The summed widths of the characters in [from, to).
    int32_t GetTextWidth(int32_t from, int32_t to) const;
    // Rebuilds the line table when it is dirty.
    void UpdateLayout();
    void MarkDirtyAndLayout() {
        layoutDirty = 1;
        UpdateLayout();
    }
    // Multi-line: the caret's line is the first whose end is not before the caret, and the
    // shown lines scroll to it.
    void UpdateCaretLine();
    // Scrolls so that the caret, placed at the end by the caller, is shown.
    void ScrollToCaret();

    bool HasSelection() const { return caretIndex != anchorIndex; }
    bool IsPassword() const { return editMode == EDIT_PASSWORD; }
    bool IsMultiLine() const { return editMode == EDIT_MULTI_LINE; }
    int32_t TextLength() const { return static_cast<int32_t>(editText.size()); }
    // The most characters the text may hold: maxLength within 0 .. 65535.
    int32_t Limit() const;
    std::u16string SelectedText() const;

    // Editing. Each returns whether the text changed in a way the parent is told of.
    void DeleteSelection();
    // Whether these characters fit the limits and the mode after the text as it stands.
    bool Accepts(std::u16string_view units) const;
    bool CanInsert(char16_t c) const { return Accepts(std::u16string_view(&c, 1)); }
    // Puts the characters at the caret (with their widths, and stars in a password box) and
    // moves the caret past them. Nothing is checked: callers ask Accepts first.
    void Insert(std::u16string_view units);
    // A typed character: the selection goes, then the character goes in when it fits. The
    // first half of a pair waits for the second; a half without its other half is dropped.
    bool TypeCharacter(char16_t c);
    // A character code as the keyboard sends it: the control codes (select all, copy, cut,
    // paste, Backspace, Enter) and typing.
    EditOutcome TypeCode(char16_t c, EditClipboard& clipboard);
    // Replaces the selection with the text when it fits the limits whole. A password or
    // digits box takes no paste at all and keeps its selection.
    bool PasteText(std::u16string_view pasted);
    bool Backspace();
    // Delete: the selection, or the character after the caret; false when there was neither.
    bool DeleteForward();
    void SelectAll();
    // The caret keys; the anchor follows the caret unless the selection is extended.
    void MoveCaret(CaretMove move, bool extendSelection);

    // The mouse. A press in the box places the caret and starts selecting; a move with the
    // button held extends the selection; a move without it ends the selection it missed the
    // release of. Each returns whether the box takes the message.
    bool Press(int32_t x, int32_t y);
    bool SelectTo(int32_t x, int32_t y, bool buttonHeld);
    void EndSelecting() { mouseSelecting = 0; }

    int32_t LineStart(int32_t line) const;
    int32_t LineLength(int32_t line) const;
    // The caret column for an x on a line (left half of a character: before it).
    int32_t ColumnAt(int32_t line, int32_t x) const;
    // The line of the shown row that y falls in; false when the rows run out of the box.
    bool RowAt(int32_t y, int32_t& line) const;
    const std::u16string& ShownText() const { return IsPassword() ? maskedText : editText; }

    int32_t editMode = EDIT_SINGLE_LINE;
    std::u16string editText;
    std::vector<std::pair<int32_t, int32_t>> lineTable;  // (start, length)
    std::vector<int32_t> charWidths;
    int32_t maxLength = EDIT_TEXT_LIMIT;
    uint8_t layoutDirty = 1;
    int32_t caretIndex = 0;
    int32_t anchorIndex = 0;
    int32_t firstVisibleChar = 0;
    int32_t firstVisibleLine = 0;
    int32_t visibleLines = 0;
    int32_t caretLine = 0;
    uint8_t mouseSelecting = 0;
    int32_t margin = 5;
    int32_t lineHeight = 12;  // the font's pixel size: one row
    Rect area;                // the box
    Rect textRect;            // the first text row
    std::u16string maskedText;

protected:
    // The pixel width of one character drawn alone.
    virtual int32_t MeasureUnit(char16_t c) = 0;
    // The halves of a typed pair, the first waiting for the second; a box that takes typing
    // itself pairs them here too.
    TypedUnits typedUnits;

private:
    int32_t WidthOf(char16_t c);  // carriage returns take no room; stars in a password box
    int32_t Room() const { return textRect.right - textRect.left; }
    bool InsidePair(int32_t index) const;
    int32_t NextStop(int32_t index) const;      // the next caret place after index
    int32_t PreviousStop(int32_t index) const;  // the caret place before index
    // Brings caret and anchor into the text and off the middle of a pair (fields are public).
    void KeepCaretInText();
    void EraseRange(int32_t from, int32_t to);
    // The end of the line from start that already holds [start, end): it grows one
    // character at a time while it fits the box and 250 characters (and, when asked, up to a
    // carriage return).
    int32_t LineEnd(int32_t start, int32_t end, bool endAtReturn) const;
    void LayOutLines();
    void LayOutShownPart();
    void FindCaretLine();
    void ScrollToCaretLine();
    // A caret put on a row by the mouse or by Up and Down stays on that row, even where the
    // row's start is also the end of the line before it.
    void PutCaretOnRow(int32_t line, int32_t column);
    void SelectWithMouse(int32_t x, int32_t y);

    // The line whose start the mouse or Up and Down put the caret at, while neither the caret
    // nor the text has changed since; -1 for none.
    int32_t rowStartLine = -1;
};
