// The publish request (type 257) and its reply (type 258).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/net/NetMessage.h"
#include "editor/net/ServiceRecords.h"

constexpr size_t PUBLISH_USER_NAME_BYTES = 48;  // at most 23 UTF-16 characters and a zero
constexpr size_t PUBLISH_MAX_USER_NAME = 23;
constexpr size_t PUBLISH_DIGEST_BYTES = 32;
constexpr size_t PUBLISH_PASSWORD_BYTES = 33;  // 32 hexadecimal digits and a zero

// Publish types carried by the request.
constexpr uint8_t PUBLISH_TYPE_PRIVATE_PASSWORD = 2;  // the only type that carries its password digest

class PublishRequest : public NetMessage {
public:
    PublishRequest();

    // Appends {key, 2 x length + 2, text} to the chat list.
    void AddChatEntry(uint32_t actionKey, const std::u16string& text);

    bool Parse() override;
    // Refuses a user name over 23 characters, a digest over 32 and a request over 4096 bytes.
    bool Build() override;

    std::u16string userName;
    std::string passwordDigest;  // 32 lower-case hexadecimal digits
    uint8_t direction = 0;
    uint32_t backdrop1 = 0;
    uint32_t backdrop2 = 0;
    uint8_t colourIndex = 4;
    std::array<ServiceItemEntry, SERVICE_ITEM_ENTRIES> items{};
    uint32_t accessory = 0;
    std::vector<ServiceChatEntry> chatEntries;
    std::u16string nickname;
    std::u16string signature;
    std::u16string thirdText;
    uint8_t profileList608 = 0;
    uint8_t profileList609 = 0;
    uint8_t publishType = 0;
    uint8_t language = 0;
    std::string publishDigest;  // carried only when publishType is 2
};

class PublishReply : public NetMessage {
public:
    PublishReply() : NetMessage(NET_PUBLISH_REPLY) {}

    // A missing or malformed reply is refused whole: false, status NET_STATUS_NO_REPLY and
    // the other fields as they were.
    bool Parse() override;
    bool Build() override;

    uint8_t status = NET_STATUS_NO_REPLY;  // 0 published; 1, 2, 3 refusals
    uint32_t number = 0;
    std::string pageAddress;  // 8-bit text
};
