// EditBox drawing: the frame, the shown rows of text, the selection and the caret.
#include <algorithm>

#include "framework/render/RenderOps.h"
#include "framework/text/Text.h"
#include "framework/ui/Painting.h"
#include "framework/ui/controls/EditBox.h"

namespace {

// The characters of [from, from + count) without carriage returns, which start lines and
// have no width.
std::wstring Printable(const std::u16string& text, int32_t from, int32_t count) {
    std::wstring out;
    // Both ends are clipped to the text: from 3 with a count of 10 in a text of 5 units reads
    // units 3 and 4.
    const int32_t end = std::min<int32_t>(from + count, static_cast<int32_t>(text.size()));
    for (int32_t i = std::max(from, 0); i < end; ++i)
        if (text[static_cast<size_t>(i)] != 13)
            out.push_back(static_cast<wchar_t>(text[static_cast<size_t>(i)]));
    return out;
}

}  // namespace

void EditBox::Draw() {
    if (!visible) return;
    Control::Draw();
    // The text rectangle is rebuilt at each draw, so a changed margin or font size is followed.
    // The selection is painted over the plain rows and the caret over both, so the order of the
    // three calls matters.
    SetRect(rect);
    UpdateLayout();
    DrawRows();
    DrawSelection();
    DrawCaret();
    RenderSetColour(Colour::FromArgb(0xFFFFFFFFu));
}

void EditBox::DrawRows() {
    const std::u16string& shown = ShownText();
    Rect row = textRect;
    const int32_t lines = static_cast<int32_t>(lineTable.size());
    // A row is drawn only when it fits whole. In a box from 0 to 40 with margin 2 and font size
    // 12, rows end at 14, 26 and 38, and all three are shown.
    for (int32_t line = IsMultiLine() ? firstVisibleLine : 0;
         line < lines && row.bottom <= rect.bottom - margin; ++line) {
        if (!shown.empty()) {
            text->SetText(Printable(shown, LineStart(line), LineLength(line)));
            // The row is as high as the font, so the two halves cancel and the text lands at the
            // row's top plus baselineOffset, the same height DrawSelection uses.
            text->Draw(row.left, (row.bottom - row.top) / 2 - fontSize / 2 + baselineOffset + row.top,
                       textColour);
        }
        if (!IsMultiLine()) break;
        row.top += fontSize;
        row.bottom += fontSize;
    }
}

void EditBox::DrawSelection() {
    if (!HasSelection() || textRect.bottom > rect.bottom - margin) return;
    const std::u16string& shown = ShownText();
    const int32_t from = std::min(caretIndex, anchorIndex);
    const int32_t to = std::max(caretIndex, anchorIndex);
    const int32_t lines = static_cast<int32_t>(lineTable.size());
    int32_t top = textRect.top;
    for (int32_t line = IsMultiLine() ? firstVisibleLine : 0;
         line < lines && top + fontSize <= rect.bottom - margin; ++line, top += fontSize) {
        const int32_t start = LineStart(line);
        const int32_t end = start + LineLength(line);
        // The selection is cut to this line. For a selection from 3 to 12, a line from 5 to 10 is
        // filled whole, a line from 0 to 5 only from 3, and a line from 12 on gives a == b and is
        // skipped.
        const int32_t a = std::max(from, start);
        const int32_t b = std::min(to, end);
        if (a < b) {
            const int32_t x0 = textRect.left + GetTextWidth(start, a);
            const int32_t x1 = textRect.left + GetTextWidth(start, b);
            RenderSetColour(OpaqueColour(textColour));
            RenderFillRect(Rect{x0, top, x1, top + fontSize});
            text->SetText(Printable(shown, a, b - a));
            text->Draw(x0, baselineOffset + top, InvertedColour(textColour));
        }
        if (!IsMultiLine()) break;
    }
}

void EditBox::DrawCaret() {
    if (!focused || !caretOn || textRect.bottom > rect.bottom - margin) return;
    const int32_t line = IsMultiLine() ? caretLine : 0;
    // A single line starts at the first shown character, so x is the width from there to the
    // caret: shown from 4 with the caret at 7, it adds widths 4, 5 and 6.
    const int32_t x = textRect.left + GetTextWidth(LineStart(line), caretIndex);
    const int32_t dy = (IsMultiLine() ? caretLine - firstVisibleLine : 0) * fontSize;
    RenderSetColour(caretColour);
    RenderLine(x, textRect.top + dy, x, textRect.bottom + dy);
}
