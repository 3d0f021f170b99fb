// The record builder: cuts at code-point boundaries, converts the link one code point at a time.
#include "news/RssItemBuilder.h"

#include <algorithm>
#include <cstring>

#include "framework/strings/Utf16Units.h"

void CopyUtf16Field(char16_t* field, size_t capacity, std::u16string_view text) {
    std::fill(field, field + capacity, u'\0');
    if (capacity == 0) return;
    // A NUL inside the text would end the field there anyway.
    text = text.substr(0, std::min(text.find(u'\0'), text.size()));
    const size_t length = PairSafeCut(text, capacity - 1);
    std::copy(text.begin(), text.begin() + length, field);
}

void CopyAnsiField(char* field, size_t capacity, std::u16string_view text, const AnsiEncoder& encode) {
    std::memset(field, 0, capacity);
    if (capacity == 0) return;
    size_t used = 0;
    for (size_t i = 0; i < text.size() && text[i] != u'\0';) {
        const size_t units = CharacterUnits(text, i);
        const std::string bytes = encode(text.substr(i, units));
        if (bytes.empty() || used + bytes.size() > capacity - 1 || bytes.find('\0') != std::string::npos)
            break;
        std::memcpy(field + used, bytes.data(), bytes.size());
        used += bytes.size();
        i += units;
    }
}

RSSITEM MakeRssItem(const RssTexts& texts, const AnsiEncoder& encode) {
    RSSITEM item;
    CopyUtf16Field(item.title, RSS_TITLE_UNITS, texts.title);
    CopyAnsiField(item.link, RSS_LINK_BYTES, texts.link, encode);
    CopyUtf16Field(item.content, RSS_CONTENT_UNITS, texts.content);
    CopyUtf16Field(item.date, RSS_DATE_UNITS, texts.date);
    return item;
}

size_t FieldLength(const char16_t* field, size_t capacity) {
    size_t length = 0;
    while (length < capacity && field[length] != u'\0') ++length;
    return length;
}
