// The packet holder shared by every service message.
#include "editor/net/NetMessage.h"

#include <utility>

#include "framework/io/ByteReader.h"
#include "framework/io/ByteWriter.h"

// Frames packets as a two-byte total length, a four-byte type and a body. Outgoing bytes start in
// BeginPacket, gain a body in a derived Build and are stored by FinishPacket; incoming bytes enter
// through SetBytes, and a derived Parse calls BeginParse before reading them. Failures go through
// Refuse, which keeps the reason in the message.
bool NetMessage::Build() { return FinishPacket(BeginPacket()); }

bool NetMessage::SetBytes(const uint8_t* bytes, size_t count) {
    packet.clear();
    length = 0;
    if (bytes == nullptr || count < NET_HEADER_SIZE) return Refuse("a packet needs at least its 6-byte header");
    ByteReader reader(bytes, count);
    uint16_t declared = 0;
    uint32_t declaredType = 0;
    reader.U16(declared);
    reader.U32(declaredType);
    if (declared < NET_HEADER_SIZE || declared > NET_MAX_PACKET || declared > count) {
        return Refuse("the packet's length field " + std::to_string(declared) + " does not fit its " +
                      std::to_string(count) + " bytes");
    }
    // The stored packet ends at the declared length: given 20 bytes and a length field of 10, the
    // last 10 are left out. The type read from the packet replaces the one set at construction.
    length = declared;
    type = declaredType;
    packet.assign(bytes, bytes + declared);
    error.clear();
    return true;
}

std::vector<uint8_t> NetMessage::BeginPacket() const {
    std::vector<uint8_t> bytes;
    ByteWriter writer(bytes);
    writer.U16(0);
    writer.U32(type);
    return bytes;
}

bool NetMessage::FinishPacket(std::vector<uint8_t> bytes) {
    if (bytes.size() > NET_MAX_PACKET) {
        packet.clear();
        length = 0;
        return Refuse("the message would be " + std::to_string(bytes.size()) + " bytes, more than the " +
                      std::to_string(NET_MAX_PACKET) + " a message may hold");
    }
    // Low byte first: 300 bytes are stored as 44, then 1. Starting from BeginPacket's header
    // guarantees that both places exist.
    bytes[0] = static_cast<uint8_t>(bytes.size());
    bytes[1] = static_cast<uint8_t>(bytes.size() >> 8);
    length = static_cast<uint16_t>(bytes.size());
    packet = std::move(bytes);
    error.clear();
    return true;
}

bool NetMessage::BeginParse(uint32_t expected, const char* what) {
    if (packet.empty()) return Refuse(std::string("no packet to read a ") + what + " from");
    if (type != expected) {
        return Refuse(std::string("a packet of type ") + std::to_string(type) + " is not a " + what);
    }
    return true;
}

bool NetMessage::Refuse(std::string why) {
    error = std::move(why);
    return false;
}
