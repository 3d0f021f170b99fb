// Layout of the publish request and reply; every count read from a packet is checked against it.
#include "editor/net/PublishMessages.h"

#include <utility>

#include "editor/net/ServiceText.h"
#include "framework/io/ByteReader.h"
#include "framework/io/ByteWriter.h"

// Turns publish requests and replies into packets and back. Building and parsing go through the
// fields in the same fixed order, so a change to one has to be matched in the other. Building
// appends the body to the inherited header and hands it to FinishPacket. Parsing needs a packet
// stored beforehand, and apart from a reply's status it replaces fields only once the whole body
// has been read.
PublishRequest::PublishRequest() : NetMessage(NET_PUBLISH_REQUEST) {}

// The byte count is two per UTF-16 unit plus two more, so a text of 3 units gets 8.
void PublishRequest::AddChatEntry(uint32_t actionKey, const std::u16string& text) {
    chatEntries.push_back(ServiceChatEntry{actionKey, static_cast<uint32_t>(2 * text.size() + 2), text});
}

bool PublishRequest::Build() {
    if (userName.size() > PUBLISH_MAX_USER_NAME) {
        return Refuse("the user name has " + std::to_string(userName.size()) + " characters, more than " +
                      std::to_string(PUBLISH_MAX_USER_NAME));
    }
    if (passwordDigest.size() > PUBLISH_DIGEST_BYTES || publishDigest.size() > PUBLISH_DIGEST_BYTES) {
        return Refuse("a password digest is longer than 32 characters");
    }
    // Texts long enough to overflow the 16-bit length field are refused by size below; stop
    // early so an absurd text is not copied first.
    size_t textUnits = nickname.size() + signature.size() + thirdText.size();
    for (const ServiceChatEntry& entry : chatEntries) textUnits += entry.text.size();
    // A coarse bound in units, not bytes: 3000 units pass here, but take 6000 bytes and are then
    // refused by FinishPacket.
    if (chatEntries.size() > NET_MAX_PACKET || textUnits > NET_MAX_PACKET) {
        return Refuse("the request's texts are longer than a message may hold");
    }
    std::vector<uint8_t> bytes = BeginPacket();
    ByteWriter writer(bytes);
    writer.FixedWide(userName, PUBLISH_USER_NAME_BYTES);
    writer.U16(0);
    writer.FixedAnsi(passwordDigest, PUBLISH_DIGEST_BYTES);
    writer.U8(0);
    WriteOutfitBlock(writer, *this);
    writer.CountedWide(nickname);
    writer.CountedWide(signature);
    writer.CountedWide(thirdText);
    writer.U8(profileList608);
    writer.U8(profileList609);
    writer.U8(publishType);
    writer.U8(language);
    writer.U8(0);
    // Both branches fill 33 bytes, so the layout does not depend on the type and Parse can read
    // the field unconditionally.
    if (publishType == PUBLISH_TYPE_PRIVATE_PASSWORD) {
        writer.FixedAnsi(publishDigest, PUBLISH_PASSWORD_BYTES);
    } else {
        writer.Zeros(PUBLISH_PASSWORD_BYTES);
    }
    return FinishPacket(std::move(bytes));
}

bool PublishRequest::Parse() {
    if (!BeginParse(NET_PUBLISH_REQUEST, "publish request")) return false;
    // Reads go into a separate object, so a refusal leaves this message's fields and packet as
    // they were.
    PublishRequest out;
    ByteReader reader(packet.data(), packet.size());
    reader.Skip(NET_HEADER_SIZE);
    reader.FixedWide(PUBLISH_USER_NAME_BYTES, out.userName);
    reader.Skip(2);
    reader.FixedAnsi(PUBLISH_DIGEST_BYTES, out.passwordDigest);
    reader.Skip(1);
    if (!ReadOutfitBlock(reader, out) || !ReadCountedWide(reader, out.nickname) ||
        !ReadCountedWide(reader, out.signature) || !ReadCountedWide(reader, out.thirdText)) {
        return Refuse("the publish request's chat entries or texts run past its end");
    }
    reader.U8(out.profileList608);
    reader.U8(out.profileList609);
    reader.U8(out.publishType);
    reader.U8(out.language);
    reader.Skip(1);
    reader.FixedAnsi(PUBLISH_PASSWORD_BYTES, out.publishDigest);
    // The plain reads above are not tested one by one; the reader is asked once here, before
    // anything is kept.
    if (!reader.Ok()) return Refuse("the publish request is shorter than its fields");
    // The assignment below replaces the whole object, base included, so without these three lines
    // a parsed request would lose its packet.
    out.length = length;
    out.type = type;
    out.packet = std::move(packet);
    *this = std::move(out);
    return true;
}

bool PublishReply::Build() {
    std::vector<uint8_t> bytes = BeginPacket();
    ByteWriter writer(bytes);
    writer.U8(status);
    // Any other status travels alone: status 2 makes a packet of 6 + 1 = 7 bytes.
    if (status == 0) {
        writer.U32(number);
        if (pageAddress.size() > NET_MAX_PACKET) return Refuse("the page address is longer than a message");
        writer.CountedAnsi(pageAddress);
    }
    return FinishPacket(std::move(bytes));
}

bool PublishReply::Parse() {
    status = NET_STATUS_NO_REPLY;
    if (!BeginParse(NET_PUBLISH_REPLY, "publish reply")) return false;
    ByteReader reader(packet.data(), packet.size());
    reader.Skip(NET_HEADER_SIZE);
    uint8_t readStatus = 0;
    uint32_t readNumber = 0;
    std::string readAddress;
    if (!reader.U8(readStatus)) return Refuse("the publish reply has no status");
    // Number and address are read only with status 0; after any other status they end up as 0 and
    // empty.
    if (readStatus == 0 && !(reader.U32(readNumber) && ReadCountedAnsi(reader, readAddress))) {
        return Refuse("the publish reply's number or address runs past its end");
    }
    status = readStatus;
    number = readNumber;
    pageAddress = std::move(readAddress);
    error.clear();
    return true;
}
