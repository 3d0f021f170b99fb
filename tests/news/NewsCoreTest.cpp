// The News library's platform-free core: filling records at code-point boundaries, the item
// order, and which feed addresses are taken.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "news/FeedAddress.h"
#include "news/NewsItems.h"
#include "news/RssItemBuilder.h"

namespace {

// A double-byte code page stand-in: ASCII one byte, anything else two, pairs four.
std::string TwoByteEncoder(std::u16string_view codePoint) {
    // Two units mean a surrogate pair. The code point must not be empty, because its first unit is
    // read below.
    if (codePoint.size() == 2) return "????";
    // The two bytes stand for any non-ASCII character; the tests look only at whether both are
    // kept or both are dropped.
    return codePoint[0] < 0x80 ? std::string(1, static_cast<char>(codePoint[0])) : std::string("\x81\x40");
}

// Takes the array by reference so that its capacity comes from the type and the length search
// stays inside the field.
template <size_t N>
std::u16string Field(const char16_t (&field)[N]) {
    return std::u16string(field, FieldLength(field, N));
}

// Checks every unit from the end of the text to the end of the array, the terminator included. A
// length equal to N leaves nothing to check and gives true.
template <class T, size_t N>
bool ZeroAfterText(const T (&field)[N], size_t length) {
    for (size_t i = length; i < N; ++i) {
        if (field[i] != 0) return false;
    }
    return true;
}

// A title keeps at most 299 units. With 298 letters before it, a surrogate pair would need units
// 299 and 300, so it is dropped whole and the length stays 298; with 297 letters it ends exactly
// at 299. Text after a NUL is not kept, so "ab\0cd" gives 2.
TEST(RssItemBuilder, CutsEachFieldAtItsLastWholeCodePoint) {
    // This code point lies beyond U+FFFF, so it takes two UTF-16 units.
    const std::u16string pair = u"\U0001F600";
    const struct {
        const char* name;
        std::u16string text;
        size_t expectedLength;
    } cases[] = {
        {"short", u"News", 4},
        {"exactly fits", std::u16string(299, u'a'), 299},
        {"400 characters", std::u16string(400, u'a'), 299},
        {"pair across the cut", std::u16string(298, u'a') + pair + u"tail", 298},
        {"pair just inside", std::u16string(297, u'a') + pair + u"tail", 299},
        {"NUL inside", std::u16string(u"ab\0cd", 5), 2},
        {"empty", u"", 0},
    };
    for (const auto& one : cases) {
        RSSITEM item;
        // Filled with a non-zero pattern first, so the zeros looked for after the text can only
        // have been written by the copy.
        std::memset(&item, 0x55, sizeof item);
        CopyUtf16Field(item.title, RSS_TITLE_UNITS, one.text);
        const std::u16string got = Field(item.title);
        EXPECT_EQ(got.size(), one.expectedLength) << one.name;
        EXPECT_EQ(got, one.text.substr(0, one.expectedLength)) << one.name;
        EXPECT_TRUE(ZeroAfterText(item.title, got.size())) << one.name;
    }
}

TEST(RssItemBuilder, LinkKeepsWholeCharactersOfTheCodePage) {
    const struct {
        const char* name;
        std::u16string link;
        std::string expected;
    } cases[] = {
        {"ASCII", u"http://127.0.0.1/a", "http://127.0.0.1/a"},
        {"over-long ASCII", u"http://" + std::u16string(600, u'a'), "http://" + std::string(504, 'a')},
        {"double-byte across the cut", std::u16string(510, u'a') + u"\u65B0b", std::string(510, 'a')},
        {"double-byte just inside", std::u16string(509, u'a') + u"\u65B0b",
         std::string(509, 'a') + "\x81\x40"},
    };
    for (const auto& one : cases) {
        RSSITEM item;
        std::memset(&item, 0x55, sizeof item);
        CopyAnsiField(item.link, RSS_LINK_BYTES, one.link, TwoByteEncoder);
        // The bounded length keeps the read inside the field even if the terminator were missing.
        EXPECT_EQ(std::string(item.link, strnlen(item.link, RSS_LINK_BYTES)), one.expected) << one.name;
        EXPECT_TRUE(ZeroAfterText(item.link, one.expected.size())) << one.name;
    }
}

// The three long texts all exceed their fields, and the limits differ, so a field filled with
// another's limit would show in its size.
TEST(RssItemBuilder, FillsAllFourFieldsWithTheirOwnLimits) {
    const RssTexts texts{std::u16string(400, u't'), u"http://a.b/", std::u16string(200, u'd'),
                         std::u16string(4000, u'c')};
    const RSSITEM item = MakeRssItem(texts, TwoByteEncoder);
    EXPECT_EQ(Field(item.title).size(), 299u);
    EXPECT_STREQ(item.link, "http://a.b/");
    EXPECT_EQ(Field(item.date).size(), 127u);
    EXPECT_EQ(Field(item.content).size(), 3071u);
}

// The mark becomes the whole title, which lets Order name each item by a single character.
RSSITEM Dated(const std::u16string& date, char16_t mark) {
    return MakeRssItem(RssTexts{std::u16string(1, mark), u"", date, u""}, TwoByteEncoder);
}

// Gives the items' marks in list order, so a whole ordering can be compared as one string.
std::u16string Order(const NewsItems& items) {
    std::u16string marks;
    for (size_t i = 0; i < items.Size(); ++i) marks += items.At(i).title[0];
    return marks;
}

// Dates behave as plain text here, compared from the left: "2007-06" is the start of "2007-06-01"
// and so the smaller, and an empty date is smaller than any other. In the third case "c" has the
// greatest date and moves to the front, while "a" and "b" keep their feed order, giving "cab".
TEST(NewsItems, GreatestDateFirstAndEqualDatesInFeedOrder) {
    const struct {
        const char* name;
        std::vector<std::pair<std::u16string, char16_t>> feed;
        std::u16string expected;
    } cases[] = {
        {"second day first", {{u"2007-06-01", u'a'}, {u"2007-06-02", u'b'}}, u"ba"},
        {"already newest first",
         {{u"2007-06-03", u'a'}, {u"2007-06-02", u'b'}, {u"2007-06-01", u'c'}},
         u"abc"},
        {"equal dates keep feed order",
         {{u"2007-06-01", u'a'}, {u"2007-06-01", u'b'}, {u"2007-06-02", u'c'}},
         u"cab"},
        {"an empty date sorts last", {{u"", u'a'}, {u"2007", u'b'}}, u"ba"},
        {"a longer date with the same start is greater", {{u"2007-06", u'a'}, {u"2007-06-01", u'b'}}, u"ba"},
    };
    for (const auto& one : cases) {
        NewsItems items;
        for (const auto& [date, mark] : one.feed) items.Insert(Dated(date, mark));
        EXPECT_EQ(Order(items), one.expected) << one.name;
    }
}

// Insert's result tells whether the item was kept. Once the list is full, a new item must be
// strictly greater than the last one to get in, so an equal date is turned away and the list stays
// at its limit.
TEST(NewsItems, HoldsAtMostItsLimitKeepingTheGreatestDates) {
    NewsItems items;
    for (size_t i = 0; i < NewsItems::MAX_ITEMS; ++i) ASSERT_TRUE(items.Insert(Dated(u"2007", u'x')));
    EXPECT_TRUE(items.Insert(Dated(u"2008", u'y'))) << "a newer item pushes out the oldest";
    EXPECT_FALSE(items.Insert(Dated(u"2006", u'z'))) << "older than every item kept";
    EXPECT_FALSE(items.Insert(Dated(u"2007", u'w'))) << "equal to the last: the earlier stays";
    ASSERT_EQ(items.Size(), NewsItems::MAX_ITEMS);
    EXPECT_EQ(Order(items), u"y" + std::u16string(NewsItems::MAX_ITEMS - 1, u'x'));
}

TEST(NewsItems, FeedListedOldestFirstKeepsItsNewest) {
    NewsItems items;
    // With 100 items too many, the dates run from 1000 to 1599. All have four digits, so their
    // order as text is also their order as numbers. Each late item pushes out the oldest, which
    // leaves 1100 to 1599.
    const size_t count = NewsItems::MAX_ITEMS + 100;
    for (size_t i = 0; i < count; ++i) {
        const std::string digits = std::to_string(1000 + i);
        items.Insert(Dated(std::u16string(digits.begin(), digits.end()), u'n'));
    }
    ASSERT_EQ(items.Size(), NewsItems::MAX_ITEMS);
    const auto date = [&](size_t index) {
        const RSSITEM& item = items.At(index);
        return std::u16string(item.date, FieldLength(item.date, RSS_DATE_UNITS));
    };
    EXPECT_EQ(date(0), u"1599");
    EXPECT_EQ(date(NewsItems::MAX_ITEMS - 1), u"1100");
}

// The host needs a dot, the scheme must be lower-case "http", and an empty port is taken. A space
// in the query is accepted, whereas control characters and 0x7F are refused wherever they stand in
// these rows.
TEST(FeedAddress, TakesPlainWebAddressesWithADottedHost) {
    const struct {
        const char* address;
        bool expected;
    } cases[] = {
        {"http://news.example", true},           {"http://127.0.0.1:8080/news/rss?v=1.0&ln=zh-tw", true},
        {"http://a.b/path/file.aspx?x=1", true}, {"http://a.b:/", true},
        {"https://news.example/rss", false},     {"http://localhost/rss", false},
        {"ftp://news.example/rss", false},       {"HTTP://news.example/", false},
        {" http://news.example/", false},        {"", false},
        // nothing can be slipped into the request line or the headers after the host
        {"http://a.b\r\nHost: evil.example", false}, {"http://a.b/rss?x=1\nX-Injected: 1", false},
        {"http://a.b/rss\r", false},                  {"http://a.b/\trss", false},
        {"http://a.b/\x01", false},                   {"http://a.b/\x7F", false},
        {"http://a.b/rss?q=a b", true},
    };
    for (const auto& one : cases) EXPECT_EQ(IsFeedAddress(one.address), one.expected) << one.address;
    EXPECT_FALSE(IsFeedAddress(nullptr));
    std::string longest = "http://a.b/" + std::string(MAX_FEED_ADDRESS - 11, 'x');
    EXPECT_TRUE(IsFeedAddress(longest.c_str()));
    longest += 'x';
    EXPECT_FALSE(IsFeedAddress(longest.c_str())) << "over-long";
}

}  // namespace
