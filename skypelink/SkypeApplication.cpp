// The peer table of an application channel and the commands about it.
#include "skypelink/SkypeApplication.h"

#include <set>
#include <vector>

#include "skypelink/SkypeLink.h"
#include "skypelink/SkypeReply.h"

namespace {

// A peer's state moves between these words: OnConnectable adds it as CONNECTABLE, OnConnecting
// marks it CONNECTING, and OnStreams makes it CONNECTED or, once its stream is no longer listed,
// CONNECTABLE again.
const char* const CONNECTABLE = "CONNECTABLE";
const char* const CONNECTING = "CONNECTING";
const char* const CONNECTED = "CONNECTED";

// Words 3 to 10,002 of an APPLICATION reply: its user or stream list.
constexpr size_t LIST_FIRST_WORD = 3;
constexpr size_t LIST_MAX_WORDS = 10000;

// The result holds views, not copies, so the handlers make a std::string of each word before they
// look it up or keep it.
std::vector<std::string_view> ReplyList(const SkypeReply& reply) {
    return SplitReplyWords(ReplyText(reply), LIST_FIRST_WORD, LIST_MAX_WORDS);
}

}  // namespace

std::string StreamUser(const std::string& token) {
    // Searching from the end keeps a colon inside the handle: "ann:b:7" gives "ann:b", while ":7"
    // gives an empty user.
    size_t colon = token.rfind(':');
    return colon == std::string::npos ? token : token.substr(0, colon);
}

bool SkypeApplication::OnConnectable(const SkypeReply& reply) {
    std::set<std::string> listed;
    for (std::string_view word : ReplyList(reply)) listed.emplace(word);
    for (auto it = peers.begin(); it != peers.end();) {
        if (listed.count(it->first) == 0) {
            it = peers.erase(it);
        } else {
            ++it;
        }
    }
    for (const std::string& user : listed) {
        if (peers.count(user) == 0) peers[user] = ApplicationPeer{CONNECTABLE, "", ""};
    }
    return true;
}

bool SkypeApplication::OnConnecting(const SkypeReply& reply) {
    for (std::string_view word : ReplyList(reply)) {
        auto it = peers.find(std::string(word));
        // Names without an entry are skipped; this reply never adds a peer.
        if (it != peers.end()) it->second.state = CONNECTING;
    }
    return true;
}

bool SkypeApplication::OnStreams(const SkypeReply& reply) {
    std::map<std::string, std::string> streams;  // user -> token; a later token replaces an earlier one
    for (std::string_view word : ReplyList(reply)) {
        std::string token(word);
        streams[StreamUser(token)] = token;
    }
    for (auto& [user, peer] : peers) {
        if (peer.state != CONNECTED) continue;
        auto it = streams.find(user);
        if (it != streams.end()) {
            peer.stream = it->second;
            streams.erase(it);
        } else {
            peer.state = CONNECTABLE;
            peer.stream.clear();
        }
    }
    for (const auto& [user, token] : streams) {
        ApplicationPeer& peer = peers[user];
        peer.state = CONNECTED;
        peer.stream = token;
    }
    return true;
}

bool SkypeApplication::OnDatagram(const SkypeReply& reply) {
    const ReplyWords w(reply);
    auto it = peers.find(StreamUser(w[3]));
    if (it == peers.end()) return false;
    it->second.datagram = std::string(ReplyTextAfterBlanks(w.Text(), 4));
    return true;
}

// Only sends the request: the peer's entry changes when a reply reaches OnConnecting or OnStreams.
bool SkypeApplication::ConnectUser(const std::string& user) const {
    return owner != nullptr && owner->SendCommand("ALTER APPLICATION " + name + " CONNECT " + user);
}

// The stream is the whole user:n token, as kept in ApplicationPeer::stream, not the bare handle.
bool SkypeApplication::SendDatagram(const std::string& stream, const std::string& text) const {
    return owner != nullptr &&
           owner->SendCommand("ALTER APPLICATION " + name + " DATAGRAM " + stream + " " + text);
}

bool SkypeApplication::RequestConnectable() const {
    return owner != nullptr && owner->SendCommand("GET APPLICATION " + name + " CONNECTABLE");
}

bool SkypeApplication::RequestStreams() const {
    return owner != nullptr && owner->SendCommand("GET APPLICATION " + name + " STREAMS");
}
