// The 14 outfit numbers: the fields of an outfit record after its time stamp, as the web
// site's outfit lookup and the advertiser feed write them (comma-separated decimal text).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "avatar/outfit/OutfitFiles.h"

constexpr size_t OUTFIT_NUMBER_COUNT = 14;
// Backdrop A, backdrop B, colour index, item and colour of the five item places, accessory.
using OutfitNumbers = std::array<int32_t, OUTFIT_NUMBER_COUNT>;

// Reads 14 comma-separated decimal integers from the start of text: blanks may precede each
// number, which has an optional sign; a comma follows each number but the last, with nothing
// between. Text after the fourteenth number is ignored. False (out untouched) when there are
// fewer numbers or one does not fit 32 bits.
bool ParseOutfitNumbers(std::string_view text, OutfitNumbers& out);
bool ParseOutfitNumbers(std::u16string_view text, OutfitNumbers& out);

// Reads one such number at text[at]: blanks, an optional sign, decimal digits. True with `at`
// past the digits; false (value untouched) when there are no digits or the number does not
// fit 32 bits.
bool ReadOutfitNumber(std::string_view text, size_t& at, int32_t& value);

// The record the numbers describe, with the given time stamp; the colour fields and the
// colour index take the low 8 bits of their numbers.
OutfitRecord OutfitFromNumbers(const OutfitNumbers& numbers, int32_t timeStamp);
