// Building the advertiser records from what the XML reader found in the feed document, apart
// from the reader itself so the rules are tested and fuzzed without it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "player/feed/AdvertiserFeed.h"

// The children of an advertiser element that a record needs, in the order they are read:
// id, name, language, body, action, key_action, message, url, keys.
constexpr size_t FEED_CHILD_COUNT = 9;
extern const char16_t* const FEED_CHILD_NAMES[FEED_CHILD_COUNT];

struct FeedAdvertiserElement {
    // The text of each child of FEED_CHILD_NAMES, absent when the element has no such child.
    std::array<std::optional<std::u16string>, FEED_CHILD_COUNT> children;
};

struct FeedContent {
    bool hasServerInfo = false;                      // the document has a serverinfo element
    std::u16string version;                          // the text of its version child; read, not used
    std::vector<FeedAdvertiserElement> advertisers;  // every advertiser element, in document order
};

enum class FeedBuild {
    NO_SERVER_INFO,  // nothing was built; the advertisers stay as they were
    COMPLETE,        // every advertiser element was taken or dropped
    STOPPED,         // an element without a required child ended the feed; the advertisers
                     // before it were kept
};

// Replaces advertisers with the records of content's elements. An element whose body does
// not begin with 14 numbers is dropped; a url that is not an http or https address is
// emptied; keys are split with SplitKeys.
FeedBuild BuildAdvertiserRecords(const FeedContent& content, std::vector<AdvertiserRecord>& advertisers);
