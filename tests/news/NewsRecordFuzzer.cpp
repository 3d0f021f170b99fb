// Any bytes as the four texts of a feed item and as a feed address: every field ends in a NUL
// within its size, is zero after it, holds a leading part of its text that ends on a whole code
// point and is as long as the field allows; items stay in date order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "news/FeedAddress.h"
#include "news/NewsItems.h"
#include "news/RssItemBuilder.h"

namespace {

std::string Encoder(std::u16string_view codePoint) {
    if (codePoint.size() == 2) return "\xF0\x9F\x98\x80";
    return codePoint[0] < 0x80 ? std::string(1, static_cast<char>(codePoint[0] ? codePoint[0] : '?'))
                               : std::string("\x81\x40");
}

bool High(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool Low(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

void CheckUtf16(const char16_t* field, size_t capacity, const std::u16string& text) {
    const size_t length = FieldLength(field, capacity);
    if (length >= capacity) abort();
    for (size_t i = length; i < capacity; ++i) {
        if (field[i] != 0) abort();
    }
    const std::u16string whole = text.substr(0, std::min(text.find(u'\0'), text.size()));
    if (whole.compare(0, length, field, length) != 0) abort();
    if (length < whole.size()) {
        // Cut: either the field is full, or one more unit would have split a pair.
        const bool full = length == capacity - 1;
        const bool pairKept = length == capacity - 2 && High(whole[length]) && Low(whole[length + 1]);
        if (!full && !pairKept) abort();
        if (length > 0 && High(field[length - 1]) && Low(whole[length])) abort();
    }
}

std::u16string Take(const uint8_t*& data, size_t& size) {
    size_t units = size >= 2 ? (data[0] | (data[1] << 8)) % 4096 : 0;
    if (size >= 2) {
        data += 2;
        size -= 2;
    }
    units = std::min(units, size / 2);
    std::u16string text(units, u'\0');
    if (units) std::memcpy(&text[0], data, units * 2);
    data += units * 2;
    size -= units * 2;
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string address(reinterpret_cast<const char*>(data), size);
    IsFeedAddress(address.c_str());

    NewsItems items;
    for (int round = 0; round < 3 && size > 0; ++round) {
        RssTexts texts;
        texts.title = Take(data, size);
        texts.link = Take(data, size);
        texts.date = Take(data, size);
        texts.content = Take(data, size);
        const RSSITEM item = MakeRssItem(texts, Encoder);
        CheckUtf16(item.title, RSS_TITLE_UNITS, texts.title);
        CheckUtf16(item.content, RSS_CONTENT_UNITS, texts.content);
        CheckUtf16(item.date, RSS_DATE_UNITS, texts.date);
        const size_t linkLength = strnlen(item.link, RSS_LINK_BYTES);
        if (linkLength >= RSS_LINK_BYTES) abort();
        for (size_t i = linkLength; i < RSS_LINK_BYTES; ++i) {
            if (item.link[i] != 0) abort();
        }
        items.Insert(item);
    }
    for (size_t i = 1; i < items.Size(); ++i) {
        if (DateLess(items.At(i - 1).date, items.At(i).date)) abort();
    }
    return 0;
}
