// The local news page: fixed head and style, then two tables per feed item. The item's title and
// date are escaped, its link kept only when it is a web address, its content sanitised, and a
// mark-of-the-web comment on a line of its own puts the page in the Internet zone although it
// is a local file.
#pragma once

#include <string>
#include <vector>

#include "news/RssItem.h"

struct NewsPageItem {
    std::u16string title;
    std::u16string link;
    std::u16string date;
    std::u16string content;
};

// The text fields of a record, each up to its NUL; the link is given already converted from
// the ANSI code page.
NewsPageItem NewsPageItemFromRecord(const RSSITEM& item, std::u16string link);

// The page text, without byte-order mark or terminating NUL; the page's own fragments hold one
// line break, the one that ends the mark.
std::u16string BuildNewsPage(const std::vector<NewsPageItem>& items);

// The bytes of news.html: FF FE, then the text in UTF-16 little-endian.
std::string NewsPageBytes(const std::u16string& page);

extern const char16_t MARK_OF_THE_WEB[];
