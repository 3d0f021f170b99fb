// The user's own outfit in the outfit store's folder: replacing it (from the web site's outfit
// lookup, an advertiser's outfit or the fitting room) and the lookup itself.
#pragma once

#include <cstdint>
#include <string>

#include "avatar/outfit/OutfitStore.h"
#include "player/net/HttpClient.h"

// Sets the five item pairs to item 0, colour 255 (none); the other fields stay.
void ResetOutfitSlots(OutfitRecord& record);
// The store's cached record of its owner, or null.
const OutfitRecord* FindOwnOutfit(const OutfitStore& store);

// Writes record as the user's .cfg and an empty account file beside it (no account name, no
// contact has the new outfit yet). userHandle is the Skype handle in UTF-8; false when it
// names no file or the outfit could not be written.
bool ReplaceOwnOutfit(const OutfitStore& store, const std::string& userHandle, const OutfitRecord& record);

// Looks the outfit up on the web site (webSiteUrl + "api/PimloDataForZV.aspx?fid=" + id, an
// empty POST with a 5-second time-out) and makes it the user's own, stamped timeStamp. False
// and nothing written when the lookup fails or its body does not begin with 14 numbers.
bool FetchOutfit(HttpClient& http, const std::string& webSiteUrl, int32_t outfitId, const OutfitStore& store,
                 const std::string& userHandle, int32_t timeStamp);
