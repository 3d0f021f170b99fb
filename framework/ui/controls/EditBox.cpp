// EditBox: the text with its character widths and stars, the line layout, the caret and
// selection, typing, keys and the mouse.
#include "framework/ui/controls/EditBox.h"

#include <algorithm>

#include "framework/platform/Win32.h"
#include "framework/text/Text.h"

namespace {

// Holds the text as parallel arrays: editText, one width per character in charWidths and, in a
// password box, one star per character in maskedText. Edits change these at the caret and set
// layoutDirty; UpdateLayout then rebuilds lineTable, which the caret, mouse and drawing code
// reads. The selection is the span between anchorIndex and caretIndex, and is empty when they are
// equal. Messages, keys and the mouse all end in these same indices, and typed or deleted text is
// reported to the parent through Changed.
constexpr wchar_t CARRIAGE_RETURN = 13;
constexpr wchar_t STAR = L'*';

bool IsDigit(wchar_t c) {
    return c >= L'0' && c <= L'9';
}
bool ShiftDown() {
    return GetKeyState(VK_SHIFT) < 0;
}

}  // namespace

uint32_t EditBox::editBoxCount = 0;

EditBox::EditBox(Widget* parentWidget) {
    parent = parentWidget;
    type = WIDGET_TYPE_EDIT_BOX;
    tabStop = 1;
    SetFont(GetApplicationFontName(), 12);
    // All boxes share one caret timer: the first box starts it and the destructor of the last one
    // stops it.
    if (editBoxCount++ == 0) StartCaretTimer();
}

EditBox::~EditBox() {
    // A password box destroyed while it has the focus must give the main window its input context
    // back, or the window would stay without one.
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
    // textRect is the first row only, one fontSize high. Further rows are found by adding
    // multiples of fontSize. A box 60 high with margin 5 and font size 12 has (60 - 10) / 12 = 4
    // visible lines.
    textRect = Rect{r.left + margin, r.top + margin, r.right - margin, r.top + margin + fontSize};
    visibleLines = fontSize > 0 ? (r.bottom - r.top - 2 * margin) / fontSize : 0;
}

void EditBox::SetMargin(int32_t pixels) {
    margin = pixels;
    SetRect(rect);
}

// Measures through the control's own text object and so overwrites its string; drawing code must
// set its string again before it draws.
int32_t EditBox::MeasureChar(wchar_t c) {
    if (c == CARRIAGE_RETURN) return 0;
    text->SetText(std::wstring(1, c));
    return text->GetWidth();
}

void EditBox::SetFont(const std::wstring& fontFile, int32_t pixelSize) {
    Widget::SetFont(fontFile, pixelSize);
    SetRect(rect);
    // The constructor comes through here with no text yet, so there is nothing to measure again.
    if (editText.empty()) return;
    const int32_t star = MeasureChar(STAR);
    for (size_t i = 0; i < editText.size(); ++i)
        charWidths[i] = IsPassword() ? star : MeasureChar(editText[i]);
    MarkDirtyAndLayout();
}

// Starts from a fully reset state, then refills the arrays. Text that is too long is cut to the
// smaller of maxLength and EDIT_TEXT_LIMIT: with maxLength 10, a text of 12 characters keeps its
// first 10.
void EditBox::SetText(const std::wstring& newText) {
    editText.clear();
    charWidths.clear();
    maskedText.clear();
    caretIndex = anchorIndex = firstVisibleChar = firstVisibleLine = caretLine = 0;
    // Stays set when the new text is empty: lineTable keeps its old entries until the next
    // UpdateLayout, which Draw calls.
    layoutDirty = 1;
    mouseSelecting = 0;
    if (newText.empty()) return;
    const size_t limit = static_cast<size_t>(std::min(maxLength, EDIT_TEXT_LIMIT));
    editText = newText.size() + 1 > static_cast<size_t>(EDIT_TEXT_LIMIT) ||
                       newText.size() + 1 > static_cast<size_t>(maxLength)
                   ? newText.substr(0, limit)
                   : newText;
    if (IsPassword()) {
        charWidths.assign(editText.size(), MeasureChar(STAR));
        maskedText.assign(editText.size(), STAR);
    } else {
        for (wchar_t c : editText) {
            if (editMode == EDIT_DIGITS && !IsDigit(c)) {
                editText.clear();
                charWidths.clear();
                // Clearing the string invalidates the iterators of this loop, so it has to be left
                // at once.
                break;
            }
            charWidths.push_back(MeasureChar(c));
        }
    }
    UpdateLayout();
}

