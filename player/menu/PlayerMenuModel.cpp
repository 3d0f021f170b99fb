// The player's pop-up menu as data.
#include "player/menu/PlayerMenuModel.h"

#include "framework/strings/Utf8Conversion.h"

namespace {

// Works out the whole pop-up menu as plain values, without touching a window or a menu handle.
// PlanPlayerMenu fills in the texts, flags and fitting room first and calls Bitmaps last, because
// that list is derived from the rest of the plan. Handles and advertisers' names pass through
// MenuText, while texts of the string table are taken as they are. JoinMessage stands apart from
// the plan: it builds message text, not menu text, so it doubles no ampersands.
constexpr uint32_t TEXT_JOIN = 12;

// Bitmap resources.
constexpr int32_t BITMAP_EXIT = 102;
constexpr int32_t BITMAP_CREATE = 106;
constexpr int32_t BITMAP_ABOUT = 107;
constexpr int32_t BITMAP_MINIMIZE = 112;
constexpr int32_t BITMAP_ON_TOP = 113;
constexpr int32_t BITMAP_ON_TOP_CHECKED = 114;
constexpr int32_t BITMAP_SHOW = 115;
constexpr int32_t BITMAP_SHARE = 116;
constexpr int32_t BITMAP_CHAT_WITH = 117;
constexpr int32_t BITMAP_ANGLES = 118;
constexpr int32_t BITMAP_ANGLE_H = 119;
constexpr int32_t BITMAP_ANGLE_A = 120;  // A..G are 120..126
constexpr int32_t BITMAP_ADVERTISER = 127;
constexpr int32_t BITMAP_FITTING_ROOM = 128;

MenuBitmap ById(int32_t id, int32_t bitmap) {
    return MenuBitmap{false, id, bitmap, bitmap};
}
MenuBitmap ByPosition(int32_t position, int32_t bitmap) {
    return MenuBitmap{true, position, bitmap, bitmap};
}

// Reads hasAdvertiser, fittingRoom and minimizeChecked, so the plan must hold these before the
// call. Positions count the advertiser entry once it is inserted: the fitting room is at 2 without
// it and 3 with it, the angles at 4 or 5.
std::vector<MenuBitmap> Bitmaps(const PlayerMenuPlan& plan) {
    const int32_t shift = plan.hasAdvertiser ? 1 : 0;
    std::vector<MenuBitmap> bitmaps = {ById(CMD_CHAT_WITH, BITMAP_CHAT_WITH), ById(CMD_SHARE, BITMAP_SHARE)};
    if (plan.hasAdvertiser) bitmaps.push_back(ById(CMD_ADVERTISER_PAGE, BITMAP_ADVERTISER));
    bitmaps.push_back(ByPosition(MENU_POSITION_FITTING_ROOM + shift, BITMAP_FITTING_ROOM));
    for (const MenuEntry& entry : plan.fittingRoom) bitmaps.push_back(ById(entry.id, BITMAP_FITTING_ROOM));
    bitmaps.push_back(ById(CMD_CREATE, BITMAP_CREATE));
    bitmaps.push_back(ByPosition(MENU_POSITION_ANGLES + shift, BITMAP_ANGLES));
    // Ids and bitmaps run in step, 40015 with 120 up to 40021 with 126. The last angle, 40022, is
    // set apart because its bitmap, 119, lies outside that run.
    for (int32_t id = CMD_ANGLE_FIRST; id < CMD_ANGLE_LAST; ++id)
        bitmaps.push_back(ById(id, BITMAP_ANGLE_A + (id - CMD_ANGLE_FIRST)));
    bitmaps.push_back(ById(CMD_ANGLE_LAST, BITMAP_ANGLE_H));
    bitmaps.push_back(MenuBitmap{false, CMD_ALWAYS_ON_TOP, BITMAP_ON_TOP, BITMAP_ON_TOP_CHECKED});
    bitmaps.push_back(ById(CMD_MINIMIZE, plan.minimizeChecked ? BITMAP_SHOW : BITMAP_MINIMIZE));
    bitmaps.push_back(ById(CMD_ABOUT, BITMAP_ABOUT));
    bitmaps.push_back(ById(CMD_EXIT, BITMAP_EXIT));
    return bitmaps;
}

}  // namespace

std::u16string MenuText(const std::u16string& text) {
    std::u16string out;
    for (const char16_t c : text) {
        out += c;
        if (c == u'&') out += c;
    }
    return out;
}

bool OwnAvatarShown(const std::u16string& shownHandle, const std::string& userHandle) {
    if (shownHandle.empty()) return true;
    try {
        // While userHandle is still empty, a shown handle that is not empty counts as somebody
        // else's.
        return WideToUtf8(shownHandle) == userHandle;
    } catch (const std::exception&) {
        return false;  // not a handle Skype could have sent: not the user's
    }
}

PlayerMenuPlan PlanPlayerMenu(const PlayerMenuState& state, const StringTable& strings) {
    PlayerMenuPlan plan;
    plan.popup = state.language >= 0 && state.language < STRING_LANGUAGE_COUNT ? state.language
                                                                               : STRING_LANGUAGE_ENGLISH;
    plan.ownShown = OwnAvatarShown(state.shownHandle, state.userHandle);
    plan.chatWithText = plan.ownShown ? strings.GetString(TEXT_CHAT_WITH) : MenuText(state.shownHandle);
    plan.shareText = strings.GetString(TEXT_SHARE);
    plan.shareEnabled = !plan.ownShown;
    if (state.currentAdvertiser != nullptr) {
        plan.hasAdvertiser = true;
        plan.advertiserName = MenuText(state.currentAdvertiser->name);
    }
    plan.fittingRoomText = strings.GetString(TEXT_FITTING_ROOM);
    if (state.advertisers != nullptr) {
        const std::vector<AdvertiserRecord>& feed = *state.advertisers;
        for (size_t i = 0; i < feed.size() && i < FITTING_ROOM_MAX; ++i) {
            if (feed[i].language == state.uiLanguage)
                plan.fittingRoom.push_back(
                    MenuEntry{FITTING_ROOM_BASE + static_cast<int32_t>(i), MenuText(feed[i].name)});
        }
    }
    plan.fittingRoom.push_back(MenuEntry{CMD_ACCOUNT_PAGE, strings.GetString(TEXT_ACCOUNT_PAGE)});
    plan.minimizeText = strings.GetString(state.windowVisible ? TEXT_MINIMIZE : TEXT_SHOW);
    plan.minimizeChecked = !state.windowVisible;
    plan.alwaysOnTopChecked = state.alwaysOnTop;
    plan.bitmaps = Bitmaps(plan);
    return plan;
}

std::u16string JoinMessage(const StringTable& strings, const std::string& webSiteUrl,
                           const std::string& accountName) {
    return strings.GetString(TEXT_JOIN) + u"\n" + Utf8ToWide(webSiteUrl + "?c=join&u=") +
           Utf8ToWide(accountName);
}
