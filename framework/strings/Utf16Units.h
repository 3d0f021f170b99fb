// UTF-16 code units: surrogate halves, and where a text can be cut so that no surrogate pair
// is split (a character outside the BMP, such as an emoji, is two units).
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

constexpr bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
constexpr bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Whether a cut before text[at] falls between the two halves of a surrogate pair.
constexpr bool SplitsPair(std::u16string_view text, size_t at) {
    return at > 0 && at < text.size() && IsHighSurrogate(text[at - 1]) && IsLowSurrogate(text[at]);
}

// How many units of text a cut after `units` of them keeps: at most `units`, one less where
// the cut would fall inside a pair (the pair then goes whole to the part after the cut).
constexpr size_t PairSafeCut(std::u16string_view text, size_t units) {
    const size_t at = std::min(units, text.size());
    return SplitsPair(text, at) ? at - 1 : at;
}