// Both ends are clamped to the text, and a range that is empty or reversed gives 0. Each call sums
// the widths afresh, so the cost grows with the range.
int32_t EditBox::GetTextWidth(int32_t from, int32_t to) const {
    const int32_t size = static_cast<int32_t>(charWidths.size());
    from = std::max(from, 0);
    to = std::min(to, size);
    int32_t width = 0;
    for (int32_t i = from; i < to; ++i) width += charWidths[static_cast<size_t>(i)];
    return width;
}

// A line outside the table gives 0 here and in LineLength, so callers need no check of their own
// while the table is empty.
int32_t EditBox::LineStart(int32_t line) const {
    if (line < 0 || line >= static_cast<int32_t>(lineTable.size())) return 0;
    return lineTable[static_cast<size_t>(line)].first;
}

int32_t EditBox::LineLength(int32_t line) const {
    if (line < 0 || line >= static_cast<int32_t>(lineTable.size())) return 0;
    return lineTable[static_cast<size_t>(line)].second;
}

void EditBox::UpdateLayout() {
    if (!layoutDirty) return;
    const std::wstring& shown = ShownText();
    const int32_t length = static_cast<int32_t>(shown.size());
    const int32_t room = textRect.right - textRect.left;
    lineTable.clear();
    if (IsMultiLine()) {
        // Each line takes at least one character; it ends before the character that would
        // make it wider than the box or longer than 250, or before a carriage return.
        for (int32_t start = 0; start < length;) {
            // Taking the first character unconditionally guarantees progress, even if it is wider
            // than the box or is a carriage return. For "ab", a carriage return and "cd" in a wide
            // box the lines are (0, 2) and (2, 3): the carriage return opens the second line with
            // width 0.
            int32_t end = start + 1;
            int32_t width = charWidths[static_cast<size_t>(start)];
            while (end < length && shown[static_cast<size_t>(end)] != CARRIAGE_RETURN &&
                   end - start < EDIT_LINE_MAX && width + charWidths[static_cast<size_t>(end)] <= room) {
                width += charWidths[static_cast<size_t>(end)];
                ++end;
            }
            lineTable.emplace_back(start, end - start);
            start = end;
        }
        // Empty text still gets one line, so that the caret has a row to stand on.
        if (lineTable.empty()) lineTable.emplace_back(0, 0);
        layoutDirty = 0;
        UpdateCaretLine();
        return;
    }
    // The single-line box scrolls by characters, and the view may not start after the caret. With
    // widths of 10, room for 50 and the caret at 8, a start of 0 moves up to 3, where the 50
    // pixels before the caret just fit.
    firstVisibleChar = std::clamp(firstVisibleChar, 0, caretIndex);
    while (firstVisibleChar < caretIndex && GetTextWidth(firstVisibleChar, caretIndex) > room)
        ++firstVisibleChar;
    if (caretIndex == firstVisibleChar && firstVisibleChar != 0)
        --firstVisibleChar;  // one character stays before the caret
    int32_t end = firstVisibleChar;
    int32_t width = 0;
    while (end < length && end - firstVisibleChar < EDIT_LINE_MAX &&
           width + charWidths[static_cast<size_t>(end)] <= room) {
        width += charWidths[static_cast<size_t>(end)];
        ++end;
    }
    // The table of a single-line box has just this entry, so LineStart(0) is the scroll position
    // and not the start of the text.
    lineTable.emplace_back(firstVisibleChar, end - firstVisibleChar);
    layoutDirty = 0;
}

void EditBox::UpdateCaretLine() {
    if (!IsMultiLine() || lineTable.empty()) return;
    const int32_t lines = static_cast<int32_t>(lineTable.size());
    caretLine = lines - 1;
    for (int32_t i = 0; i < lines; ++i)
        if (LineStart(i) + LineLength(i) >= caretIndex) {
            caretLine = i;
            break;
        }
    const int32_t shownRows = std::max(visibleLines, 1);
    while (caretLine >= firstVisibleLine + shownRows) ++firstVisibleLine;
    if (caretLine < firstVisibleLine) firstVisibleLine = caretLine;
    if (firstVisibleLine >= lines && firstVisibleLine != 0) --firstVisibleLine;
    firstVisibleChar = LineStart(firstVisibleLine);
}

