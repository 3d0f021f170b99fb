// EditBoxModel: the text with its widths and stars, the line layout, the caret and the
// selection, and the rules of typing, deleting, pasting, the caret keys and the mouse.
#include "framework/ui/controls/EditBoxModel.h"

#include <algorithm>

namespace {

constexpr char16_t CARRIAGE_RETURN = 13;
constexpr char16_t STAR = u'*';
constexpr char16_t CTRL_A = 1;
constexpr char16_t CTRL_C = 3;
constexpr char16_t BACKSPACE = 8;
constexpr char16_t CTRL_V = 22;
constexpr char16_t CTRL_X = 24;
constexpr char16_t FIRST_TYPED = 30;  // the codes below are control codes

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}
}  // namespace

void EditBoxModel::Place(Rect box) {
    area = box;
    textRect = Rect{box.left + margin, box.top + margin, box.right - margin, box.top + margin + lineHeight};
    // Only whole rows count: a box 40 high with margin 2 and lines of 12 gives 36 / 12 = 3. A line
    // height of zero gives no rows instead of a division by zero.
    visibleLines = lineHeight > 0 ? (box.bottom - box.top - 2 * margin) / lineHeight : 0;
}

int32_t EditBoxModel::Limit() const {
    // A negative maxLength becomes zero, and one above EDIT_TEXT_LIMIT is held to that limit.
    return std::clamp(maxLength, 0, EDIT_TEXT_LIMIT);
}

void EditBoxModel::SetMode(int32_t mode) {
    editMode = mode;
    // SetText clears editText before it reads its argument, so it must be given a copy. Going
    // through it applies the new mode's digit rule, widths and stars to the text already there.
    SetText(std::u16string(editText));
}

void EditBoxModel::SetMaxLength(int32_t length) {
    maxLength = length;
    SetText(std::u16string(editText));
}

int32_t EditBoxModel::WidthOf(char16_t c) {
    // The password test comes first, so even a carriage return is as wide as a star there,
    // matching the star it is shown as.
    if (IsPassword()) return MeasureUnit(STAR);
    return c == CARRIAGE_RETURN ? 0 : MeasureUnit(c);
}

void EditBoxModel::SetText(const std::u16string& newText) {
    typedUnits.Reset();
    rowStartLine = -1;
    editText.clear();
    charWidths.clear();
    maskedText.clear();
    caretIndex = anchorIndex = firstVisibleChar = firstVisibleLine = caretLine = 0;
    layoutDirty = 1;
    mouseSelecting = 0;
    const size_t kept = PairSafeCut(newText, static_cast<size_t>(Limit()));  // a pair cut goes whole
    // An empty text leaves with layoutDirty still set, so the line table is built at the next
    // UpdateLayout.
    if (kept == 0) return;
    editText = newText.substr(0, kept);
    if (IsPassword()) {
        charWidths.assign(editText.size(), MeasureUnit(STAR));
        maskedText.assign(editText.size(), STAR);
    } else {
        for (char16_t c : editText) {
            // A single other character empties the whole text: "12a" leaves nothing, not "12".
            if (editMode == EDIT_DIGITS && !IsDigit(c)) {
                editText.clear();
                charWidths.clear();
                break;
            }
            charWidths.push_back(WidthOf(c));
        }
    }
    UpdateLayout();
}

void EditBoxModel::Remeasure() {
    if (editText.empty()) return;
    charWidths.clear();
    // Only the widths are rebuilt, so the caret and the selection survive, which they would not
    // through SetText.
    for (char16_t c : editText) charWidths.push_back(WidthOf(c));
    MarkDirtyAndLayout();
}

int32_t EditBoxModel::GetTextWidth(int32_t from, int32_t to) const {
    const int32_t size = static_cast<int32_t>(charWidths.size());
    // Bounds outside the text are pulled in, and a range that ends before it starts has width
    // zero. With widths 5, 7 and 6, the range from 1 to 3 gives 13.
    from = std::max(from, 0);
    to = std::min(to, size);
    int32_t width = 0;
    for (int32_t i = from; i < to; ++i) width += charWidths[static_cast<size_t>(i)];
    return width;
}

bool EditBoxModel::InsidePair(int32_t index) const {
    return index > 0 && SplitsPair(editText, static_cast<size_t>(index));
}

