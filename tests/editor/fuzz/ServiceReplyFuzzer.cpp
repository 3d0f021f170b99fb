// Any bytes as every service message: SetBytes and Parse never read outside the packet, and a
// message that parses builds back into a packet that parses to the same fields.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "editor/net/LoadMessages.h"
#include "editor/net/PublishMessages.h"
#include "editor/net/VersionMessages.h"

namespace {

// Chat entries by key and text; the byte count is rebuilt from the text.
bool SameChat(const std::vector<ServiceChatEntry>& a, const std::vector<ServiceChatEntry>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].actionKey != b[i].actionKey || a[i].text != b[i].text) return false;
    return true;
}

bool SameItems(const std::array<ServiceItemEntry, SERVICE_ITEM_ENTRIES>& a,
               const std::array<ServiceItemEntry, SERVICE_ITEM_ENTRIES>& b) {
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].itemId != b[i].itemId || a[i].colour != b[i].colour) return false;
    return true;
}

bool SameFields(const PublishReply& a, const PublishReply& b) {
    return a.status == b.status && a.number == b.number && a.pageAddress == b.pageAddress;
}
bool SameFields(const VersionReply& a, const VersionReply& b) {
    return a.newestVersion == b.newestVersion && a.updaterArgument == b.updaterArgument &&
           a.newsAddress == b.newsAddress;
}
bool SameFields(const LoadReply& a, const LoadReply& b) {
    return a.status == b.status && a.direction == b.direction && a.backdrop1 == b.backdrop1 &&
           a.backdrop2 == b.backdrop2 && a.colourIndex == b.colourIndex && SameItems(a.items, b.items) &&
           a.accessory == b.accessory && SameChat(a.chatEntries, b.chatEntries);
}
bool SameFields(const PublishRequest& a, const PublishRequest& b) {
    // The publish digest travels only with the publish type that carries it.
    const bool digests = a.publishType != PUBLISH_TYPE_PRIVATE_PASSWORD || a.publishDigest == b.publishDigest;
    return a.userName == b.userName && a.passwordDigest == b.passwordDigest && a.direction == b.direction &&
           a.backdrop1 == b.backdrop1 && a.backdrop2 == b.backdrop2 && a.colourIndex == b.colourIndex &&
           SameItems(a.items, b.items) && a.accessory == b.accessory && SameChat(a.chatEntries, b.chatEntries) &&
           a.nickname == b.nickname && a.signature == b.signature && a.thirdText == b.thirdText &&
           a.profileList608 == b.profileList608 && a.profileList609 == b.profileList609 &&
           a.publishType == b.publishType && a.language == b.language && digests;
}
bool SameFields(const LoadRequest& a, const LoadRequest& b) { return a.avatarId == b.avatarId; }
bool SameFields(const VersionRequest&, const VersionRequest&) { return true; }

template <typename Message>
void Check(const uint8_t* data, size_t size) {
    Message message;
    if (!message.SetBytes(data, size) || !message.Parse()) return;
    Message again = message;
    if (!again.Build()) return;  // a field too long to send again (a user name of 24 characters)
    Message reread;
    if (!reread.SetBytes(again.GetPacket(), again.GetLength()) || !reread.Parse()) abort();
    if (!SameFields(message, reread)) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Check<PublishReply>(data, size);
    Check<VersionReply>(data, size);
    Check<LoadReply>(data, size);
    Check<PublishRequest>(data, size);
    Check<LoadRequest>(data, size);
    Check<VersionRequest>(data, size);
    return 0;
}
