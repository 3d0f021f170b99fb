// The user's own outfit in the outfit store's folder: replacing it (from the web site's outfit
// lookup, an advertiser's outfit or the fitting room).
#pragma once

#include <cstdint>
#include <string>

#include "avatar/outfit/OutfitStore.h"

// Sets the five item pairs to item 0, colour 255 (none); the other fields stay.
void ResetOutfitSlots(OutfitRecord& record);
// The store's cached record of its owner, or null.
const OutfitRecord* FindOwnOutfit(const OutfitStore& store);

// Writes record as the user's .cfg and an empty account file beside it (no account name, no
// contact has the new outfit yet). userHandle is the Skype handle in UTF-8; false when it
// names no file or the outfit could not be written.
bool ReplaceOwnOutfit(const OutfitStore& store, const std::string& userHandle, const OutfitRecord& record);
