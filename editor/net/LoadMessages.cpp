// Layout of the load request and reply.
#include "editor/net/LoadMessages.h"

#include <utility>

#include "editor/net/ServiceText.h"
#include "framework/io/ByteReader.h"
#include "framework/io/ByteWriter.h"

bool LoadRequest::Build() {
    std::vector<uint8_t> bytes = BeginPacket();
    ByteWriter writer(bytes);
    writer.U32(static_cast<uint32_t>(avatarId));
    // The low half goes first: id 0x100000002 is written as 2, then 1.
    writer.U32(static_cast<uint32_t>(avatarId >> 32));
    return FinishPacket(std::move(bytes));
}

bool LoadRequest::Parse() {
    if (!BeginParse(NET_LOAD_REQUEST, "load request")) return false;
    ByteReader reader(packet.data(), packet.size());
    reader.Skip(NET_HEADER_SIZE);
    uint32_t low = 0;
    uint32_t high = 0;
    if (!reader.U32(low) || !reader.U32(high)) return Refuse("the load request is shorter than its id");
    // Widened before the shift, since shifting a 32-bit value by 32 is undefined.
    avatarId = (static_cast<uint64_t>(high) << 32) | low;
    error.clear();
    return true;
}

bool LoadReply::Build() {
    size_t textUnits = 0;
    for (const ServiceChatEntry& entry : chatEntries) textUnits += entry.text.size();
    // A coarse limit checked before any writing: a single entry of 5000 text units is refused here
    // at once.
    if (chatEntries.size() > NET_MAX_PACKET || textUnits > NET_MAX_PACKET) {
        return Refuse("the load reply's chat entries are longer than a message");
    }
    std::vector<uint8_t> bytes = BeginPacket();
    ByteWriter writer(bytes);
    writer.U8(status);
    // A refusal carries its status byte and no outfit, and Parse reads it the same way.
    if (status == 0) WriteOutfitBlock(writer, *this);
    return FinishPacket(std::move(bytes));
}

bool LoadReply::Parse() {
    // Set before any check, so a failed parse cannot leave the status of an earlier reply behind.
    status = NET_STATUS_NO_REPLY;
    if (!BeginParse(NET_LOAD_REPLY, "load reply")) return false;
    ByteReader reader(packet.data(), packet.size());
    reader.Skip(NET_HEADER_SIZE);
    // Fields are read into a separate reply and copied only once all have been read, so a
    // truncated packet changes nothing but the status. For a refusal the copy resets the outfit to
    // its defaults.
    LoadReply out;
    if (!reader.U8(out.status)) return Refuse("the load reply has no status");
    if (out.status == 0 && !ReadOutfitBlock(reader, out)) {
        return Refuse("the load reply's fields or chat entries run past its end");
    }
    status = out.status;
    direction = out.direction;
    backdrop1 = out.backdrop1;
    backdrop2 = out.backdrop2;
    colourIndex = out.colourIndex;
    items = out.items;
    accessory = out.accessory;
    chatEntries = std::move(out.chatEntries);
    error.clear();
    return true;
}
