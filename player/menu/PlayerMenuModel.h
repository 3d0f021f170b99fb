// The player's pop-up menu as data: its command ids and resources, and what ShowPlayerMenu
// changes in the pop-up of the interface language before tracking it - the texts of the
// shown user, the current advertiser, the fitting room of the interface language's
// advertisers, the check marks and the bitmaps. Platform-free.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/strings/StringTable.h"
#include "player/feed/AdvertiserFeed.h"

// Menu resource 101 holds one pop-up per interface language, in language order 0..4.
constexpr int32_t PLAYER_MENU_RESOURCE = 101;

// Command ids (the WM_COMMAND wParam).
constexpr int32_t CMD_ACCOUNT_PAGE = 39999;
constexpr int32_t CMD_ALWAYS_ON_TOP = 40001;
constexpr int32_t CMD_EXIT = 40002;
constexpr int32_t CMD_CREATE = 40003;
constexpr int32_t CMD_ADVERTISER_PAGE = 40004;
constexpr int32_t CMD_ABOUT = 40005;
constexpr int32_t CMD_MINIMIZE = 40007;
constexpr int32_t CMD_SHARE = 40008;
constexpr int32_t CMD_CHAT_WITH = 40010;
constexpr int32_t CMD_ANGLE_FIRST = 40015;  // angles 0..7 are 40015..40022
constexpr int32_t CMD_ANGLE_LAST = 40022;
constexpr int32_t CMD_FITTING_ROOM_ENTRY = 40024;  // the resource's greyed placeholder
constexpr int32_t FITTING_ROOM_BASE = 30001;       // + the advertiser's index in the feed
// Advertisers at this index of the feed or later get no fitting-room entry: their ids would
// reach the commands' own.
constexpr size_t FITTING_ROOM_MAX = CMD_ACCOUNT_PAGE - FITTING_ROOM_BASE;

// Positions in a pop-up of the resource (the advertiser entry, when inserted, moves the
// entries from position 2 on by one).
constexpr int32_t MENU_POSITION_ADVERTISER = 2;
constexpr int32_t MENU_POSITION_FITTING_ROOM = 2;
constexpr int32_t MENU_POSITION_ANGLES = 4;

// Texts of the player's string table the menu uses.
constexpr uint32_t TEXT_MINIMIZE = 3;
constexpr uint32_t TEXT_SHOW = 6;
constexpr uint32_t TEXT_CHAT_WITH = 8;
constexpr uint32_t TEXT_SHARE = 9;
constexpr uint32_t TEXT_FITTING_ROOM = 13;
constexpr uint32_t TEXT_ACCOUNT_PAGE = 14;

// What decides the menu's look.
struct PlayerMenuState {
    int32_t language = STRING_LANGUAGE_ENGLISH;  // the string table's: picks the pop-up
    std::u16string shownHandle;                  // whose avatar the window shows
    std::string userHandle;                      // the signed-in user's (UTF-8), empty until known
    const AdvertiserRecord* currentAdvertiser = nullptr;
    const std::vector<AdvertiserRecord>* advertisers = nullptr;  // the feed
    std::u16string uiLanguage;                                   // Skype's interface language code
    bool windowVisible = true;
    bool alwaysOnTop = true;
};

struct MenuEntry {
    int32_t id = 0;
    std::u16string text;
};

// A bitmap for an entry found by command id, or by position in the pop-up for the entries
// that open a pop-up of their own.
struct MenuBitmap {
    bool byPosition = false;
    int32_t item = 0;       // command id or position
    int32_t unchecked = 0;  // bitmap resource ids
    int32_t checked = 0;
};

// The texts of the plan are menu texts: in those from outside (a handle, advertisers' names)
// every '&' is doubled, so that it shows as itself rather than marking a shortcut key.
struct PlayerMenuPlan {
    int32_t popup = STRING_LANGUAGE_ENGLISH;  // position of the pop-up in the resource
    bool ownShown = true;
    std::u16string chatWithText;
    std::u16string shareText;
    bool shareEnabled = false;
    bool hasAdvertiser = false;  // entry 40004 inserted at position 2
    std::u16string advertiserName;
    std::u16string fittingRoomText;
    std::vector<MenuEntry> fittingRoom;  // the advertisers of the interface language, then 39999
    std::u16string minimizeText;
    bool minimizeChecked = false;
    bool alwaysOnTopChecked = false;
    std::vector<MenuBitmap> bitmaps;
};

// text with every '&' doubled.
std::u16string MenuText(const std::u16string& text);

// Whether the user's own avatar is shown: nobody's yet, or the signed-in user's.
bool OwnAvatarShown(const std::u16string& shownHandle, const std::string& userHandle);

PlayerMenuPlan PlanPlayerMenu(const PlayerMenuState& state, const StringTable& strings);

// The message the share command and the chat menu entry send: text 12, a line feed and the
// join address, the web site followed by "?c=join&u=" and the account name. The two texts
// are UTF-8; one that is not throws (nothing is to be sent then).
std::u16string JoinMessage(const StringTable& strings, const std::string& webSiteUrl,
                           const std::string& accountName);