int32_t EditBoxModel::NextStop(int32_t index) const {
    if (index >= TextLength()) return TextLength();
    // The caret never stops between the halves of a surrogate pair. With a pair at units 2 and 3,
    // the stop after 2 is 4, and PreviousStop takes 4 back to 2.
    return InsidePair(index + 1) ? index + 2 : index + 1;
}

int32_t EditBoxModel::PreviousStop(int32_t index) const {
    if (index <= 0) return 0;
    return InsidePair(index - 1) ? index - 2 : index - 1;
}

void EditBoxModel::KeepCaretInText() {
    const int32_t caret = caretIndex;
    caretIndex = std::clamp(caretIndex, 0, TextLength());
    anchorIndex = std::clamp(anchorIndex, 0, TextLength());
    if (InsidePair(caretIndex)) --caretIndex;
    if (InsidePair(anchorIndex)) --anchorIndex;
    // rowStartLine describes the place where the caret stood, so it is dropped as soon as the
    // caret is moved.
    if (caretIndex != caret) rowStartLine = -1;
}

int32_t EditBoxModel::LineStart(int32_t line) const {
    // A line outside the table reads as start 0 and length 0, so callers may ask before the first
    // layout.
    if (line < 0 || line >= static_cast<int32_t>(lineTable.size())) return 0;
    return lineTable[static_cast<size_t>(line)].first;
}

int32_t EditBoxModel::LineLength(int32_t line) const {
    if (line < 0 || line >= static_cast<int32_t>(lineTable.size())) return 0;
    return lineTable[static_cast<size_t>(line)].second;
}

void EditBoxModel::UpdateLayout() {
    if (!layoutDirty) return;
    // The caret is brought into the text first, because LayOutShownPart uses it as the upper bound
    // of the first shown character.
    KeepCaretInText();
    lineTable.clear();
    if (IsMultiLine()) {
        LayOutLines();
        layoutDirty = 0;
        UpdateCaretLine();
        return;
    }
    LayOutShownPart();
    layoutDirty = 0;
}

int32_t EditBoxModel::LineEnd(int32_t start, int32_t end, bool endAtReturn) const {
    const int32_t length = TextLength();
    int32_t width = GetTextWidth(start, end);
    while (end < length && !(endAtReturn && editText[static_cast<size_t>(end)] == CARRIAGE_RETURN)) {
        const int32_t next = NextStop(end);
        const int32_t more = GetTextWidth(end, next);
        // The range passed in is accepted unmeasured and only further characters must fit. With
        // Room() at 20 and widths of 8, a line from 0 to 1 grows to 2 (16) and stops before 24.
        if (next - start > EDIT_LINE_MAX || width + more > Room()) break;
        width += more;
        end = next;
    }
    return end;
}

// Each line takes at least one character (a pair is one), then ends before a carriage
// return, which starts the next line.
void EditBoxModel::LayOutLines() {
    for (int32_t start = 0; start < TextLength();) {
        // Passing NextStop as the least end makes every turn advance, even when the box is
        // narrower than one character. "ab", a return and "cd" give the lines (0, 2) and (2, 3),
        // the second holding the return.
        const int32_t end = LineEnd(start, NextStop(start), true);
        lineTable.emplace_back(start, end - start);
        start = end;
    }
    // An empty text still gets one empty line, so the caret has a row to stand on.
    if (lineTable.empty()) lineTable.emplace_back(0, 0);
}

// One line: the part from the first shown character that fits, with the caret in view and
// one character before it.
void EditBoxModel::LayOutShownPart() {
    firstVisibleChar = std::clamp(firstVisibleChar, 0, caretIndex);
    if (InsidePair(firstVisibleChar)) --firstVisibleChar;
    // With widths of 10, Room() at 30 and the caret at 5, a start of 0 moves to 2, where the 30
    // pixels before the caret just fit.
    while (firstVisibleChar < caretIndex && GetTextWidth(firstVisibleChar, caretIndex) > Room())
        firstVisibleChar = NextStop(firstVisibleChar);
    if (caretIndex == firstVisibleChar && firstVisibleChar != 0)
        firstVisibleChar = PreviousStop(firstVisibleChar);
    const int32_t end = LineEnd(firstVisibleChar, firstVisibleChar, false);
    lineTable.emplace_back(firstVisibleChar, end - firstVisibleChar);
}

