// The 14 outfit numbers.
#include "player/outfit/OutfitNumbers.h"

#include <string>

namespace {

// Turns comma-separated decimal text into an OutfitNumbers array, and that array into an
// OutfitRecord. One template parser serves the 8-bit and the 16-bit text: ParseNumbers walks along
// it with a position that ReadNumber moves past blanks, sign and digits. A caller's array or value
// is written only after a complete success, so a failed parse leaves the old numbers in place.
template <typename Char>
bool IsBlank(Char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

template <typename Char>
bool ReadNumber(std::basic_string_view<Char> text, size_t& at, int32_t& value) {
    while (at < text.size() && IsBlank(text[at])) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    const size_t first = at;
    int64_t magnitude = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        magnitude = magnitude * 10 + (text[at] - '0');
        // The limit is one above INT32_MAX so that -2147483648 passes; the check after the loop
        // refuses the same digits without a minus. Stopping here also keeps magnitude from
        // overflowing on a long run of digits.
        if (magnitude > static_cast<int64_t>(INT32_MAX) + 1) return false;
        ++at;
    }
    if (at == first) return false;
    const int64_t signedValue = negative ? -magnitude : magnitude;
    if (signedValue > INT32_MAX) return false;
    value = static_cast<int32_t>(signedValue);
    return true;
}

template <typename Char>
bool ParseNumbers(std::basic_string_view<Char> text, OutfitNumbers& out) {
    OutfitNumbers numbers{};
    size_t at = 0;
    for (size_t i = 0; i < OUTFIT_NUMBER_COUNT; ++i) {
        if (i > 0) {
            // Blanks are skipped only in front of a number, so "1, 2" goes on while "1 ,2" fails
            // here.
            if (at >= text.size() || text[at] != ',') return false;
            ++at;
        }
        if (!ReadNumber(text, at, numbers[i])) return false;
    }
    out = numbers;
    return true;
}

uint8_t Low8(int32_t value) {
    return static_cast<uint8_t>(static_cast<uint32_t>(value) & 0xFF);
}

}  // namespace

bool ParseOutfitNumbers(std::string_view text, OutfitNumbers& out) {
    return ParseNumbers(text, out);
}

bool ParseOutfitNumbers(std::u16string_view text, OutfitNumbers& out) {
    return ParseNumbers(text, out);
}

bool ReadOutfitNumber(std::string_view text, size_t& at, int32_t& value) {
    // ReadNumber moves its position even when it fails, so it works on a copy and the caller's at
    // stays put.
    size_t next = at;
    int32_t read = 0;
    if (!ReadNumber(text, next, read)) return false;
    at = next;
    value = read;
    return true;
}

OutfitRecord OutfitFromNumbers(const OutfitNumbers& n, int32_t timeStamp) {
    OutfitRecord record;
    record.timeStamp = timeStamp;
    record.backdropA = n[0];
    record.backdropB = n[1];
    // The low byte is reread as signed: 255 becomes -1, which DressActor does not apply, and 300
    // becomes 44.
    record.colourIndex = static_cast<int8_t>(Low8(n[2]));
    record.item0 = n[3];
    record.colour0 = Low8(n[4]);
    record.item1 = n[5];
    record.colour1 = Low8(n[6]);
    record.item2 = n[7];
    record.colour2 = Low8(n[8]);
    record.item3 = n[9];
    record.colour3 = Low8(n[10]);
    record.item4 = n[11];
    record.colour4 = Low8(n[12]);
    record.accessory = n[13];
    return record;
}
