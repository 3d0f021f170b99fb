// Making an advertiser's outfit the user's own.
#include "player/feed/AdvertiserOutfit.h"

#include "player/outfit/OwnOutfit.h"

// Joins the feed to the user's outfit: the advertiser's 14 numbers become an outfit record, and
// the result is whatever ReplaceOwnOutfit reports for writing it.
bool ApplyAdvertiserOutfit(const std::vector<AdvertiserRecord>& advertisers, int32_t advertiserId,
                           const OutfitStore& store, const std::string& userHandle, int32_t timeStamp) {
    const AdvertiserRecord* advertiser = FindAdvertiserById(advertisers, advertiserId);
    if (advertiser == nullptr) return false;
    return ReplaceOwnOutfit(store, userHandle, OutfitFromNumbers(advertiser->body, timeStamp));
}