void EditBoxModel::UpdateCaretLine() {
    if (!IsMultiLine() || lineTable.empty()) return;
    FindCaretLine();
    ScrollToCaretLine();
}

void EditBoxModel::FindCaretLine() {
    const int32_t lines = static_cast<int32_t>(lineTable.size());
    if (rowStartLine >= 0 && rowStartLine < lines && LineStart(rowStartLine) == caretIndex) {
        caretLine = rowStartLine;  // where the row's start is also the end of the line before
        return;
    }
    rowStartLine = -1;
    caretLine = lines - 1;
    for (int32_t i = 0; i < lines; ++i) {
        if (LineStart(i) + LineLength(i) >= caretIndex) {
            caretLine = i;
            return;
        }
    }
}

void EditBoxModel::ScrollToCaretLine() {
    const int32_t lines = static_cast<int32_t>(lineTable.size());
    const int32_t shownRows = std::max(visibleLines, 1);
    while (caretLine >= firstVisibleLine + shownRows) ++firstVisibleLine;
    if (caretLine < firstVisibleLine) firstVisibleLine = caretLine;
    if (firstVisibleLine >= lines && firstVisibleLine != 0) --firstVisibleLine;
    firstVisibleChar = LineStart(firstVisibleLine);
}

// A row that begins with a carriage return has its first caret place after it: the place
// before it is the end of the line above.
void EditBoxModel::PutCaretOnRow(int32_t line, int32_t column) {
    const int32_t start = LineStart(line);
    int32_t index = start + column;
    if (column == 0 && LineLength(line) > 0 && editText[static_cast<size_t>(start)] == CARRIAGE_RETURN)
        ++index;
    index = std::clamp(index, 0, TextLength());
    if (InsidePair(index)) --index;
    caretIndex = index;
    caretLine = line;
    // Remembered only when the caret really stands at the row's start. After a skipped carriage
    // return the index belongs to this row alone and the search in FindCaretLine finds it.
    rowStartLine = index == start ? line : -1;
    ScrollToCaretLine();
}

void EditBoxModel::ScrollToCaret() {
    rowStartLine = -1;
    if (IsMultiLine()) {
        UpdateLayout();
        const int32_t lines = static_cast<int32_t>(lineTable.size());
        firstVisibleLine = std::max(lines - visibleLines, 0);
        caretLine = std::max(lines - 1, 0);
        firstVisibleChar = LineStart(firstVisibleLine);
    } else {
        int32_t start = PreviousStop(caretIndex);
        // The walk back may go one character too far, and the layout below corrects it. With
        // widths of 12, Room() at 30 and the caret at 8, it stops at 5 (36 pixels) and the layout
        // moves on to 6 (24).
        while (start > 0 && GetTextWidth(start, caretIndex) < Room() && caretIndex - start <= EDIT_LINE_MAX)
            start = PreviousStop(start);
        firstVisibleChar = start;
    }
    MarkDirtyAndLayout();
}

std::u16string EditBoxModel::SelectedText() const {
    // The method is const and cannot call KeepCaretInText, so it clamps copies. The smaller index
    // is the start whichever way the selection was made.
    const int32_t from = std::clamp(std::min(caretIndex, anchorIndex), 0, TextLength());
    const int32_t to = std::clamp(std::max(caretIndex, anchorIndex), 0, TextLength());
    return editText.substr(static_cast<size_t>(from), static_cast<size_t>(to - from));
}

void EditBoxModel::EraseRange(int32_t from, int32_t to) {
    if (to <= from) return;
    // The text, its widths and its stars are cut alike, as they share their indexes. Caret, anchor
    // and layout are left to the caller, which must set them before the next use.
    rowStartLine = -1;
    const size_t at = static_cast<size_t>(from);
    const size_t count = static_cast<size_t>(to - from);
    editText.erase(at, count);
    charWidths.erase(charWidths.begin() + from, charWidths.begin() + to);
    if (IsPassword()) maskedText.erase(at, count);
}

void EditBoxModel::DeleteSelection() {
    KeepCaretInText();
    const int32_t from = std::min(caretIndex, anchorIndex);
    // Without a selection both ends are equal and nothing is erased, so callers need not test for
    // one first.
    EraseRange(from, std::max(caretIndex, anchorIndex));
    // Halves left on either side may now be one pair: the caret goes before it.
    caretIndex = anchorIndex = InsidePair(from) ? from - 1 : from;
    if (firstVisibleChar > caretIndex) firstVisibleChar = caretIndex;
    MarkDirtyAndLayout();
}