// For several lines this goes to the end of the text, wherever the caret is; callers first put the
// caret there.
void EditBox::ScrollToCaret() {
    if (IsMultiLine()) {
        UpdateLayout();
        const int32_t lines = static_cast<int32_t>(lineTable.size());
        firstVisibleLine = std::max(lines - visibleLines, 0);
        caretLine = std::max(lines - 1, 0);
        firstVisibleChar = LineStart(firstVisibleLine);
    } else {
        const int32_t room = textRect.right - textRect.left;
        // Counts back from the caret until the characters fill the room. With widths of 10, room
        // for 50 and the caret at 20, n ends at 5 and the view starts at 15. If the last character
        // counted is too wide, the layout below moves the start forward.
        int32_t n = 1;
        while (n < caretIndex && GetTextWidth(caretIndex - n, caretIndex) < room && n <= EDIT_LINE_MAX) ++n;
        firstVisibleChar = std::max(caretIndex - n, 0);
    }
    MarkDirtyAndLayout();
}

// Leaves caret and anchor together at the lower end of the old selection. It does not notify the
// parent; Backspace and DeleteForward call Changed after it.
void EditBox::DeleteSelection() {
    const int32_t from = std::min(caretIndex, anchorIndex);
    const int32_t to = std::max(caretIndex, anchorIndex);
    if (to > from) {
        editText.erase(static_cast<size_t>(from), static_cast<size_t>(to - from));
        charWidths.erase(charWidths.begin() + from, charWidths.begin() + to);
        if (IsPassword()) maskedText.erase(static_cast<size_t>(from), static_cast<size_t>(to - from));
    }
    caretIndex = anchorIndex = from;
    if (firstVisibleChar > caretIndex) firstVisibleChar = caretIndex;
    MarkDirtyAndLayout();
}

void EditBox::Changed() {
    if (parent) parent->OnCommand(NOTIFY_EDIT_CHANGE, id, this);
}

// Judges the text as it is now, so a selection about to be replaced must be deleted before asking.
// With maxLength 10, a box holding 10 characters refuses the next one.
bool EditBox::CanInsert(wchar_t c) const {
    const int32_t length = TextLength();
    if (length + 1 > EDIT_TEXT_LIMIT || length + 1 > maxLength) return false;
    if (editMode == EDIT_DIGITS && (length >= EDIT_DIGITS_MAX || !IsDigit(c))) return false;
    return true;
}

// Makes no checks, so CanInsert must have agreed first. All the arrays grow at the same index, and
// the layout is redone before the parent is told, so its handler sees a consistent box.
void EditBox::InsertAtCaret(wchar_t c) {
    const size_t at = static_cast<size_t>(caretIndex);
    editText.insert(at, 1, c);
    if (IsPassword()) maskedText.insert(at, 1, STAR);
    charWidths.insert(charWidths.begin() + caretIndex, MeasureChar(IsPassword() ? STAR : c));
    anchorIndex = ++caretIndex;
    MarkDirtyAndLayout();
    Changed();
}

void EditBox::Backspace() {
    if (HasSelection()) {
        DeleteSelection();
        Changed();
    } else if (caretIndex > 0) {
        if (caretIndex == firstVisibleChar) --firstVisibleChar;
        const size_t at = static_cast<size_t>(caretIndex - 1);
        editText.erase(at, 1);
        if (IsPassword()) maskedText.erase(at, 1);
        charWidths.erase(charWidths.begin() + caretIndex - 1);
        anchorIndex = --caretIndex;
        Changed();
    }
    MarkDirtyAndLayout();
}

// Returns false when nothing is selected and the caret is at the end; OnKey passes that on,
// leaving the key unhandled.
bool EditBox::DeleteForward() {
    if (HasSelection()) {
        DeleteSelection();
        Changed();
        return true;
    }
    if (caretIndex >= TextLength()) return false;
    const size_t at = static_cast<size_t>(caretIndex);
    editText.erase(at, 1);
    if (IsPassword()) maskedText.erase(at, 1);
    charWidths.erase(charWidths.begin() + caretIndex);
    MarkDirtyAndLayout();
    Changed();
    return true;
}

