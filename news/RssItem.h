// RSSITEM: one feed item as the News library hands it out, a fixed 7512-byte record. Every
// text is NUL-terminated and the rest of its field is zero; UTF-16 fields are char16_t here,
// which is wchar_t's layout on Windows.
#pragma once

#include <cstddef>

constexpr size_t RSS_TITLE_UNITS = 300;
constexpr size_t RSS_LINK_BYTES = 512;
constexpr size_t RSS_CONTENT_UNITS = 3072;
constexpr size_t RSS_DATE_UNITS = 128;

struct RSSITEM {
    char16_t title[RSS_TITLE_UNITS];      // text of the item's "title"
    char link[RSS_LINK_BYTES];            // text of "link", in the system's ANSI code page
    char16_t content[RSS_CONTENT_UNITS];  // text of "content:encoded" (HTML)
    char16_t date[RSS_DATE_UNITS];        // text of "dc:date"
};

static_assert(sizeof(RSSITEM) == 7512, "RSSITEM is a fixed record shared with the updater");
static_assert(offsetof(RSSITEM, title) == 0, "RSSITEM layout");
static_assert(offsetof(RSSITEM, link) == 600, "RSSITEM layout");
static_assert(offsetof(RSSITEM, content) == 1112, "RSSITEM layout");
static_assert(offsetof(RSSITEM, date) == 7256, "RSSITEM layout");
