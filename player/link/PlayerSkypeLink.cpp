// The player's Skype link.
#include "player/link/PlayerSkypeLink.h"

#include <algorithm>
#include <utility>

#include "player/link/UiLanguage.h"
#include "skypelink/SkypeReply.h"

// Drives the player's side of the Skype conversation: each reply handled here may send the next
// request or tell the window something. Replies arrive on the link thread, while the window calls
// the PlayerLinkPort methods from its own. The two share currentApplication and the event queue,
// both under playerLock, which is let go before Skype or the window is called. The handlers let
// the base class take a reply first and go on only if it accepts, except those for menu clicks and
// deleted applications, which do their own part before it.
const char* const PLAYER_START_LANGUAGE = "\x02";
const char* const PLAYER_APPLICATION = "Lunket";
const char* const PLAYER_MENU_ENTRY = "PimloIntro";

namespace {

constexpr const char* MENU_CONTEXT = "chat";

}  // namespace

PlayerSkypeLink::PlayerSkypeLink(std::unique_ptr<SkypeTransport> transport)
    : SkypeLink(std::move(transport)) {
    SetUiLanguage(PLAYER_START_LANGUAGE);
}

PlayerSkypeLink::~PlayerSkypeLink() {
    // The link thread runs the overrides: it ends before this object does.
    Disconnect();
}

void PlayerSkypeLink::SetMenuEntry(const std::array<std::string, 5>& captions, const std::string& icon) {
    menuCaptions = captions;
    menuIcon = icon;
}

// language indexes menuCaptions unchecked, so it must be 0 to 4.
bool PlayerSkypeLink::CreateMenuEntry(int32_t language) {
    return CreateMenuItem(PLAYER_MENU_ENTRY, MENU_CONTEXT, menuCaptions[language], menuIcon, true);
}

bool PlayerSkypeLink::OnAttached() {
    if (!SkypeLink::OnAttached()) return false;
    // No channel of ours: the first attach, or a new run of the client, which holds neither
    // the channel nor the menu entry. Both are made again.
    if (CurrentApplication().empty()) {
        CreateApplication(PLAYER_APPLICATION);
        RequestUiLanguage();
        CreateMenuEntry(menuLanguage);
    }
    SearchFriends();
    return true;
}

bool PlayerSkypeLink::OnCurrentUserHandle(const SkypeReply& reply) {
    if (!SkypeLink::OnCurrentUserHandle(reply)) return false;
    if (playerWindow) playerWindow->UserHandleKnown();
    return true;
}

bool PlayerSkypeLink::OnUiLanguage(const SkypeReply& reply) {
    if (!SkypeLink::OnUiLanguage(reply)) return false;
    // The entry follows the language the window's string table is about to take.
    const int32_t language = LanguageIndexOf(GetUiLanguage());
    if (language != menuLanguage) {
        menuLanguage = language;
        // The old entry goes first because the new one has the same name.
        DeleteMenuItem(PLAYER_MENU_ENTRY);
        CreateMenuEntry(language);
    }
    if (playerWindow) playerWindow->UiLanguageKnown();
    return true;
}

bool PlayerSkypeLink::OnMenuItem(const SkypeReply& reply) {
    // Any entry: the player creates only one. Word 3 is the chat's user or users.
    const ReplyWords w(reply);
    if (w[2] == "CLICKED") {
        PlayerLinkEvent event;
        event.kind = PlayerLinkEvent::MENU_CLICKED;
        event.users = w[3];
        PostEvent(std::move(event));
    }
    return SkypeLink::OnMenuItem(reply);
}

bool PlayerSkypeLink::OnMessage(const SkypeReply& reply) {
    if (!SkypeLink::OnMessage(reply)) return false;
    const ReplyWords w(reply);
    const int32_t id = ParseReplyNumber(w[1]);
    const std::string property = w[2];
    const std::optional<SkypeMessage> record = FindMessage(id);
    if (!record) return true;
    // Each answer asks for the next piece: partner handle, partner name, then the text.
    if (property == "STATUS") {
        if (record->status == "SENT" || record->status == "RECEIVED") return record->RequestPartnerHandle();
        return true;
    }
    if (property == "PARTNER_HANDLE") return record->RequestPartnerDisplayName();
    if (property == "PARTNER_DISPNAME") return record->RequestBody();
    if (property == "BODY" && playerWindow) playerWindow->ChatMessage(*record);
    return true;
}

