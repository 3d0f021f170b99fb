// The player's menu and its commands.
#include "player/app/PlayerCommands.h"

#include "framework/strings/Utf8Conversion.h"
#include "player/feed/WebAddress.h"
#include "player/outfit/OutfitNumbers.h"
#include "player/outfit/OwnOutfit.h"
#include "player/outfit/UserStore.h"

namespace {

// Gathers what the pop-up menu shows and carries out the command chosen from it. MenuState reads
// the shared PlayerState, the link and the feed; OnPlayerCommand sorts an id into a range or a
// single command and changes that same state. Window calls go through PlayerWindowControl, pages
// through OpenPage, and chat through parts.link. CMD_ADVERTISER_PAGE opens the address last stored
// in the state, which MenuState refreshes when there is a current advertiser.
constexpr const char* ACCOUNT_PAGE = "my.aspx?mc=pimlo";

}  // namespace

PlayerCommands::PlayerCommands(PlayerCore& core, PlayerWindowControl& window) : core(core), window(window) {}

PlayerMenuState PlayerCommands::MenuState() {
    const PlayerParts& parts = core.Parts();
    const PlayerState& state = *parts.state;
    PlayerMenuState menu;
    menu.language = state.strings.language;
    menu.shownHandle = state.shownHandle;
    menu.userHandle = parts.link->UserHandle();
    if (core.CurrentAdvertiser(advertiser)) {
        parts.state->advertiserUrl = advertiser.url;
        menu.currentAdvertiser = &advertiser;
    }
    menu.advertisers = &parts.feed->advertisers;
    // Not UTF-8: no advertiser's language equals its text.
    menu.uiLanguage = Utf8ToWideLenient(parts.link->UiLanguage());
    menu.windowVisible = state.windowVisible;
    menu.alwaysOnTop = state.alwaysOnTop;
    return menu;
}

void PlayerCommands::OnPlayerCommand(int32_t id) {
    PlayerState& state = *core.Parts().state;
    const std::string& site = core.Parts().webSiteUrl;
    // In these two ranges the id carries an argument: CMD_ANGLE_FIRST + 3 turns to direction 3,
    // and FITTING_ROOM_BASE + 2 tries on advertisers[2]. CMD_ACCOUNT_PAGE is the exclusive end of
    // the second range, so it still reaches the switch.
    if (id >= CMD_ANGLE_FIRST && id <= CMD_ANGLE_LAST) return TurnTo(id - CMD_ANGLE_FIRST);
    if (id >= FITTING_ROOM_BASE && id < CMD_ACCOUNT_PAGE)
        return FittingRoom(static_cast<size_t>(id - FITTING_ROOM_BASE));
    switch (id) {
        case CMD_ACCOUNT_PAGE:
            OpenPage(Utf8ToWide(site + ACCOUNT_PAGE));
            break;
        case CMD_ALWAYS_ON_TOP:
            state.alwaysOnTop = !state.alwaysOnTop;
            window.SetTopmost(state.alwaysOnTop);
            break;
        case CMD_EXIT:
            window.Quit();
            break;
        case CMD_CREATE:
            window.StartEditor();
            break;
        case CMD_ADVERTISER_PAGE:
            OpenPage(state.advertiserUrl);
            break;
        case CMD_ABOUT:
            OpenPage(Utf8ToWide(site));
            break;
        case CMD_MINIMIZE:
            state.windowVisible = !state.windowVisible;
            window.SetVisible(state.windowVisible);
            break;
        case CMD_SHARE:
            Share();
            break;
        case CMD_CHAT_WITH:
            ChatWith();
            break;
        default:
            break;
    }
}

void PlayerCommands::OpenPage(const std::u16string& address) {
    // Only an http(s) address reaches the browser, as one quoted argument.
    const PlayerParts& parts = core.Parts();
    // A refused address or an unset openWebPage makes the command do nothing.
    if (IsWebAddress(address) && parts.openWebPage) parts.openWebPage(QuotedArgument(address));
}

void PlayerCommands::Share() {
    const PlayerParts& parts = core.Parts();
    const PlayerState& state = *parts.state;
    // Share is offered for a contact's avatar only: the message goes to that contact.
    if (OwnAvatarShown(state.shownHandle, parts.link->UserHandle())) return;
    parts.link->SendChatMessage(state.shownHandle,
                                JoinMessage(state.strings, parts.webSiteUrl, state.store.accountName));
}

// Opens a conversation with the contact whose avatar is shown. An empty handle or the user's own
// gives nobody to talk to, so the contact list opens instead. The shown handle is UTF-16 and is
// converted before it is compared with the link's text.
void PlayerCommands::ChatWith() {
    const PlayerParts& parts = core.Parts();
    const std::string shown = WideToUtf8(parts.state->shownHandle);
    if (!shown.empty() && shown != parts.link->UserHandle())
        parts.link->OpenIm(shown);
    else
        parts.link->OpenContacts();
}

void PlayerCommands::TurnTo(int32_t direction) {
    PlayerScene& scene = *core.Parts().scene;
    scene.Info().SetDirection(direction);
    scene.Actor().ReplayBaseAction(direction);
}

void PlayerCommands::FittingRoom(size_t index) {
    const PlayerParts& parts = core.Parts();
    PlayerState& state = *parts.state;
    const std::string user = core.SignedInUser();
    if (index >= parts.feed->advertisers.size() || user.empty()) return;
    state.shownHandle = Utf8ToWide(user);
    parts.scene->Info().SetDisplayName(state.shownHandle.c_str());
    parts.scene->Actor().UpdateName();
    const OutfitRecord record =
        OutfitFromNumbers(parts.feed->advertisers[index].body, static_cast<int32_t>(parts.now()));
    ReplaceOwnOutfit(state.store, user, record);
    LoadUserStore(state.store, user);
    core.LoadOutfitFile(state.shownHandle);
    // Last, with the store and the scene settled: the contacts learn of the new outfit.
    if (parts.link->HasCurrentApplication()) parts.link->RequestStreams();
}