bool EditBox::OnChar(wchar_t c) {
    switch (c) {
        case 1:  // Ctrl+A
            if (IsPassword()) return false;
            // An existing selection is left as it is; only without one is the whole text selected,
            // with the caret at the end.
            if (!HasSelection()) {
                anchorIndex = 0;
                caretIndex = TextLength();
                ScrollToCaret();
            }
            return true;
        case 3:  // Ctrl+C
            if (IsPassword()) return false;
            CopySelection();
            return true;
        case 24:  // Ctrl+X
            if (IsPassword()) return false;
            // The copy must come first, since deleting collapses the selection it reads.
            CopySelection();
            DeleteSelection();
            Changed();
            return true;
        case 22:  // Ctrl+V
            // Paste neither filters digits nor adds stars to maskedText, so these two modes have
            // to be turned away here.
            if (IsPassword() || editMode == EDIT_DIGITS) return false;
            Paste();
            Changed();
            return true;
        case 8:
            Backspace();
            return true;
        case CARRIAGE_RETURN:
            // A single-line box reports Enter to its parent and stores nothing; a multi-line box
            // falls through and stores the carriage return as a character.
            if (!IsMultiLine()) {
                if (parent) parent->OnCommand(NOTIFY_EDIT_ENTER, id, this);
                return true;
            }
            break;
        default:
            // Other control codes, such as Tab (9) and Escape (27), are consumed without entering
            // the text.
            if (c < 30) return true;
            break;
    }
    // Removing the selection first frees its room: a full box of 10 with 3 characters selected has
    // 7 left and takes the new one.
    if (HasSelection()) DeleteSelection();
    if (CanInsert(c)) InsertAtCaret(c);
    return true;
}

bool EditBox::OnMessage(uint32_t message, MessageWParam wParam, MessageLParam) {
    if (!enabled || !visible) return false;
    switch (message) {
        case WM_TIMER:
            // A box without the focus reports the tick as unhandled and leaves its caret state
            // alone.
            if (wParam != CARET_TIMER_ID || !focused) return false;
            StartCaretTimer();  // set again, so every focused box blinks in step from now
            caretOn = caretOn ? 0 : 1;
            return true;
        case WM_IME_STARTCOMPOSITION:
            PlaceImeWindow();
            return true;
        case WM_CHAR: {
            const wchar_t c = static_cast<wchar_t>(LOWORD(wParam));
            return c != 0 && OnChar(c);
        }
        default:
            return false;
    }
}

bool EditBox::OnKey(uint32_t message, MessageWParam key, MessageLParam) {
    if (!enabled || !visible || message != WM_KEYDOWN) return false;
    const int32_t length = TextLength();
    switch (key) {
        case VK_TAB:
            // A box that is a tab stop leaves Tab unhandled; otherwise the key is consumed.
            return !tabStop;
        case VK_ESCAPE:
            return false;
        case VK_DELETE:
            return DeleteForward();
        case VK_END:
            caretIndex = length;
            ScrollToCaret();
            break;
        case VK_HOME:
            caretIndex = firstVisibleChar = firstVisibleLine = caretLine = 0;
            layoutDirty = 1;
            break;
        case VK_LEFT:
            if (caretIndex > 0) {
                // Line breaks do not depend on the caret, so moving it over several lines needs
                // only UpdateCaretLine, while a single line may have to scroll.
                if (IsMultiLine()) {
                    --caretIndex;
                    UpdateCaretLine();
                } else {
                    if (caretIndex == firstVisibleChar) {
                        --firstVisibleChar;
                        MarkDirtyAndLayout();
                    }
                    --caretIndex;
                }
            }
            break;
        case VK_RIGHT:
            if (caretIndex < length) {
                ++caretIndex;
                if (IsMultiLine())
                    UpdateCaretLine();
                else
                    MarkDirtyAndLayout();
            }
            break;
        case VK_UP:
        case VK_DOWN: {
            if (!IsMultiLine()) break;
            UpdateLayout();
            const int32_t target = caretLine + (key == VK_UP ? -1 : 1);
            if (target < 0 || target >= static_cast<int32_t>(lineTable.size())) break;
            const int32_t column = caretIndex - LineStart(caretLine);
            // Keeps the column where the target line is long enough. From caret 7 in line (0, 10),
            // Down to line (10, 3) gives 10 + min(7, 3) = 13, the end of that line.
            caretIndex = LineStart(target) + std::min(column, LineLength(target));
            UpdateCaretLine();
            break;
        }
        default:
            // Returning here skips the anchor step below, so pressing Ctrl or Shift alone does not
            // drop the selection that a following Ctrl+C needs.
            return true;
    }
    // With Shift held the anchor stays and the selection grows: moving from 5 to 6 selects the
    // character at 5.
    if (!ShiftDown()) anchorIndex = caretIndex;
    return true;
}

