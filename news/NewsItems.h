// The library's item list: owned records kept from the greatest date text to the smallest, in a
// plain comparison of UTF-16 units, so ISO 8601 dates run newest first. Among equal dates the
// record added first stays first. The list holds at most MAX_ITEMS records: the first MAX_ITEMS
// of that order over every record added, so a feed listed oldest first keeps its newest.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "news/RssItem.h"

class NewsItems {
public:
    static constexpr size_t MAX_ITEMS = 500;

    // Inserts a copy before the first record whose date is smaller, dropping the last record when
    // the list was full; false (nothing changed) when the list is full and the copy would be last.
    bool Insert(const RSSITEM& item);
    void Clear() { items_.clear(); }
    size_t Size() const { return items_.size(); }
    const RSSITEM& At(size_t index) const { return *items_[index]; }
    void Swap(NewsItems& other) { items_.swap(other.items_); }

private:
    std::vector<std::unique_ptr<RSSITEM>> items_;
};

// Whether date a is smaller than date b in a plain comparison of their UTF-16 units up to the NUL.
bool DateLess(const char16_t (&a)[RSS_DATE_UNITS], const char16_t (&b)[RSS_DATE_UNITS]);
