// Filling an RSSITEM from the texts of one feed item. A text longer than its field keeps the
// most leading code points that fit before the terminating NUL, so a field never ends in half
// of a surrogate pair or half of a double-byte character.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "news/RssItem.h"

// The texts of one item as the feed holds them.
struct RssTexts {
    std::u16string title;
    std::u16string link;
    std::u16string date;
    std::u16string content;
};

// Turns one code point (one UTF-16 unit, or a surrogate pair) into the bytes of the ANSI code
// page; never returns an empty text for a non-empty input.
using AnsiEncoder = std::function<std::string(std::u16string_view codePoint)>;

// Copies text into a field of capacity units (capacity >= 1), zero-filling the rest.
void CopyUtf16Field(char16_t* field, size_t capacity, std::u16string_view text);
// Copies text, converted code point by code point, into a byte field of capacity bytes.
void CopyAnsiField(char* field, size_t capacity, std::u16string_view text, const AnsiEncoder& encode);

// A zeroed record filled with the four texts.
RSSITEM MakeRssItem(const RssTexts& texts, const AnsiEncoder& encode);

// The length of a NUL-terminated UTF-16 field, never more than its capacity.
size_t FieldLength(const char16_t* field, size_t capacity);
