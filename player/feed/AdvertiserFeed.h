// The advertisers the data server's feed offers, and the current advertiser: the first one
// of the user's interface language that shares a worn item or the accessory with the user.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "avatar/outfit/OutfitFiles.h"
#include "player/outfit/OutfitNumbers.h"

struct AdvertiserRecord {
    std::u16string id;        // decimal text
    std::u16string name;      // shown in the player's menu
    std::u16string language;  // the Skype interface language code it addresses, such as "zh-Hans"
    std::u16string message;   // the speech bubble shown with action
    std::u16string url;       // its web page; empty unless an http or https address
    int32_t action = 0;       // played while the player is idle
    int32_t keyAction = 0;    // played when one of its keywords occurs in a chat
    OutfitNumbers body{};     // its outfit
    std::vector<std::u16string> keys;
};

// The feed's fetch: its cap (the whole reply, header block included) and time-out, short
// enough that the player's start-up does not stall when the data server cannot be reached.
constexpr size_t FEED_MAX_BYTES = 1024 * 1024;
constexpr uint32_t FEED_TIMEOUT_MS = 4000;

struct AdvertiserFeed {
    std::vector<AdvertiserRecord> advertisers;  // in feed order

    // Fetches the feed at url and reads it (Win32 half, AdvertiserFeedLoad_win.cpp). False,
    // with the advertisers as they were, when url is empty, the feed cannot be fetched or
    // parsed (a document type declaration is refused), or it has no serverinfo element.
    // An advertiser element without one of the required children ends the feed there.
    bool Load(const std::u16string& url);
};

// The keywords of a keys text: the text before each comma that is not the first character,
// then the non-empty rest ("a,b,c" gives a, b, c; "a,,b" gives a and ",b"; ",x" gives ",x").
std::vector<std::u16string> SplitKeys(const std::u16string& keys);

// Leading blanks, an optional sign and decimal digits, as a number; 0 when there are no
// digits or the number does not fit 32 bits.
int32_t LeadingNumber(std::u16string_view text);

// The current advertiser for the user's own record and the interface language Skype
// reported (empty until it has: then no advertiser is current). An advertiser qualifies when
// its language equals uiLanguage exactly and one of the user's five items or the accessory
// is not 0 and equals the advertiser's number at the same place. The first one found is
// copied to out when out is given.
bool FindCurrentAdvertiser(const std::vector<AdvertiserRecord>& advertisers, const OutfitRecord* own,
                           const std::u16string& uiLanguage, AdvertiserRecord* out);

// The first advertiser whose id text reads as the number id, or null.
const AdvertiserRecord* FindAdvertiserById(const std::vector<AdvertiserRecord>& advertisers, int32_t id);
