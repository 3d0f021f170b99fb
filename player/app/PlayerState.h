// The player's state that its window, start-up and link handlers share.
#pragma once

#include <cstdint>
#include <string>

#include "avatar/outfit/OutfitStore.h"
#include "framework/strings/StringTable.h"

// The last chat message from a user other than the one shown, waiting for action 1360 to play
// out; the sender is empty when nothing waits.
struct PendingChat {
    std::u16string sender;
    std::u16string name;
    std::u16string body;
};

struct PlayerState {
    int32_t pendingAdvertiserId = 0;  // waiting for the user handle; 0 = none
    int32_t pendingOutfitId = 0;      // waiting for the user handle; 0 = none
    std::u16string shownHandle;       // whose avatar the window shows
    uint32_t idleSince = 0;           // clock time of the last activity
    std::u16string advertiserUrl;     // the advertiser page opened last
    StringTable strings{STRING_LANGUAGE_ENGLISH};
    OutfitStore store;
    bool windowVisible = true;
    bool alwaysOnTop = true;
    PendingChat pendingChat;
    int32_t linkUpkeep = 0;  // ticks of the link timer since the last connectable request
    bool signInReportWaits = false;  // the user is known, Skype's language not yet
};