bool EditBoxModel::Accepts(std::u16string_view units) const {
    // The sum is taken in 64 bits so it cannot overflow. It counts the text as it stands,
    // including any selected part, so a selection to be replaced has to be deleted beforehand.
    const int64_t length = static_cast<int64_t>(editText.size()) + static_cast<int64_t>(units.size());
    if (length > Limit()) return false;
    if (editMode == EDIT_DIGITS &&
        (length > EDIT_DIGITS_MAX || !std::all_of(units.begin(), units.end(), IsDigit)))
        return false;
    return true;
}

void EditBoxModel::Insert(std::u16string_view units) {
    KeepCaretInText();
    rowStartLine = -1;
    const size_t at = static_cast<size_t>(caretIndex);
    editText.insert(at, units.data(), units.size());
    if (IsPassword()) maskedText.insert(at, units.size(), STAR);
    std::vector<int32_t> widths;
    widths.reserve(units.size());
    for (char16_t c : units) widths.push_back(WidthOf(c));
    // The widths go in at the old caret position, so this must come before caretIndex moves on.
    charWidths.insert(charWidths.begin() + caretIndex, widths.begin(), widths.end());
    caretIndex += static_cast<int32_t>(units.size());
    if (InsidePair(caretIndex)) ++caretIndex;  // a first half joined the second half after it
    anchorIndex = caretIndex;
    MarkDirtyAndLayout();
}

bool EditBoxModel::TypeCharacter(char16_t c) {
    const std::u16string typed = typedUnits.Take(c);
    // typedUnits may hand back nothing for a unit, and in that case the selection is kept, since
    // there is no text yet to replace it.
    if (typed.empty()) return false;
    if (HasSelection()) DeleteSelection();
    if (!Accepts(typed)) return false;
    Insert(typed);
    return true;
}

EditOutcome EditBoxModel::TypeCode(char16_t c, EditClipboard& clipboard) {
    EditOutcome outcome;
    // Only surrogate halves may follow one another in typedUnits. Any other code drops a half
    // still waiting, so it cannot join a later one.
    if (!IsHighSurrogate(c) && !IsLowSurrogate(c)) typedUnits.Reset();
    switch (c) {
        case 0:
            outcome.handled = false;
            return outcome;
        case CTRL_A:
            if (IsPassword())
                outcome.handled = false;
            else
                SelectAll();
            return outcome;
        case CTRL_C:
            if (IsPassword())
                outcome.handled = false;
            else if (HasSelection())
                clipboard.WriteText(SelectedText());
            return outcome;
        case CTRL_X:
            if (IsPassword()) {
                outcome.handled = false;
                return outcome;
            }
            if (HasSelection()) clipboard.WriteText(SelectedText());
            DeleteSelection();
            outcome.changed = true;
            return outcome;
        case CTRL_V: {
            if (IsPassword() || editMode == EDIT_DIGITS) {
                outcome.handled = false;
                return outcome;
            }
            std::u16string pasted;
            // A failed read may have left something in the string, so it is emptied before the
            // paste.
            if (!clipboard.ReadText(pasted)) pasted.clear();
            PasteText(pasted);  // without text on the clipboard, the selection still goes
            outcome.changed = true;
            return outcome;
        }
        case BACKSPACE:
            outcome.changed = Backspace();
            return outcome;
        case CARRIAGE_RETURN:
            // A single-line box reports the return and inserts nothing, while a box of several
            // lines leaves the switch and takes it as a character.
            if (!IsMultiLine()) {
                outcome.enter = true;
                return outcome;
            }
            break;
        default:
            // Tab (9), line feed (10) and escape (27) end here without entering the text.
            if (c < FIRST_TYPED) return outcome;
            break;
    }
    outcome.changed = TypeCharacter(c);
    return outcome;
}

bool EditBoxModel::PasteText(std::u16string_view pasted) {
    typedUnits.Reset();
    if (IsPassword() || editMode == EDIT_DIGITS) return false;
    DeleteSelection();
    // Measured after the deletion, so the room the selection gave up counts: with a limit of 10, a
    // text of 8 and 3 selected, a paste of 5 just fits.
    if (pasted.size() + editText.size() > static_cast<size_t>(Limit())) return false;
    Insert(pasted);
    if (!IsMultiLine()) ScrollToCaret();
    return true;
}

