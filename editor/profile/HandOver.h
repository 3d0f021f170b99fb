// HandOverToPlayer: the current avatar given to the desktop player - the Skype user's outfit
// file and a fresh account file in the Pimlo folder, the player started, and every running
// player told by the broadcast "PimloUpdateMsg" to reload its outfit.
#pragma once

#include <string>

#include "editor/publish/ActorOutfit.h"

constexpr const char* PLAYER_UPDATE_MESSAGE = "PimloUpdateMsg";
constexpr const char* PLAYER_PROGRAM = "Lunket.exe";
constexpr unsigned PLAYER_BROADCAST_TIMEOUT_MS = 2000;  // per window; a hung one is skipped

struct HandOverRequest {
    std::string skypeHandle;  // UTF-8, as the Skype link reports it
    std::u16string programFolder;
    ActorOutfit outfit;
    std::u16string accountName;  // the user name of the publish
};

// False (nothing started) when there is no handle yet or it cannot name a file, when a file
// could not be written or the message cannot be registered. The broadcast's own result says
// nothing about any player (it is non-zero whether or not one answered), so it is not read.
bool HandOverToPlayer(const HandOverRequest& request);
