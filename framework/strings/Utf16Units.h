// UTF-16 code units: surrogate halves, where a text can be cut so that no surrogate pair is
// split (a character outside the BMP, such as an emoji, is two units), and halves that arrive
// one at a time paired again.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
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

// The same cut, never ending in a first half: one less where the last unit kept is a high
// surrogate, whether its second half follows or it stands alone. A text no longer than
// `units` is kept whole.
constexpr size_t CutBeforeFirstHalf(std::u16string_view text, size_t units) {
    const size_t at = std::min(units, text.size());
    return at > 0 && at < text.size() && IsHighSurrogate(text[at - 1]) ? at - 1 : at;
}

// The units of the character that starts at text[at]: two for a whole pair, else one (a lone
// half is a character of its own).
constexpr size_t CharacterUnits(std::u16string_view text, size_t at) {
    return SplitsPair(text, at + 1) ? 2 : 1;
}

// Units that arrive one at a time, as typed characters do (a character beyond the BMP comes as
// its two halves). A first half waits for the second, so that the pair is taken as one; a half
// without its partner is dropped, so that no text is ever given one.
class TypedUnits {
public:
    // What a unit leaves to take: the unit, the whole pair it completes, or nothing (a first
    // half waiting; a second half without its first).
    std::u16string Take(char16_t unit) {
        const char16_t first = waiting;
        waiting = 0;
        if (IsHighSurrogate(unit)) {
            waiting = unit;
            return {};
        }
        if (IsLowSurrogate(unit)) return first ? std::u16string{first, unit} : std::u16string();
        return std::u16string(1, unit);
    }
    // Drops a waiting first half: something other than a character came.
    void Reset() { waiting = 0; }

private:
    char16_t waiting = 0;
};