bool EditBoxModel::Backspace() {
    typedUnits.Reset();
    KeepCaretInText();
    bool changed = false;
    if (HasSelection()) {
        DeleteSelection();
        changed = true;
    } else if (caretIndex > 0) {
        const int32_t from = PreviousStop(caretIndex);
        // The shown part moves back together with a caret at its left edge, so it never starts
        // behind the caret.
        if (caretIndex == firstVisibleChar) firstVisibleChar = from;
        EraseRange(from, caretIndex);
        // Erasing may bring two lone halves together as a pair, and the caret then goes before it.
        caretIndex = anchorIndex = InsidePair(from) ? from - 1 : from;
        changed = true;
    }
    MarkDirtyAndLayout();
    return changed;
}

bool EditBoxModel::DeleteForward() {
    typedUnits.Reset();
    KeepCaretInText();
    if (HasSelection()) {
        DeleteSelection();
        return true;
    }
    // At the end of the text there is nothing to erase, and false keeps OnKey from telling the
    // parent of a change.
    if (caretIndex >= TextLength()) return false;
    EraseRange(caretIndex, NextStop(caretIndex));
    if (InsidePair(caretIndex)) --caretIndex;
    anchorIndex = caretIndex;
    MarkDirtyAndLayout();
    return true;
}

void EditBoxModel::SelectAll() {
    typedUnits.Reset();
    if (HasSelection()) return;
    anchorIndex = 0;
    caretIndex = TextLength();
    ScrollToCaret();
}

void EditBoxModel::MoveCaret(CaretMove move, bool extendSelection) {
    typedUnits.Reset();
    // UP and DOWN still need the remembered row, because UpdateLayout may use it to settle
    // caretLine, from which the target row and the column are counted.
    if (move != CaretMove::UP && move != CaretMove::DOWN) rowStartLine = -1;
    KeepCaretInText();
    switch (move) {
        case CaretMove::END:
            caretIndex = TextLength();
            ScrollToCaret();
            break;
        case CaretMove::HOME:
            caretIndex = firstVisibleChar = firstVisibleLine = caretLine = 0;
            // HOME goes to the start of the whole text, not of the row, and the layout waits for
            // the next UpdateLayout.
            layoutDirty = 1;
            break;
        case CaretMove::LEFT:
            if (caretIndex == 0) break;
            if (IsMultiLine()) {
                caretIndex = PreviousStop(caretIndex);
                UpdateCaretLine();
            } else {
                if (caretIndex == firstVisibleChar) {
                    firstVisibleChar = PreviousStop(firstVisibleChar);
                    // The layout runs before the caret steps back. With caret and first shown
                    // character both at 5, the start goes to 4 and then the caret to 4. Laid out
                    // afterwards, the two would be equal and the start would slip on to 3.
                    MarkDirtyAndLayout();
                }
                caretIndex = PreviousStop(caretIndex);
            }
            break;
        case CaretMove::RIGHT:
            if (caretIndex >= TextLength()) break;
            caretIndex = NextStop(caretIndex);
            if (IsMultiLine())
                UpdateCaretLine();
            else
                MarkDirtyAndLayout();
            break;
        case CaretMove::UP:
        case CaretMove::DOWN: {
            if (!IsMultiLine()) break;
            UpdateLayout();
            const int32_t target = caretLine + (move == CaretMove::UP ? -1 : 1);
            if (target < 0 || target >= static_cast<int32_t>(lineTable.size())) break;
            // The column is counted in characters from the row's start, not in pixels, and cut to
            // the target's length: column 7 on a row of 3 becomes 3.
            const int32_t column = caretIndex - LineStart(caretLine);
            PutCaretOnRow(target, std::min(column, LineLength(target)));
            break;
        }
    }
    // The cases that move nothing arrive here too, so a plain LEFT at the start of the text still
    // drops the selection.
    if (!extendSelection) anchorIndex = caretIndex;
}

