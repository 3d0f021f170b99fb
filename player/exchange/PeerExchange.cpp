// The players' outfit exchange.
#include "player/exchange/PeerExchange.h"

#include <optional>

#include "player/exchange/PeerDatagrams.h"
#include "player/outfit/OwnOutfit.h"
#include "skypelink/SkypeApplication.h"

namespace {

// Gives a copy, so the caller's record does not depend on the store's entry staying in place.
std::optional<OutfitRecord> OwnOutfitCopy(const OutfitStore& store) {
    const OutfitRecord* own = FindOwnOutfit(store);
    if (own == nullptr) return std::nullopt;
    return *own;
}

}  // namespace

bool OutfitFilesOnDisk::WriteOutfit(const std::u16string& path, const OutfitRecord& record) {
    return WriteOutfitRecord(path, record);
}

bool OutfitFilesOnDisk::WriteAcks(const std::u16string& path, const std::string& accountName,
                                  const AckMap& acks) {
    return WriteAckFile(path, accountName, acks);
}

PeerExchange::PeerExchange(OutfitStore& store, PeerExchangeHost& host, PeerExchangeFiles& files)
    : store(store), host(host), files(files) {}

// Starts the exchange by asking each connected contact which version of the user's outfit they
// hold. If the own stamp is 50 and the contact answers "CONFIGTIME:40", OnConfigTime sends the
// record; the contact stores it and answers with 50, which OnConfigReceived notes. Equal stamps
// end the exchange after the first answer.
void PeerExchange::OnStreams(const std::vector<std::string>& connectedStreams) {
    // A user without an outfit of their own has nothing to offer.
    if (FindOwnOutfit(store) == nullptr) return;
    for (const std::string& stream : connectedStreams) host.SendDatagram(stream, QueryConfigTimeText());
}

void PeerExchange::OnDatagram(const std::string& token, std::string_view text) {
    // Answers go to the token, the stream itself, while the store's records and acknowledgements
    // are keyed by the user taken from it.
    const std::string user = StreamUser(token);
    const std::string_view command = DatagramCommand(text);
    if (command == "QUERYCONFIGTIME")
        OnQueryConfigTime(token, user);
    else if (command == "CONFIGTIME")
        OnConfigTime(token, text);
    else if (command == "CONFIG")
        OnConfig(token, user, text);
    else if (command == "CONFIGVECEIVED")
        OnConfigReceived(user, text);
}

void PeerExchange::OnQueryConfigTime(const std::string& token, const std::string& user) {
    const auto held = store.records.find(user);
    // A contact not yet held is answered with 0, which differs from any non-zero stamp and so
    // makes the other side send its outfit.
    host.SendDatagram(token, ConfigTimeText(held == store.records.end() ? 0 : held->second.timeStamp));
}

void PeerExchange::OnConfigTime(const std::string& token, std::string_view text) {
    int32_t theirs = 0;
    if (!ReadConfigTime(text, theirs)) return;
    const std::optional<OutfitRecord> own = OwnOutfitCopy(store);
    // Stamps are compared for difference, not for age: against an own stamp of 50, both 40 and 60
    // cause the record to be sent.
    if (!own || own->timeStamp == theirs) return;
    // Answered on the stream the question came on: the contact is connected there even when
    // no streams report has named it yet.
    host.SendDatagram(token, ConfigText(*own));
}

void PeerExchange::OnConfig(const std::string& token, const std::string& user, std::string_view text) {
    std::u16string path;
    // A handle that names no plain file, or names the file of another (the owner's above all).
    if (!store.ContactFilePathFor(user, u".cfg", path)) return;
    OutfitRecord received;
    if (!ReadConfig(text, received)) return;
    const auto held = store.records.find(user);
    if (held == store.records.end()) {
        store.records.emplace(user, received);
        files.WriteOutfit(path, received);
    } else if (held->second.timeStamp != received.timeStamp) {
        held->second = received;
        files.WriteOutfit(path, received);
    }
    host.SendDatagram(token, ConfigReceivedText(received.timeStamp));
    host.ContactOutfitArrived(user);
}

void PeerExchange::OnConfigReceived(const std::string& user, std::string_view text) {
    int32_t timeStamp = 0;
    if (!ReadConfigReceived(text, timeStamp)) return;
    // The acknowledgements belong to the signed-in user's account file.
    std::u16string path;
    // The file is named after the owner, while the entries in it are keyed by contact.
    if (!store.FilePathFor(store.owner, u".dat", path)) return;
    const auto known = store.acks.find(user);
    if (known != store.acks.end()) {
        // A repeated acknowledgement changes nothing, so the file is not rewritten.
        if (known->second == timeStamp) return;
        known->second = timeStamp;
    } else {
        store.acks.emplace(user, timeStamp);
    }
    // The whole map is passed on each change, not just the new entry.
    files.WriteAcks(path, store.accountName, store.acks);
}
