// PeerExchange: the players' outfit exchange over their application channel. Whenever a
// contact's player is connected, each side asks the other which version of its own outfit it
// holds ("QUERYCONFIGTIME:"), sends its whole outfit ("CONFIG:...") when that copy is missing
// or different, and the receiver stores it as the contact's .cfg file, acknowledges it
// ("CONFIGVECEIVED:t") and has the contact's avatar dressed again. The sender notes the
// acknowledgement in the user's account file.
//
// Platform-free and on one thread: the player runs it on its UI thread with copies of what
// Skype reported. It finishes every change of the store before it sends a datagram, so work
// that arrives while a send waits sees a consistent store.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "avatar/outfit/OutfitStore.h"

// What the exchange asks of the player around it.
class PeerExchangeHost {
public:
    virtual ~PeerExchangeHost() = default;
    // Sends text on a stream of the player's application; the outcome is not needed.
    virtual void SendDatagram(const std::string& stream, const std::string& text) = 0;
    // The contact's outfit arrived (stored, or the same as the one kept): if the contact's
    // avatar is shown it is dressed again from its file.
    virtual void ContactOutfitArrived(const std::string& user) = 0;
};

// The exchange's file writes; the player's are those of OutfitFiles.h.
class PeerExchangeFiles {
public:
    virtual ~PeerExchangeFiles() = default;
    virtual bool WriteOutfit(const std::u16string& path, const OutfitRecord& record) = 0;
    virtual bool WriteAcks(const std::u16string& path, const std::string& accountName,
                           const AckMap& acks) = 0;
};

class OutfitFilesOnDisk : public PeerExchangeFiles {
public:
    bool WriteOutfit(const std::u16string& path, const OutfitRecord& record) override;
    bool WriteAcks(const std::u16string& path, const std::string& accountName, const AckMap& acks) override;
};

class PeerExchange {
public:
    // All three outlive the exchange.
    PeerExchange(OutfitStore& store, PeerExchangeHost& host, PeerExchangeFiles& files);

    // Skype reported the open streams: the tokens (user:n) of the connected contacts. Each is
    // asked for its copy's version, when the user has an outfit of their own.
    void OnStreams(const std::vector<std::string>& connectedStreams);
    // A datagram arrived from a contact the application knows, on stream token (user:n).
    // Unreadable datagrams and unknown commands are ignored.
    void OnDatagram(const std::string& token, std::string_view text);

private:
    void OnQueryConfigTime(const std::string& token, const std::string& user);
    void OnConfigTime(const std::string& token, std::string_view text);
    void OnConfig(const std::string& token, const std::string& user, std::string_view text);
    void OnConfigReceived(const std::string& user, std::string_view text);

    OutfitStore& store;
    PeerExchangeHost& host;
    PeerExchangeFiles& files;
};
