// PlayerLinkWork: the UI thread's part of what the Skype link reported - the invitation sent
// when the user clicks the chat menu entry, and the players' outfit exchange with its files
// and the redressing of a contact who is on screen. Platform-free.
#pragma once

#include "player/app/PlayerCore.h"
#include "player/exchange/PeerExchange.h"
#include "player/link/PlayerLinkEvent.h"

class PlayerLinkWork : public PeerExchangeHost {
public:
    // core outlives this object.
    explicit PlayerLinkWork(PlayerCore& core);

    // Takes the link's waiting events and handles each in order. An event whose texts are not
    // UTF-8 ends its own handling; the next goes on.
    void HandleWaitingEvents();
    void Handle(const PlayerLinkEvent& event);

    // PeerExchangeHost.
    void SendDatagram(const std::string& stream, const std::string& text) override;
    void ContactOutfitArrived(const std::string& user) override;

private:
    void SendInvitation(const std::string& users);

    PlayerCore& core;
    OutfitFilesOnDisk files;
    PeerExchange exchange;
};