int32_t EditBoxModel::ColumnAt(int32_t line, int32_t x) const {
    const int32_t start = LineStart(line);
    const int32_t n = LineLength(line);
    if (n <= 0) return 0;
    const int32_t end = start + n;
    const int32_t dx = x - textRect.left;
    const int32_t last = std::max(PreviousStop(end), start);
    // Past the middle of the last character the answer is the line's end. With three widths of 10
    // that begins at 25, while 14 falls before the middle of the second character (15) and gives
    // column 1.
    if (dx >= GetTextWidth(start, end) - GetTextWidth(last, end) / 2) return n;
    for (int32_t k = start; k < end; k = NextStop(k))
        if (dx <= (GetTextWidth(start, NextStop(k)) + GetTextWidth(start, k)) / 2) return k - start;
    return n;
}

bool EditBoxModel::RowAt(int32_t y, int32_t& line) const {
    const int32_t lines = static_cast<int32_t>(lineTable.size());
    line = firstVisibleLine;
    for (int32_t row = 0;; ++row) {
        const int32_t top = textRect.top + row * lineHeight;
        if (top + lineHeight > area.bottom - margin) return false;
        // A point above the first row takes that row, and one below the last takes the last row
        // shown or filled. With the text top at 2 and lines of 12, y = 20 lies past 14 and before
        // 26, so it is the second row.
        if (y < top + lineHeight || row + 1 >= visibleLines || line + 1 >= lines) return true;
        ++line;
    }
}

bool EditBoxModel::Press(int32_t x, int32_t y) {
    typedUnits.Reset();
    if (!area.Contains(x, y)) return false;
    mouseSelecting = 1;
    // ColumnAt and RowAt read the line table, so it is brought up to date before the point is
    // looked up.
    MarkDirtyAndLayout();
    if (IsMultiLine()) {
        int32_t line = 0;
        if (!RowAt(y, line)) return false;
        PutCaretOnRow(line, ColumnAt(line, x));
    } else {
        caretIndex = LineStart(0) + ColumnAt(0, x);
    }
    anchorIndex = caretIndex;
    return true;
}

bool EditBoxModel::SelectTo(int32_t x, int32_t y, bool buttonHeld) {
    if (!mouseSelecting) return false;
    if (!buttonHeld) {
        mouseSelecting = 0;  // the release came while someone else had the mouse
        return false;
    }
    // A pointer outside the box changes nothing but does not end the selecting, which goes on when
    // it returns with the button held.
    if (IsPassword() || !area.Contains(x, y)) return false;
    SelectWithMouse(x, y);
    return IsMultiLine();
}

// A drag moves the caret (the anchor stays), scrolling the box when the pointer leaves the
// text area on the side the text continues.
void EditBoxModel::SelectWithMouse(int32_t x, int32_t y) {
    UpdateLayout();
    if (IsMultiLine()) {
        const int32_t lines = static_cast<int32_t>(lineTable.size());
        // Scrolling needs the caret already on the edge row and goes one line for each call, so a
        // drag beyond the box moves on only as further mouse moves arrive.
        if (caretLine == firstVisibleLine && firstVisibleLine > 0 && y < textRect.top) {
            --firstVisibleLine;
        } else if (caretLine == firstVisibleLine + visibleLines - 1 &&
                   firstVisibleLine + visibleLines < lines && y > textRect.top + lineHeight * visibleLines) {
            ++firstVisibleLine;
        }
        firstVisibleChar = LineStart(firstVisibleLine);
        int32_t line = 0;
        if (!RowAt(y, line)) return;
        PutCaretOnRow(line, ColumnAt(line, x));
        return;
    }
    // Column and shown length are taken before the scroll below, so both describe the part now on
    // the screen.
    const int32_t shown = LineLength(0);
    const int32_t column = ColumnAt(0, x);
    if (column == 0 && firstVisibleChar > 0 && x < textRect.left) {
        firstVisibleChar = PreviousStop(firstVisibleChar);
    } else if (column == shown && firstVisibleChar + shown < TextLength() &&
               x > textRect.left + GetTextWidth(firstVisibleChar, firstVisibleChar + shown)) {
        firstVisibleChar = NextStop(firstVisibleChar);
    }
    // The column is added to the start after scrolling, so the caret moves with it. Shown from 4
    // with 6 characters, a drag past the right edge makes the start 5 and the caret 11.
    caretIndex = std::min(column + firstVisibleChar, TextLength());
    // After a scroll the column may fall on other characters than those measured, so it can land
    // inside a pair.
    if (InsidePair(caretIndex)) --caretIndex;
    MarkDirtyAndLayout();
}
