// Reloading one user's files into the player's outfit store: the account file and the outfit.
#pragma once

#include <string>

#include "avatar/outfit/OutfitStore.h"

// Reads <handle>.dat into the store's account name and acknowledgements, and <handle>.cfg into
// the store's record of handle: a new record is added only when the file reads whole; an
// existing one is read in place (a short file leaves it all zero, a missing one unchanged).
// A handle that is not a plain file name reads nothing. Always true.
bool LoadUserStore(OutfitStore& store, const std::string& handle);
