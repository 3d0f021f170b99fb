// The editor panel's numbers: its widget id, its child controls and the parts without an id
// of their own (grid areas and scroll bars), the text ids it shows and the images it loads.
#pragma once

#include <cstdint>

constexpr int32_t PAGE_COUNT = 9;
constexpr int32_t CATEGORY_COUNT = 6;
constexpr int32_t ACCESSORY_CATEGORY = 5;
constexpr int32_t BUNDLE_CATEGORY = 1;

// Child controls by id.
enum PanelControl : int32_t {
    ID_AREA = 1,  // every framed area label has this id
    ID_CLEAR = 301,
    ID_TURN = 302,
    ID_NEXT = 303,
    ID_TAB_FIRST = 401,  // 401 + p opens page p
    ID_TAB_LAST = 408,
    ID_PUBLISH_SKYPE = 410,
    ID_PUBLISH_PLAYER = 411,
    ID_CHAT_TEXT = 501,
    ID_CHAT_ADD = 502,
    ID_CHAT_UP = 503,
    ID_CHAT_DOWN = 504,
    ID_CHAT_DELETE = 505,
    ID_PLAY = 506,
    ID_SEARCH_TEXT = 507,
    ID_SEARCH = 508,
    ID_SHOW_ALL = 509,
    ID_NICKNAME = 601,
    ID_PUBLISH_PASSWORD = 602,
    ID_PRIVATE = 603,
    ID_PRIVATE_FRIENDS = 604,
    ID_PRIVATE_PASSWORD = 605,
    ID_SIGNATURE = 606,
    ID_THIRD_TEXT = 607,
    ID_STYLE = 608,
    ID_LANGUAGE = 609,
    ID_USER_NAME = 610,
    ID_PASSWORD = 611,
    ID_REMEMBER = 612,
    ID_REGISTER = 613,
    ID_RESET_PASSWORD = 614,
    ID_PRIVATE_MEMBERS = 615,
};

// Parts that share id 1 or have none, named below zero so that one number names anything
// the panel shows or hides.
enum PanelArea : int32_t {
    AREA_BACKDROPS1 = -1,
    AREA_BACKDROPS2 = -2,
    AREA_ITEMS = -3,
    AREA_ACTIONS = -4,
    AREA_CHAT = -5,
    AREA_VIEW = -6,   // frame of the avatar view
    AREA_PRICE = -7,  // box behind the total price
    BAR_BACKDROPS1 = -11,
    BAR_BACKDROPS2 = -12,
    BAR_ITEMS = -13,
    BAR_ACTIONS = -14,
    BAR_CHAT = -15,
};

// The five scroll bars, in the order they are offered a mouse message.
enum PanelScrollBar : int32_t {
    SCROLL_BACKDROPS1 = 0,
    SCROLL_BACKDROPS2 = 1,
    SCROLL_ITEMS = 2,
    SCROLL_ACTIONS = 3,
    SCROLL_CHAT = 4,
    SCROLL_BAR_COUNT = 5,
    SCROLL_NONE = -1,
};

inline int32_t ScrollBarPart(int32_t bar) {
    return BAR_BACKDROPS1 - bar;
}

// Texts the panel shows or asks with.
enum PanelText : uint32_t {
    TEXT_MESSAGE_TITLE = 115,
    TEXT_ACCOUNT_LINK = 413,
    TEXT_REGISTER_LINK = 446,
    TEXT_RESET_LINK = 112,
    TEXT_PRIVACY_LINK = 444,
    TEXT_PRIVACY_HELP = 452,
    TEXT_PRIVACY_HELP_MORE = 474,
    TEXT_PRIVACY_TITLE = 453,
    TEXT_TOO_MANY_FRAMES = 475,
    TEXT_CHOOSE_ACTION = 500,
    TEXT_CHAT_TOO_LONG = 539,
    TEXT_TAB_TOOLTIP_FIRST = 487,
    TEXT_ADD_TOOLTIP = 499,
    TEXT_SEARCH_TOOLTIP = 418,
    TEXT_PUBLISH_SKYPE_TOOLTIP = 534,
    TEXT_PUBLISH_PLAYER_TOOLTIP = 535,
};

// Web pages the panel opens.
enum class PanelWebPage { ACCOUNT, REGISTRATION, PASSWORD_RESET };

// Virtual-key codes of the arrow keys.
constexpr uint32_t KEY_LEFT = 0x25, KEY_UP = 0x26, KEY_RIGHT = 0x27, KEY_DOWN = 0x28;

// The notifications of the toolkit's controls that the panel acts on (the toolkit's own
// numbers): a button's click, a radio button's toggle, a check box's change, Enter in an
// edit box.
constexpr int32_t CODE_CLICK = 0x101;
constexpr int32_t CODE_RADIO = 0x301;
constexpr int32_t CODE_CHECK = 0x401;
constexpr int32_t CODE_EDIT_ENTER = 0x601;

