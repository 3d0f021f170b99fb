// The player's Skype link.
#include "player/link/PlayerSkypeLink.h"

#include <algorithm>
#include <utility>

#include "skypelink/SkypeReply.h"

const char* const PLAYER_START_LANGUAGE = "\x02";

PlayerSkypeLink::PlayerSkypeLink(std::unique_ptr<SkypeTransport> transport)
    : SkypeLink(std::move(transport)) {
    SetUiLanguage(PLAYER_START_LANGUAGE);
}

PlayerSkypeLink::~PlayerSkypeLink() {
    // The link thread runs the overrides: it ends before this object does.
    Disconnect();
}

bool PlayerSkypeLink::OnAttached() {
    if (!SkypeLink::OnAttached()) return false;
    RequestUiLanguage();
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
    if (playerWindow) playerWindow->UiLanguageKnown();
    return true;
}

bool PlayerSkypeLink::OnMessage(const SkypeReply& reply) {
    if (!SkypeLink::OnMessage(reply)) return false;
    const std::string_view text = ReplyText(reply);
    const int32_t id = ParseReplyNumber(GetReplyWord(text.data(), text.size(), 1));
    const std::string property = GetReplyWord(text.data(), text.size(), 2);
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

bool PlayerSkypeLink::IsFriend(const std::string& handle) const {
    const std::vector<std::string> friends = GetFriends();
    return std::find(friends.begin(), friends.end(), handle) != friends.end();
}
