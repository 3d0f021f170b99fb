// An application-to-application channel that Skype reported as created, with one entry per
// contact: whether it can be connected, is being connected or is connected, its stream and the
// last datagram it sent.
#pragma once

#include <map>
#include <string>

struct SkypeReply;
class SkypeLink;

struct ApplicationPeer {
    std::string state;     // "CONNECTABLE", "CONNECTING" or "CONNECTED"
    std::string stream;    // user:n while connected, empty otherwise
    std::string datagram;  // the last datagram received from this user
};

// Every contact Skype reports is a peer, whatever its handle holds (a colon, a device name):
// whether a handle can name a file is decided only where a program makes a path of it.
class SkypeApplication {
public:
    SkypeApplication() = default;
    SkypeApplication(SkypeLink* owner, std::string name) : owner(owner), name(std::move(name)) {}
    virtual ~SkypeApplication() = default;
    SkypeApplication(const SkypeApplication&) = default;
    SkypeApplication& operator=(const SkypeApplication&) = default;

    // The four handlers that SkypeLink::OnApplication calls, on the link thread, for a reply
    // "APPLICATION <name> <property> ...", under the link's lock: they change only this object
    // and call nothing.
    virtual bool OnConnectable(const SkypeReply& reply);  // user list: keeps exactly the listed users
    virtual bool OnConnecting(const SkypeReply& reply);   // user list: marks them "CONNECTING"
    virtual bool OnStreams(const SkypeReply& reply);      // user:n list: the connected users
    virtual bool OnDatagram(const SkypeReply& reply);     // user:n and text: the peer's datagram

    // Commands about this application, sent through the owner's SendCommand (false without one).
    bool ConnectUser(const std::string& user) const;                              // ALTER .. CONNECT
    bool SendDatagram(const std::string& stream, const std::string& text) const;  // ALTER .. DATAGRAM
    bool RequestConnectable() const;  // GET APPLICATION <name> CONNECTABLE
    bool RequestStreams() const;      // GET APPLICATION <name> STREAMS

    SkypeLink* owner = nullptr;
    std::string name;
    std::map<std::string, ApplicationPeer> peers;  // ordered by the handle's bytes
};

// The user of a stream token user:n: the token up to its last colon, or the whole token.
std::string StreamUser(const std::string& token);
