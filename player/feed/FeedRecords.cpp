// Building the advertiser records.
#include "player/feed/FeedRecords.h"

#include "player/feed/WebAddress.h"

// Turns the texts read from the feed into advertiser records, replacing the old list in one pass.
// The names here say which child fills each place of an element, and BuildAdvertiserRecords reads
// the places by the Child values.
const char16_t* const FEED_CHILD_NAMES[FEED_CHILD_COUNT] = {
    u"id", u"name", u"language", u"body", u"action", u"key_action", u"message", u"url", u"keys"};

namespace {

// Indexes into FEED_CHILD_NAMES and children: both orders must change together.
enum Child { ID, NAME, LANGUAGE, BODY, ACTION, KEY_ACTION, MESSAGE, URL, KEYS };

}  // namespace

FeedBuild BuildAdvertiserRecords(const FeedContent& content, std::vector<AdvertiserRecord>& advertisers) {
    if (!content.hasServerInfo) return FeedBuild::NO_SERVER_INFO;
    advertisers.clear();
    for (const FeedAdvertiserElement& element : content.advertisers) {
        // Checked before any text is read, since the code below dereferences all nine without
        // asking.
        for (const std::optional<std::u16string>& child : element.children) {
            if (!child) return FeedBuild::STOPPED;
        }
        const auto& text = element.children;
        AdvertiserRecord record;
        if (!ParseOutfitNumbers(std::u16string_view(*text[BODY]), record.body)) continue;
        record.id = *text[ID];
        record.name = *text[NAME];
        record.language = *text[LANGUAGE];
        record.action = LeadingNumber(*text[ACTION]);
        record.keyAction = LeadingNumber(*text[KEY_ACTION]);
        record.message = *text[MESSAGE];
        if (IsWebAddress(*text[URL])) record.url = *text[URL];
        record.keys = SplitKeys(*text[KEYS]);
        advertisers.push_back(std::move(record));
    }
    return FeedBuild::COMPLETE;
}
