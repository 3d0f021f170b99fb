// The version request (type 259, the header alone) and its reply (type 260).
#pragma once

#include <cstdint>
#include <string>

#include "editor/net/NetMessage.h"

class VersionRequest : public NetMessage {
public:
    VersionRequest() : NetMessage(NET_VERSION_REQUEST) {}
    bool Parse() override;
    // Always the 6-byte packet.
    bool Build() override { return NetMessage::Build(); }
};

class VersionReply : public NetMessage {
public:
    VersionReply() : NetMessage(NET_VERSION_REPLY) {}

    // A malformed reply is refused whole: false, and the fields keep their defaults.
    bool Parse() override;
    bool Build() override;

    uint32_t newestVersion = 0;  // compared as a signed number by the editor
    std::string updaterArgument;  // 8-bit text handed to the updater
    std::string newsAddress;      // 8-bit text
};
