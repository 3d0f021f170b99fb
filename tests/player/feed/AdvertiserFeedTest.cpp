// The advertiser records built from the feed's elements, keyword splitting, the current
// advertiser and the check of advertisers' addresses.
#include <gtest/gtest.h>

#include "player/feed/AdvertiserFeed.h"
#include "player/feed/FeedRecords.h"
#include "player/feed/WebAddress.h"

namespace {

// Drops the upper half of each character, so it suits plain ASCII. It serves for ids and failure
// messages, where a character beyond that does no harm to the check.
std::string Narrow(const std::u16string& text) {
    return std::string(text.begin(), text.end());
}

// An element with every child; the overrides replace children by name (nullopt: missing).
FeedAdvertiserElement Element(
    const std::u16string& id,
    std::vector<std::pair<std::u16string, std::optional<std::u16string>>> overrides = {}) {
    FeedAdvertiserElement element;
    // The values must stand in the order of FEED_CHILD_NAMES, because they are copied by index
    // while overrides are matched by name. An override whose name is not in that list is silently
    // ignored, so a misspelt one leaves the default in place.
    const std::u16string values[FEED_CHILD_COUNT] = {id,
                                                     u"Name " + id,
                                                     u"en",
                                                     u"1,1,4,8,255,19,255,0,255,10,255,13,255,4",
                                                     u"1355",
                                                     u"1356",
                                                     u"Hello from " + id,
                                                     u"http://127.0.0.1/ad/" + id,
                                                     u"tea,coffee"};
    for (size_t i = 0; i < FEED_CHILD_COUNT; ++i) element.children[i] = values[i];
    for (const auto& [name, value] : overrides) {
        for (size_t i = 0; i < FEED_CHILD_COUNT; ++i) {
            if (name == FEED_CHILD_NAMES[i]) element.children[i] = value;
        }
    }
    return element;
}

std::vector<std::string> Ids(const std::vector<AdvertiserRecord>& records) {
    std::vector<std::string> ids;
    for (const AdvertiserRecord& r : records) ids.push_back(Narrow(r.id));
    return ids;
}

TEST(FeedRecords, RecordsTakeEveryChild) {
    FeedContent content;
    content.hasServerInfo = true;
    // The action " 42x" yields 42, as leading blanks and trailing text are passed over.
    content.advertisers = {Element(u"7", {{u"action", u" 42x"}, {u"key_action", u"none"}})};
    std::vector<AdvertiserRecord> records;
    ASSERT_EQ(BuildAdvertiserRecords(content, records), FeedBuild::COMPLETE);
    ASSERT_EQ(records.size(), 1u);
    const AdvertiserRecord& r = records[0];
    EXPECT_EQ(r.id, u"7");
    EXPECT_EQ(r.name, u"Name 7");
    EXPECT_EQ(r.language, u"en");
    EXPECT_EQ(r.message, u"Hello from 7");
    EXPECT_EQ(r.url, u"http://127.0.0.1/ad/7");
    EXPECT_EQ(r.action, 42);
    EXPECT_EQ(r.keyAction, 0) << "text that is not a number";
    // The body is a list of fourteen numbers, so index 3 is the fourth, 8, and index 13 is the
    // last, 4.
    EXPECT_EQ(r.body[3], 8);
    EXPECT_EQ(r.body[13], 4);
    EXPECT_EQ(r.keys, (std::vector<std::u16string>{u"tea", u"coffee"}));
}

TEST(FeedRecords, DroppedAdvertisersMissingChildrenAndNoServerInfo) {
    // The two kinds of fault differ in reach. An unreadable body costs just that advertiser and
    // the build is still complete, whereas a missing child ends the build and keeps the records
    // made before it.
    struct Case {
        const char* name;
        bool hasServerInfo;
        std::vector<FeedAdvertiserElement> elements;
        FeedBuild build;
        std::vector<std::string> ids;
    } cases[] = {
        {"a body of three numbers is skipped",
         true,
         {Element(u"1"), Element(u"2", {{u"body", u"1,2,3"}}), Element(u"3")},
         FeedBuild::COMPLETE,
         {"1", "3"}},
        {"a body with a number beyond 32 bits is skipped",
         true,
         {Element(u"1", {{u"body", u"1,1,4,8,255,19,255,0,255,10,255,13,255,4294967296"}}), Element(u"2")},
         FeedBuild::COMPLETE,
         {"2"}},
        {"a missing child ends the feed there",
         true,
         {Element(u"1"), Element(u"2", {{u"keys", std::nullopt}}), Element(u"3")},
         FeedBuild::STOPPED,
         {"1"}},
        {"a missing first child keeps nothing",
         true,
         {Element(u"1", {{u"id", std::nullopt}})},
         FeedBuild::STOPPED,
         {}},
        {"no advertisers", true, {}, FeedBuild::COMPLETE, {}},
        {"no serverinfo", false, {Element(u"1")}, FeedBuild::NO_SERVER_INFO, {"old"}},
    };
    for (const Case& c : cases) {
        FeedContent content;
        content.hasServerInfo = c.hasServerInfo;
        content.advertisers = c.elements;
        // The list starts with an old record to tell replacing from leaving alone: without server
        // info "old" survives, while a feed with no advertisers empties the list.
        std::vector<AdvertiserRecord> records(1);
        records[0].id = u"old";
        EXPECT_EQ(BuildAdvertiserRecords(content, records), c.build) << c.name;
        EXPECT_EQ(Ids(records), c.ids) << c.name;
    }
}

TEST(FeedRecords, OnlyWebAddressesAreKept) {
    // A refused address doesn't cost the advertiser its record; the record is kept with an empty
    // url. The scheme may be in either case, but something must follow it, and blanks, quotes and
    // control characters are refused anywhere.
    struct Case {
        const char16_t* url;
        bool kept;
    } cases[] = {
        {u"http://127.0.0.1/ad", true},
        {u"HTTPS://example.test/a?b=c&d=%20", true},
        {u"javascript:alert(1)", false},
        {u"file:///C:/Windows/notepad.exe", false},
        {u"http://", false},
        {u"http://a b", false},
        {u"http://a\"b", false},
        {u"http://a\u0085b", false},
        {u"\"http://a\" -extra", false},
        {u" http://a", false},
        {u"", false},
    };
    for (const Case& c : cases) {
        FeedContent content;
        content.hasServerInfo = true;
        content.advertisers = {Element(u"1", {{u"url", std::u16string(c.url)}})};
        std::vector<AdvertiserRecord> records;
        BuildAdvertiserRecords(content, records);
        ASSERT_EQ(records.size(), 1u) << Narrow(c.url);
        EXPECT_EQ(records[0].url, c.kept ? std::u16string(c.url) : std::u16string()) << Narrow(c.url);
    }
    // The text is seven characters longer than WEB_ADDRESS_MAX, since the scheme is added to a run
    // of that length.
    EXPECT_FALSE(IsWebAddress(u"http://" + std::u16string(WEB_ADDRESS_MAX, u'a'))) << "too long";
    // The quotes are put around the address as it is. A quote inside an address would end the
    // argument early, which is why the cases above refuse one.
    EXPECT_EQ(QuotedArgument(u"http://a/b"), u"\"http://a/b\"");
}

TEST(AdvertiserKeys, SplitAtCommasThatAreNotFirst) {
    // A comma at the start of a piece belongs to that piece. In "a,,b" the first comma ends "a",
    // the second opens the next piece, and the result is "a" and ",b". A comma at the very end
    // adds no empty piece, and blanks are kept.
    struct Case {
        const char16_t* keys;
        std::vector<std::u16string> split;
    } cases[] = {
        {u"a,b,c", {u"a", u"b", u"c"}}, {u"a,,b", {u"a", u",b"}}, {u",x", {u",x"}},
        {u"a,b,", {u"a", u"b"}},        {u"tea", {u"tea"}},       {u"", {}},
        {u"a, b", {u"a", u" b"}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitKeys(c.keys), c.split) << Narrow(c.keys);
}

TEST(CurrentAdvertiser, FirstOfTheLanguageSharingAWornItem) {
    AdvertiserRecord other;  // shares nothing
    other.id = u"1";
    other.language = u"en";
    // The numbers 50 to 55 at the odd places from 3 to 13 match nothing the user wears. The
    // leading 1, 1, 4 do equal the user's item 0 and accessory, so this record also shows that
    // those places are not compared as items.
    other.body = {1, 1, 4, 50, 0, 51, 0, 52, 0, 53, 0, 54, 0, 55};
    AdvertiserRecord french = other;  // shares the jacket, but in another language
    french.id = u"2";
    french.language = u"fr";
    french.body[7] = 8;
    AdvertiserRecord byJacket = other;
    byJacket.id = u"3";
    byJacket.body[7] = 8;
    AdvertiserRecord byAccessory = other;
    byAccessory.id = u"4";
    byAccessory.body[13] = 4;
    AdvertiserRecord byEmptyPlace = other;  // item 0 where the user has none
    byEmptyPlace.id = u"5";
    byEmptyPlace.body[11] = 0;
    AdvertiserRecord byColour = other;  // the user's colour number at an item place
    byColour.id = u"6";
    byColour.body[3] = 2;

    // Item 2 is the jacket that body place 7 is compared with, and the accessory goes with place
    // 13. Item 4 is 0, meaning nothing worn, so a 0 at place 11 must not count as shared. Colour 2
    // must not match an item number either.
    OutfitRecord own;
    own.item0 = 1;
    own.colour0 = 2;
    own.item2 = 8;
    own.item4 = 0;
    own.accessory = 4;

    struct Case {
        const char* name;
        std::vector<AdvertiserRecord> feed;
        const char16_t* language;
        // In the first case, the plain record shares nothing and the French one fails on language,
        // so the accessory match with id 4 wins over the jacket match after it. Feed order
        // decides, not the kind of item.
        const char* current;  // null: none
    } cases[] = {
        {"two matching: the earlier one", {other, french, byAccessory, byJacket}, u"en", "4"},
        {"language compared exactly", {french, byJacket}, u"EN", nullptr},
        {"the other language", {french, byJacket}, u"fr", "2"},
        {"an empty place does not match", {byEmptyPlace, byColour}, u"en", nullptr},
        {"nothing shared", {other}, u"en", nullptr},
        {"no language reported yet", {byJacket}, u"", nullptr},
        {"no advertisers", {}, u"en", nullptr},
    };
    for (const Case& c : cases) {
        AdvertiserRecord found;
        const bool current = FindCurrentAdvertiser(c.feed, &own, c.language, &found);
        EXPECT_EQ(current, c.current != nullptr) << c.name;
        if (c.current && current) {
            EXPECT_EQ(Narrow(found.id), c.current) << c.name;
        }
        // The copy is optional: with a null target the answer must be the same as with one.
        EXPECT_EQ(FindCurrentAdvertiser(c.feed, &own, c.language, nullptr), current) << c.name << ", no copy";
    }
    // The record would match the outfit above, so the missing outfit alone makes this false.
    EXPECT_FALSE(FindCurrentAdvertiser({byJacket}, nullptr, u"en", nullptr)) << "no own outfit";
}

TEST(CurrentAdvertiser, EachPlaceMatchesItsOwnNumberOfTheBody) {
    // The user wears one thing; the advertiser's body holds it at that place's number only,
    // or at the next number (the place's colour, or the next place).
    const struct {
        const char* place;
        int32_t OutfitRecord::*field;
        size_t index;  // of the body's number at the same place
    } places[] = {
        {"item0", &OutfitRecord::item0, 3}, {"item1", &OutfitRecord::item1, 5},
        {"item2", &OutfitRecord::item2, 7}, {"item3", &OutfitRecord::item3, 9},
        {"item4", &OutfitRecord::item4, 11}, {"accessory", &OutfitRecord::accessory, 13},
    };
    for (const auto& p : places) {
        OutfitRecord own;
        own.*p.field = 77;
        AdvertiserRecord advertiser;
        advertiser.language = u"en";
        advertiser.body = {};
        advertiser.body[p.index] = 77;
        EXPECT_TRUE(FindCurrentAdvertiser({advertiser}, &own, u"en", nullptr)) << p.place;
        for (const size_t other : {p.index - 1, p.index + 1}) {
            if (other >= advertiser.body.size()) continue;
            advertiser.body = {};
            advertiser.body[other] = 77;
            EXPECT_FALSE(FindCurrentAdvertiser({advertiser}, &own, u"en", nullptr)) << p.place << " at " << other;
        }
    }
}

TEST(AdvertiserIds, LeadingNumbers) {
    // A number outside 32 bits gives 0 rather than the nearest limit: 2147483647 is kept,
    // 2147483648 becomes 0. A result of 0 can therefore mean a real zero, no number at all or one
    // too large.
    struct Case {
        const char16_t* text;
        int32_t value;
    } cases[] = {{u"12", 12},
                 {u" -7x", -7},
                 {u"+3", 3},
                 {u"abc", 0},
                 {u"", 0},
                 {u"2147483647", INT32_MAX},
                 {u"2147483648", 0},
                 {u"-2147483648", INT32_MIN},
                 {u"99999999999999999999", 0}};
    for (const Case& c : cases) EXPECT_EQ(LeadingNumber(c.text), c.value) << Narrow(c.text);
}

}  // namespace
