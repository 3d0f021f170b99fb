// Cutting a text from its end until it fits a width, for the panel's rows and cells, or a
// count of code units, for its fixed rooms.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

using TextMeasure = std::function<int32_t(const std::u16string&)>;

// Removes the last character that is not a line break (a surrogate pair as one), again and
// again, while the text is wider than maxWidth; stops when only line breaks are left.
std::u16string CutToWidth(std::u16string text, int32_t maxWidth, const TextMeasure& measure);

// The text when it fits; else its longest start that fits with an ellipsis after it (the
// ellipsis alone when nothing else does).
std::u16string CutWithEllipsis(const std::u16string& text, int32_t maxWidth, const TextMeasure& measure);

// The longest start of `text` of at most `units` code units that does not end in the first
// half of a surrogate pair.
std::u16string CutToUnits(const std::u16string& text, size_t units);
