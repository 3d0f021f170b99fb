// The files the hand-over to the player writes into the Pimlo folder: the user's outfit
// record (<handle>.cfg) and a fresh account file (<handle>.dat). Platform-free.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "avatar/outfit/OutfitFiles.h"
#include "editor/publish/ActorOutfit.h"

struct HandOverFiles {
    std::u16string folder;       // <program folder>\Pimlo
    std::u16string outfitPath;   // <folder>\<handle>.cfg
    std::u16string accountPath;  // <folder>\<handle>.dat
    OutfitRecord record;
    std::string accountName;  // UTF-8, at most 199 bytes
};

// What the hand-over would write for the Skype handle (UTF-8) into programFolder\Pimlo; it
// touches no file. None when the handle is empty or not a plain file name, or the account name is
// not well-formed UTF-16. The account name is cut to 199 bytes at a character boundary.
std::optional<HandOverFiles> PlanHandOver(const std::string& skypeHandle, const std::u16string& programFolder,
                                          const ActorOutfit& outfit, const std::u16string& accountName,
                                          int32_t timeStamp);

// Writes both files, making the folder when it is missing; false when either was not written
// whole.
bool WriteHandOverFiles(const HandOverFiles& files);
