// The service requests that came while another one waited for its reply (the service takes one
// request at a time), kept to be sent when that one ends. Platform-free.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "editor/net/NetMessage.h"

struct PendingRequest {
    uint32_t type = 0;     // NET_LOAD_REQUEST (an edit), NET_VERSION_REQUEST or NET_PUBLISH_REQUEST
    int64_t avatarId = 0;  // the edit's avatar
    NetMessage built;      // the request as it goes, built when it was asked for
};

class PendingRequests {
public:
    // Keeps a request asked for while a request of waitingType waits for its reply; the kept
    // ones go in the order they came. A version check asked during one is answered by that one
    // and not kept, nor is a second one. An edit takes the place of an older edit that still
    // waits, since each load replaces the avatar on screen: the older one's id is returned.
    // There is one publish at a time (the publish flow refuses a second one while the first
    // is under way).
    std::optional<int64_t> Keep(const PendingRequest& request, uint32_t waitingType);
    // The first kept request, taken out; none when nothing waits.
    std::optional<PendingRequest> TakeNext();
    bool Empty() const { return waiting_.empty(); }
    void Clear() { waiting_.clear(); }

private:
    std::vector<PendingRequest> waiting_;  // at most one of each type
};
