// One framed packet of the service protocol: a 6-byte header (uint16 total length, uint32 type)
// and a body. Each message type derives from NetMessage and adds Parse and Build.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr uint32_t NET_PUBLISH_REQUEST = 257;
constexpr uint32_t NET_PUBLISH_REPLY = 258;
constexpr uint32_t NET_VERSION_REQUEST = 259;
constexpr uint32_t NET_VERSION_REPLY = 260;
constexpr uint32_t NET_LOAD_REQUEST = 261;
constexpr uint32_t NET_LOAD_REPLY = 262;

// The status a PublishReply or LoadReply carries until a whole reply was parsed: none of the
// service's statuses, so no handler reads a missing or malformed reply as a success.
constexpr uint8_t NET_STATUS_NO_REPLY = 255;

constexpr size_t NET_HEADER_SIZE = 6;
constexpr size_t NET_MAX_PACKET = 4096;  // a whole packet, header included, sent or received

class NetMessage {
public:
    explicit NetMessage(uint32_t type = 0) : type(type) {}
    virtual ~NetMessage() = default;
    NetMessage(const NetMessage&) = default;
    NetMessage& operator=(const NetMessage&) = default;

    // Fields from the packet. The base has none and returns true.
    virtual bool Parse() { return true; }
    // A new packet from the fields, replacing any old one. The base makes the header alone.
    virtual bool Build();

    // Takes a copy of a received packet: false (and no packet) for null bytes, fewer than 6
    // bytes, or a length field below 6, above 4096 or beyond the bytes given.
    bool SetBytes(const uint8_t* bytes, size_t count);

    uint16_t GetLength() const { return length; }
    uint32_t GetType() const { return type; }
    // The packet's bytes, or null when there is none.
    const uint8_t* GetPacket() const { return packet.empty() ? nullptr : packet.data(); }
    // Why the last Parse or Build failed; empty after a success.
    const std::string& GetError() const { return error; }

protected:
    // Starts a packet of this message's type: the header with a length still to be filled.
    std::vector<uint8_t> BeginPacket() const;
    // Writes the length into the header and keeps the packet; refuses (with an error and no
    // packet) one that would exceed 4096 bytes, so nothing is ever cut or wrapped.
    bool FinishPacket(std::vector<uint8_t> bytes);
    // The start of Parse: a packet must be present and carry the expected type.
    bool BeginParse(uint32_t expected, const char* what);
    bool Refuse(std::string why);

    uint16_t length = 0;
    uint32_t type;
    std::vector<uint8_t> packet;
    std::string error;
};
