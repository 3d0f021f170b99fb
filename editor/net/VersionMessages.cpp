// Layout of the version request and reply.
#include "editor/net/VersionMessages.h"

#include <utility>
#include <vector>

#include "editor/net/ServiceText.h"
#include "framework/io/ByteReader.h"
#include "framework/io/ByteWriter.h"

// Checks the version request and converts the version reply to and from its packet: the header,
// the version number, then two counted 8-bit texts. Build and Parse must keep the same field
// order.
bool VersionRequest::Parse() { return BeginParse(NET_VERSION_REQUEST, "version request"); }

bool VersionReply::Build() {
    // Tested before any bytes are written, so oversized texts are never copied into a packet.
    if (updaterArgument.size() + newsAddress.size() > NET_MAX_PACKET) {
        return Refuse("the version reply's texts are longer than a message");
    }
    std::vector<uint8_t> bytes = BeginPacket();
    ByteWriter writer(bytes);
    writer.U32(newestVersion);
    writer.CountedAnsi(updaterArgument);
    writer.CountedAnsi(newsAddress);
    return FinishPacket(std::move(bytes));
}

bool VersionReply::Parse() {
    if (!BeginParse(NET_VERSION_REPLY, "version reply")) return false;
    ByteReader reader(packet.data(), packet.size());
    reader.Skip(NET_HEADER_SIZE);
    uint32_t version = 0;
    std::string argument;
    std::string news;
    // The reads run left to right in wire order and stop at the first failure; they fill locals,
    // so a refused reply leaves the fields untouched.
    if (!reader.U32(version) || !ReadCountedAnsi(reader, argument) || !ReadCountedAnsi(reader, news)) {
        return Refuse("the version reply's texts run past its end");
    }
    newestVersion = version;
    updaterArgument = std::move(argument);
    newsAddress = std::move(news);
    error.clear();
    return true;
}
