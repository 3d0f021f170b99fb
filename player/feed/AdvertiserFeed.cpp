// Keyword splitting and the advertiser look-ups.
#include "player/feed/AdvertiserFeed.h"

// Works on the advertiser feed's texts and records, with no state of its own. SplitKeys and
// LeadingNumber turn feed text into keywords and numbers while the records are built; the two
// look-ups then search the finished list from the front, so feed order decides between several
// matches.
std::vector<std::u16string> SplitKeys(const std::u16string& keys) {
    std::vector<std::u16string> out;
    std::u16string rest = keys;
    for (;;) {
        const size_t comma = rest.find(u',');
        if (comma == std::u16string::npos || comma == 0) break;
        out.push_back(rest.substr(0, comma));
        rest.erase(0, comma + 1);
    }
    if (!rest.empty()) out.push_back(rest);
    return out;
}

int32_t LeadingNumber(std::u16string_view text) {
    size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || (text[at] >= '\t' && text[at] <= '\r'))) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    int64_t value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        value = value * 10 + (text[at] - '0');
        // Stops before more digits could overflow the 64-bit value. One past INT32_MAX passes here
        // because "-2147483648" needs it; without the minus sign the last line turns it into 0.
        if (value > static_cast<int64_t>(INT32_MAX) + 1) return 0;
    }
    value = negative ? -value : value;
    return value > INT32_MAX ? 0 : static_cast<int32_t>(value);
}

bool FindCurrentAdvertiser(const std::vector<AdvertiserRecord>& advertisers, const OutfitRecord* own,
                           const std::u16string& uiLanguage, AdvertiserRecord* out) {
    if (own == nullptr || advertisers.empty() || uiLanguage.empty()) return false;
    // The user's field and the index of the advertiser's number at the same place.
    const std::pair<int32_t, size_t> places[] = {{own->item0, 3}, {own->item1, 5},  {own->item2, 7},
                                                 {own->item3, 9}, {own->item4, 11}, {own->accessory, 13}};
    for (const AdvertiserRecord& advertiser : advertisers) {
        if (advertiser.language != uiLanguage) continue;
        for (const auto& [mine, index] : places) {
            // A 0 of the user's never matches, or two outfits that both have 0 at a place would
            // count as sharing it.
            if (mine != 0 && mine == advertiser.body[index]) {
                if (out) *out = advertiser;
                return true;
            }
        }
    }
    return false;
}

const AdvertiserRecord* FindAdvertiserById(const std::vector<AdvertiserRecord>& advertisers, int32_t id) {
    for (const AdvertiserRecord& advertiser : advertisers) {
        // The result points into advertisers, so it is valid only until that vector changes.
        if (LeadingNumber(advertiser.id) == id) return &advertiser;
    }
    return nullptr;
}
