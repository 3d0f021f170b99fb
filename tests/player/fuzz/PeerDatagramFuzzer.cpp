// Any bytes as datagrams from a contact: the first line is the stream token, every further
// line one datagram. The exchange never writes a file for a handle that is not a plain file
// name or that is the user's own in another letter case, its answers stay short, and a
// readable outfit from any other plain handle is the copy kept.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "framework/io/SafeFileName.h"
#include "player/exchange/PeerDatagrams.h"
#include "player/exchange/PeerExchange.h"
#include "skypelink/SkypeApplication.h"

namespace {

const char* const OWNER = "me";

// A handle that names a file of its own: a plain file name, and not the user's in other case.
bool NamesItsOwnFile(const std::string& user) {
    if (!IsSafeFileNameUtf8(user)) return false;
    if (user == OWNER || user.size() != 2) return true;
    return !((user[0] == 'm' || user[0] == 'M') && (user[1] == 'e' || user[1] == 'E'));
}

class QuietPlayer : public PeerExchangeHost, public PeerExchangeFiles {
public:
    void SendDatagram(const std::string&, const std::string& text) override {
        if (text.size() > 200) abort();  // every answer is short
    }
    void ContactOutfitArrived(const std::string&) override {}
    bool WriteOutfit(const std::u16string&, const OutfitRecord&) override {
        if (!NamesItsOwnFile(user)) abort();
        return true;
    }
    bool WriteAcks(const std::u16string&, const std::string&, const AckMap&) override { return true; }
    std::string user;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t end = input.find('\n');
    const std::string token(input.substr(0, end));
    OutfitStore store;
    store.folder = u"P";
    store.owner = OWNER;
    store.records[OWNER] = OutfitRecord{};
    QuietPlayer player;
    player.user = StreamUser(token);
    PeerExchange exchange(store, player, player);
    size_t at = end == std::string_view::npos ? input.size() : end + 1;
    while (at < input.size()) {
        const size_t next = input.find('\n', at);
        const std::string_view text = input.substr(at, next == std::string_view::npos ? next : next - at);
        exchange.OnDatagram(token, text);
        // A readable outfit from a handle with a file of its own is the copy kept afterwards.
        OutfitRecord read;
        if (ReadConfig(text, read) && NamesItsOwnFile(player.user)) {
            const auto held = store.records.find(player.user);
            if (held == store.records.end() || held->second.timeStamp != read.timeStamp) abort();
        }
        at = next == std::string_view::npos ? input.size() : next + 1;
    }
    return 0;
}
