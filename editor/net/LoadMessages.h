// The load request (type 261, a 64-bit avatar id) and its reply (type 262, the stored avatar).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "editor/net/NetMessage.h"
#include "editor/net/ServiceRecords.h"

class LoadRequest : public NetMessage {
public:
    explicit LoadRequest(uint64_t avatarId = 0) : NetMessage(NET_LOAD_REQUEST), avatarId(avatarId) {}
    bool Parse() override;
    // Always the 14-byte packet: the id's low 32 bits, then its high 32 bits.
    bool Build() override;

    uint64_t avatarId;
};

class LoadReply : public NetMessage {
public:
    LoadReply() : NetMessage(NET_LOAD_REPLY) {}

    // A missing or malformed reply is refused whole: false, status NET_STATUS_NO_REPLY and
    // the other fields as they were.
    bool Parse() override;
    bool Build() override;

    uint8_t status = NET_STATUS_NO_REPLY;  // 0 found; 1 and 2 refusals
    uint8_t direction = 0;
    uint32_t backdrop1 = 0;
    uint32_t backdrop2 = 0;
    uint8_t colourIndex = 0;
    std::array<ServiceItemEntry, SERVICE_ITEM_ENTRIES> items{};
    uint32_t accessory = 0;
    std::vector<ServiceChatEntry> chatEntries;
};
