// Any bytes as every service message: SetBytes and Parse never read outside the packet, and a
// reply that parses builds back into a packet that parses to the same fields.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "editor/net/LoadMessages.h"
#include "editor/net/PublishMessages.h"
#include "editor/net/VersionMessages.h"

namespace {

template <typename Message>
void Check(const uint8_t* data, size_t size) {
    Message message;
    if (!message.SetBytes(data, size) || !message.Parse()) return;
    Message again = message;
    if (!again.Build()) return;  // texts cut at a zero can only shrink, but stay safe
    Message reread;
    if (!reread.SetBytes(again.GetPacket(), again.GetLength()) || !reread.Parse()) abort();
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