// The result counts from the line's start, so callers add LineStart. Each character is split at
// its middle: with three widths of 10, an x of 14 passes the first middle at 5 but not the second
// at 15, which gives column 1.
int32_t EditBox::ColumnAt(int32_t line, int32_t x) const {
    const int32_t start = LineStart(line);
    const int32_t n = LineLength(line);
    if (n <= 0) return 0;
    const int32_t dx = x - textRect.left;
    const int32_t whole = GetTextWidth(start, start + n);
    if (dx >= whole - GetTextWidth(start + n - 1, start + n) / 2) return n;
    for (int32_t k = 0; k < n; ++k)
        if (dx <= (GetTextWidth(start, start + k + 1) + GetTextWidth(start, start + k)) / 2) return k;
    return n;
}

bool EditBox::RowAt(int32_t y, int32_t& line) const {
    const int32_t lines = static_cast<int32_t>(lineTable.size());
    line = firstVisibleLine;
    for (int32_t row = 0;; ++row) {
        const int32_t top = textRect.top + row * fontSize;
        if (top + fontSize > rect.bottom - margin) return false;
        // A y above the first row counts as the first row, and one below the last as the last, so
        // a drag beyond the text still finds a line.
        if (y < top + fontSize || row + 1 >= visibleLines || line + 1 >= lines) return true;
        ++line;
    }
}

bool EditBox::OnMouse(uint32_t message, int32_t x, int32_t y, MessageWParam, MessageLParam) {
    if (!enabled || !visible) return false;
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            if (!focused) SetFocusedControl(this);
            if (!rect.Contains(x, y)) return false;
            mouseSelecting = 1;
            // ColumnAt and RowAt read lineTable, so it is rebuilt before the point is looked up.
            MarkDirtyAndLayout();
            int32_t line = 0;
            if (IsMultiLine() && !RowAt(y, line)) return false;
            caretIndex = ColumnAt(line, x) + LineStart(line);
            anchorIndex = caretIndex;
            // Must come before PlaceImeWindow, which takes its row from caretLine.
            if (IsMultiLine()) UpdateCaretLine();
            PlaceImeWindow();
            return true;
        }
        case WM_MOUSEMOVE:
            if (!mouseSelecting || IsPassword() || !rect.Contains(x, y)) return false;
            SelectWithMouse(x, y);
            return IsMultiLine();
        case WM_LBUTTONUP:
            mouseSelecting = 0;
            return false;
        default:
            return false;
    }
}

// A drag with the button held moves the caret (the anchor stays), scrolling the box when the
// pointer leaves the text area on the side the text continues.
void EditBox::SelectWithMouse(int32_t x, int32_t y) {
    UpdateLayout();
    if (IsMultiLine()) {
        const int32_t lines = static_cast<int32_t>(lineTable.size());
        // Scrolls one line for each mouse move, and only once the caret has reached the edge row.
        // OnMouse drops points outside rect, so the margin around the text is where this happens.
        if (caretLine == firstVisibleLine && firstVisibleLine > 0 && y < textRect.top) {
            --firstVisibleLine;
        } else if (caretLine == firstVisibleLine + visibleLines - 1 &&
                   firstVisibleLine + visibleLines < lines && y > textRect.top + fontSize * visibleLines) {
            ++firstVisibleLine;
        }
        firstVisibleChar = LineStart(firstVisibleLine);
        int32_t line = 0;
        if (!RowAt(y, line)) return;
        caretIndex = ColumnAt(line, x) + LineStart(line);
        UpdateCaretLine();
        return;
    }
    const int32_t shown = LineLength(0);
    int32_t column = ColumnAt(0, x);
    if (column == 0 && firstVisibleChar > 0 && x < textRect.left) {
        --firstVisibleChar;
    } else if (column == shown && firstVisibleChar + shown < TextLength() &&
               x > textRect.left + GetTextWidth(firstVisibleChar, firstVisibleChar + shown)) {
        ++firstVisibleChar;
    }
    // Uses the start after scrolling, so the caret moves along with the view: with start 3 and 5
    // characters shown, a drag past the right edge gives start 4 and caret 9.
    caretIndex = std::min(column + firstVisibleChar, TextLength());
    MarkDirtyAndLayout();
}

void EditBox::OnSetFocus() {
    focused = 1;
    // Suspending comes first because PlaceImeWindow does nothing while the input method is
    // suspended.
    if (IsPassword()) SuspendInputMethod();
    PlaceImeWindow();
}

void EditBox::OnKillFocus() {
    focused = 0;
    mouseSelecting = 0;
    // Tests the flag and not the mode, so the context is given back even if editMode has changed
    // since the focus came.
    if (inputMethodSuspended) ResumeInputMethod();
}
