// The sorted item list.
#include "news/NewsItems.h"

#include <algorithm>

// Keeps the records sorted by date text, greatest first. Insert puts a copy before the first held
// record that DateLess finds smaller; equal dates are passed over, so the earlier record stays
// ahead.
bool DateLess(const char16_t (&a)[RSS_DATE_UNITS], const char16_t (&b)[RSS_DATE_UNITS]) {
    for (size_t i = 0; i < RSS_DATE_UNITS; ++i) {
        if (a[i] != b[i]) return a[i] < b[i];
        if (a[i] == u'\0') return false;
    }
    return false;
}

bool NewsItems::Insert(const RSSITEM& item) {
    const auto before = std::find_if(items_.begin(), items_.end(), [&](const std::unique_ptr<RSSITEM>& held) {
        return DateLess(held->date, item.date);
    });
    // Full: the item would come last, so it is the one beyond the limit; otherwise the last goes.
    if (items_.size() >= MAX_ITEMS && before == items_.end()) return false;
    items_.insert(before, std::make_unique<RSSITEM>(item));
    if (items_.size() > MAX_ITEMS) items_.pop_back();
    return true;
}