bool PlayerSkypeLink::OnCreateApplication(const SkypeReply& reply) {
    if (!SkypeLink::OnCreateApplication(reply)) return false;
    const std::vector<SkypeApplication> applications = GetApplications();
    if (applications.empty()) return true;
    {
        std::lock_guard<std::mutex> hold(playerLock);
        // The last application in the list is taken as the player's. Only from here on do
        // CurrentApplication and the requests that depend on it have a name to work with.
        currentApplication = applications.back().name;
    }
    applications.back().RequestConnectable();
    return true;
}

bool PlayerSkypeLink::OnDeleteApplication(const SkypeReply& reply) {
    const std::string name = ReplyWords(reply)[2];
    {
        std::lock_guard<std::mutex> hold(playerLock);
        if (!currentApplication.empty() && currentApplication == name) currentApplication.clear();
    }
    return SkypeLink::OnDeleteApplication(reply);
}

bool PlayerSkypeLink::OnApplication(const SkypeReply& reply) {
    if (!SkypeLink::OnApplication(reply)) return false;
    const ReplyWords w(reply);
    const std::string current = CurrentApplication();
    if (current.empty() || w[1] != current) return false;
    const std::optional<SkypeApplication> application = FindApplication(current);
    if (!application) return false;
    const std::string property = w[2];
    if (property == "CONNECTABLE") {
        for (const auto& [user, peer] : application->peers)
            if (peer.state == "CONNECTABLE") application->ConnectUser(user);
        return false;
    }
    if (property == "CONNECTING") return true;
    if (property == "STREAMS") {
        PlayerLinkEvent event;
        event.kind = PlayerLinkEvent::STREAMS;
        for (const auto& [user, peer] : application->peers)
            if (peer.state == "CONNECTED") event.streams.push_back(peer.stream);
        if (!event.streams.empty()) PostEvent(std::move(event));
        return true;
    }
    if (property == "DATAGRAM") {
        PlayerLinkEvent event;
        event.kind = PlayerLinkEvent::DATAGRAM;
        event.token = w[3];
        const auto peer = application->peers.find(StreamUser(event.token));
        if (peer == application->peers.end()) return false;
        event.text = peer->second.datagram;
        PostEvent(std::move(event));
        return true;
    }
    return false;
}

std::string PlayerSkypeLink::CurrentApplication() const {
    std::string name;
    {
        std::lock_guard<std::mutex> hold(playerLock);
        name = currentApplication;
    }
    // The link forgets the channels of an earlier run of the client.
    return !name.empty() && FindApplication(name) ? name : std::string();
}

void PlayerSkypeLink::RequestConnectable() {
    // Works on a copy of the name, so the lock is not held during the request. Without a matching
    // application nothing is sent.
    if (const auto application = FindApplication(CurrentApplication())) application->RequestConnectable();
}

void PlayerSkypeLink::RequestStreams() {
    if (const auto application = FindApplication(CurrentApplication())) application->RequestStreams();
}

void PlayerSkypeLink::SendDatagram(const std::string& stream, const std::string& text) {
    if (const auto application = FindApplication(CurrentApplication()))
        application->SendDatagram(stream, text);
}

void PlayerSkypeLink::PostEvent(PlayerLinkEvent event) {
    bool wake = false;
    {
        std::lock_guard<std::mutex> hold(playerLock);
        if (!events.Push(std::move(event))) return;
        wake = !woken;
        woken = true;
    }
    // A notice that could not be posted is posted with the next event.
    if (wake && !(playerWindow && playerWindow->LinkEventsWaiting())) {
        std::lock_guard<std::mutex> hold(playerLock);
        woken = false;
    }
}

std::vector<PlayerLinkEvent> PlayerSkypeLink::TakeEvents() {
    std::lock_guard<std::mutex> hold(playerLock);
    woken = false;
    return events.Take();
}

bool PlayerSkypeLink::IsFriend(const std::string& handle) const {
    // A local copy, so that begin and end belong to the same list.
    const std::vector<std::string> friends = GetFriends();
    return std::find(friends.begin(), friends.end(), handle) != friends.end();
}
