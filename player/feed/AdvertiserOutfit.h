// Making an advertiser's outfit the user's own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "avatar/outfit/OutfitStore.h"
#include "player/feed/AdvertiserFeed.h"

// Finds the first advertiser whose id reads as advertiserId and writes its outfit, stamped
// timeStamp, as the user's own (ReplaceOwnOutfit). False and nothing written when the feed
// has no such advertiser.
bool ApplyAdvertiserOutfit(const std::vector<AdvertiserRecord>& advertisers, int32_t advertiserId,
                           const OutfitStore& store, const std::string& userHandle, int32_t timeStamp);
