// An edit-box model measured without a font, for the host tests and the fuzzer: "i" is 2
// pixels wide, "W" 10, a star 5, each half of a surrogate pair 4 and every other character 6;
// with a clipboard that holds text or nothing, and a check of the model's invariants.
#pragma once

#include <string>

#include "framework/ui/controls/EditBoxModel.h"

namespace edittest {

class FixedWidthEditBox : public EditBoxModel {
public:
    // A box 100 x 22 at (0, 0) with 12-pixel rows: a first row 90 wide, one row shown.
    explicit FixedWidthEditBox(int32_t mode = EDIT_SINGLE_LINE, Rect box = Rect{0, 0, 100, 22}) {
        lineHeight = 12;
        Place(box);
        SetMode(mode);
    }
    static int32_t WidthOf(char16_t c) {
        if (c == u'*') return 5;
        if (c == u'i') return 2;
        if (c == u'W') return 10;
        if (c >= 0xD800 && c <= 0xDFFF) return 4;
        return 6;
    }

protected:
    int32_t MeasureUnit(char16_t c) override { return WidthOf(c); }
};

class TestClipboard : public EditClipboard {
public:
    bool ReadText(std::u16string& out) override {
        if (!holdsText) return false;
        out = text;
        return true;
    }
    void WriteText(std::u16string_view written) override {
        text = std::u16string(written);
        holdsText = true;
    }
    std::u16string text;
    bool holdsText = false;
};

inline bool IsHigh(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
inline bool IsLow(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// What must hold after every operation: an empty string, or the first broken rule.
inline std::string BrokenInvariant(FixedWidthEditBox& box) {
    const std::u16string& text = box.editText;
    const int32_t length = box.TextLength();
    if (box.charWidths.size() != text.size()) return "a width for every character";
    for (size_t i = 0; i < text.size(); ++i) {
        const int32_t want = box.IsPassword() ? 5 : text[i] == 13 ? 0 : FixedWidthEditBox::WidthOf(text[i]);
        if (box.charWidths[i] != want) return "the width of character " + std::to_string(i);
    }
    if (box.IsPassword() ? box.maskedText != std::u16string(text.size(), u'*') : !box.maskedText.empty())
        return "one star for every character of a password, none otherwise";
    if (length > box.Limit() || box.Limit() > EDIT_TEXT_LIMIT) return "the text within the limit";
    if (box.editMode == EDIT_DIGITS)
        for (char16_t c : text)
            if (c < u'0' || c > u'9') return "digits only";
    const auto insidePair = [&](int32_t i) {
        return i > 0 && i < length && IsHigh(text[static_cast<size_t>(i - 1)]) &&
               IsLow(text[static_cast<size_t>(i)]);
    };
    if (box.caretIndex < 0 || box.caretIndex > length) return "the caret in the text";
    if (box.anchorIndex < 0 || box.anchorIndex > length) return "the anchor in the text";
    if (insidePair(box.caretIndex) || insidePair(box.anchorIndex)) return "caret and anchor beside a pair";
    box.UpdateLayout();
    if (box.lineTable.empty()) return "a line table";
    int32_t next = box.IsMultiLine() ? 0 : box.firstVisibleChar;
    for (const auto& line : box.lineTable) {
        if (line.first != next || line.second < 0) return "lines one after another";
        if (insidePair(line.first) || insidePair(line.first + line.second))
            return "no line ends inside a pair";
        if (line.second > EDIT_LINE_MAX) return "no line longer than 250";
        next = line.first + line.second;
    }
    if (next > length) return "lines within the text";
    if (box.IsMultiLine()) {
        if (next != length) return "the lines cover the text";
        const int32_t lines = static_cast<int32_t>(box.lineTable.size());
        if (box.caretLine < 0 || box.caretLine >= lines) return "the caret line is a line";
        const int32_t start = box.LineStart(box.caretLine);
        if (box.caretIndex < start || box.caretIndex > start + box.LineLength(box.caretLine))
            return "the caret on its line";
        if (box.firstVisibleLine < 0 || box.firstVisibleLine >= lines)
            return "the first shown line is a line";
    } else if (box.firstVisibleChar > box.caretIndex) {
        return "the caret in the shown part";
    }
    return std::string();
}

}  // namespace edittest
