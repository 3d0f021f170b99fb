// Texts cut to a width.
#include "editor/panels/TextFitting.h"

namespace {

bool IsLineBreak(char16_t c) {
    return c == u'\r' || c == u'\n';
}
bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}
bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

// The start of the last character that is not a line break, or npos.
size_t LastRemovable(const std::u16string& text) {
    for (size_t i = text.size(); i-- > 0;) {
        if (IsLineBreak(text[i])) continue;
        if (IsLowSurrogate(text[i]) && i > 0 && IsHighSurrogate(text[i - 1])) return i - 1;
        return i;
    }
    return std::u16string::npos;
}

}  // namespace

std::u16string CutToWidth(std::u16string text, int32_t maxWidth, const TextMeasure& measure) {
    while (measure(text) > maxWidth) {
        const size_t at = LastRemovable(text);
        if (at == std::u16string::npos) break;
        const size_t length = IsHighSurrogate(text[at]) && at + 1 < text.size() ? 2 : 1;
        text.erase(at, length);
    }
    return text;
}

std::u16string CutWithEllipsis(const std::u16string& text, int32_t maxWidth, const TextMeasure& measure) {
    if (measure(text) <= maxWidth) return text;
    std::u16string kept = text;
    while (!kept.empty()) {
        size_t length = 1;
        if (kept.size() >= 2 && IsLowSurrogate(kept.back()) && IsHighSurrogate(kept[kept.size() - 2]))
            length = 2;
        kept.erase(kept.size() - length);
        if (measure(kept + u"\u2026") <= maxWidth) break;
    }
    // No blank before the ellipsis.
    while (!kept.empty() && kept.back() == u' ') kept.pop_back();
    return kept + u"\u2026";
}

std::u16string CutToUnits(const std::u16string& text, size_t units) {
    if (text.size() <= units) return text;
    size_t keep = units;
    if (keep > 0 && IsHighSurrogate(text[keep - 1])) --keep;
    return text.substr(0, keep);
}
