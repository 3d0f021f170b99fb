// The UI thread's part of what the Skype link reported.
#include "player/app/PlayerLinkWork.h"

#include "framework/io/DiagnosticsLog.h"
#include "framework/strings/Utf8Conversion.h"
#include "player/menu/PlayerMenuModel.h"

// Turns what the link has collected into work on the UI thread. A menu click becomes an invitation
// sent as a chat message, while stream reports and datagrams go to the exchange, which calls back
// into this object to send its answers and to announce a contact's outfit. The exchange works on
// the outfit store of the core's shared state, so what it receives is visible to the rest of the
// player.
PlayerLinkWork::PlayerLinkWork(PlayerCore& core)
    : core(core), exchange(core.Parts().state->store, *this, files) {}

void PlayerLinkWork::HandleWaitingEvents() {
    for (const PlayerLinkEvent& event : core.Parts().link->TakeEvents()) {
        // Nothing is rolled back on a throw: what the event had already sent or stored stays done.
        try {
            Handle(event);
        } catch (const std::exception&) {
            // A text that is not UTF-8: this event ends here.
        }
    }
}

void PlayerLinkWork::Handle(const PlayerLinkEvent& event) {
    switch (event.kind) {
        case PlayerLinkEvent::MENU_CLICKED:
            SendInvitation(event.users);
            break;
        case PlayerLinkEvent::STREAMS:
            exchange.OnStreams(event.streams);
            break;
        case PlayerLinkEvent::DATAGRAM:
            exchange.OnDatagram(event.token, event.text);
            break;
    }
}

void PlayerLinkWork::SendInvitation(const std::string& users) {
    const PlayerParts& parts = core.Parts();
    const PlayerState& state = *parts.state;
    // The address and the account name are read at each click, so a later SetEndpoints applies to
    // the next invitation.
    const std::u16string message = JoinMessage(state.strings, parts.webSiteUrl, state.store.accountName);
    parts.link->SendChatMessage(Utf8ToWide(users), message);
}

void PlayerLinkWork::SendDatagram(const std::string& stream, const std::string& text) {
    core.Parts().link->SendDatagram(stream, text);
}

void PlayerLinkWork::ContactOutfitArrived(const std::string& user) {
    const PlayerState& state = *core.Parts().state;
    const auto held = state.store.records.find(user);
    DiagnosticsLog::Write(
        "outfit",
        {{"from", user}, {"stamp", held == state.store.records.end() ? 0 : held->second.timeStamp}});
    // The exchange updates the store and writes a changed record before it calls here, and this
    // load by file name depends on that order.
    if (WideToUtf8(state.shownHandle) == user) core.LoadOutfitFile(Utf8ToWide(user));
}
