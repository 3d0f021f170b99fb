// The player's fixed numbers: its window messages, timers, tray icon and hot key, and the
// actions its window plays.
#pragma once

#include <cstdint>

// Window messages. The numbers are those the programs around the player send.
constexpr uint32_t MSG_TRAY_NOTIFY = 0x405;       // wParam the icon id, lParam the mouse message
constexpr uint32_t MSG_APPLY_ADVERTISER = 0x40A;  // from a second start: lParam an advertiser id
constexpr uint32_t MSG_FETCH_OUTFIT = 0x40B;      // from a second start: lParam an outfit id
constexpr uint32_t MSG_CHAT_MESSAGE = 0x464;      // from the link's thread: lParam a SkypeMessage
// The player's own, posted by the link's thread: Skype reported the signed-in user, or its
// interface language. They carry nothing; the window reads the link.
constexpr uint32_t MSG_USER_HANDLE_KNOWN = 0x8001;  // WM_APP + 1
constexpr uint32_t MSG_UI_LANGUAGE_KNOWN = 0x8002;  // WM_APP + 2
// Posted by the link's thread: events wait for PlayerSkypeLink::TakeEvents.
constexpr uint32_t MSG_LINK_EVENTS = 0x8003;  // WM_APP + 3
// Posted by the outfit lookup's worker: a lookup finished (OutfitLookup::TakeResults).
constexpr uint32_t MSG_LOOKUP_DONE = 0x8004;  // WM_APP + 4

constexpr const char* UPDATE_MESSAGE_NAME = "PimloUpdateMsg";
constexpr const char* VERSION_UPDATE_MESSAGE_NAME = "PimloVersionUpdateMsg";

constexpr uint32_t TIMER_FRAME = 1;  // every 100 ms
constexpr uint32_t TIMER_LINK = 2;   // every 500 ms
constexpr uint32_t TIMER_FRAME_MS = 100;
constexpr uint32_t TIMER_LINK_MS = 500;

constexpr uint32_t TRAY_ICON_ID = 105;
constexpr int32_t HOTKEY_HIDE = 1001;

// Actions of the window.
constexpr int32_t ACTION_STAND_KEY = 1353;   // the base action
constexpr int32_t ACTION_SWITCH_KEY = 1360;  // played before another sender's avatar shows
constexpr int32_t ACTION_IDLE_KEY = 1084;    // played by the idle rule without an advertiser

constexpr uint32_t IDLE_AFTER_MS = 300000;        // five minutes without activity
constexpr uint32_t ADVERTISER_BUBBLE_MS = 60000;  // the advertiser's message
constexpr uint32_t WELCOME_BUBBLE_MS = 100000;
constexpr const char16_t* WELCOME_TEXT = u"Hi,Use Pimlo for Skype to animate your Chat.";
