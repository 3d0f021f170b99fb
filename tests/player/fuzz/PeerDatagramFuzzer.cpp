// Any bytes as datagrams from a contact: the first line is the stream token, every further
// line one datagram. The exchange never writes a file for a handle that is not a plain file
// name, its answers stay short, and a readable outfit from a plain handle is the copy kept.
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

class QuietPlayer : public PeerExchangeHost, public PeerExchangeFiles {
public:
    void SendDatagram(const std::string&, const std::string& text) override {
        if (text.size() > 200) abort();  // every answer is short
    }
    void ContactOutfitArrived(const std::string&) override {}
    bool WriteOutfit(const std::u16string&, const OutfitRecord&) override {
        if (!IsSafeFileNameUtf8(user)) abort();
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
    store.owner = "me";
    store.records["me"] = OutfitRecord{};
    QuietPlayer player;
    player.user = StreamUser(token);
    PeerExchange exchange(store, player, player);
    size_t at = end == std::string_view::npos ? input.size() : end + 1;
    while (at < input.size()) {
        const size_t next = input.find('\n', at);
        const std::string_view text = input.substr(at, next == std::string_view::npos ? next : next - at);
        exchange.OnDatagram(token, text);
        // A readable outfit from a plain handle is the copy kept afterwards.
        OutfitRecord read;
        if (ReadConfig(text, read) && IsSafeFileNameUtf8(player.user)) {
            const auto held = store.records.find(player.user);
            if (held == store.records.end() || held->second.timeStamp != read.timeStamp) abort();
        }
        at = next == std::string_view::npos ? input.size() : next + 1;
    }
    return 0;
}
