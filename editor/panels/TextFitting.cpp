// Texts cut to a width.
#include "editor/panels/TextFitting.h"

#include "framework/strings/Utf16Units.h"

namespace {

bool IsLineBreak(char16_t c) {
    return c == u'\r' || c == u'\n';
}

// The start of the last character that is not a line break (a pair's first unit), or npos.
size_t LastRemovable(const std::u16string& text) {
    for (size_t i = text.size(); i-- > 0;) {
        if (IsLineBreak(text[i])) continue;
        return SplitsPair(text, i) ? i - 1 : i;
    }
    return std::u16string::npos;
}

}  // namespace

std::u16string CutToWidth(std::u16string text, int32_t maxWidth, const TextMeasure& measure) {
    while (measure(text) > maxWidth) {
        const size_t at = LastRemovable(text);
        if (at == std::u16string::npos) break;
        text.erase(at, CharacterUnits(text, at));  // a lone half goes alone
    }
    return text;
}

std::u16string CutWithEllipsis(const std::u16string& text, int32_t maxWidth, const TextMeasure& measure) {
    if (measure(text) <= maxWidth) return text;
    std::u16string kept = text;
    while (!kept.empty()) {
        kept.erase(PairSafeCut(kept, kept.size() - 1));
        if (measure(kept + u"\u2026") <= maxWidth) break;
    }
    // No blank before the ellipsis.
    while (!kept.empty() && kept.back() == u' ') kept.pop_back();
    return kept + u"\u2026";
}

std::u16string CutToUnits(const std::u16string& text, size_t units) {
    return text.substr(0, CutBeforeFirstHalf(text, units));
}
