// The kept requests and their order.
#include "editor/app/PendingRequests.h"

#include <algorithm>

std::optional<int64_t> PendingRequests::Keep(const PendingRequest& request, uint32_t waitingType) {
    if (request.type == NET_VERSION_REQUEST && waitingType == NET_VERSION_REQUEST) return std::nullopt;
    const auto same = std::find_if(waiting_.begin(), waiting_.end(),
                                   [&](const PendingRequest& kept) { return kept.type == request.type; });
    if (same == waiting_.end()) {
        waiting_.push_back(request);
        return std::nullopt;
    }
    const int64_t olderId = same->avatarId;
    *same = request;
    if (request.type == NET_LOAD_REQUEST && olderId != request.avatarId) return olderId;
    return std::nullopt;
}

std::optional<PendingRequest> PendingRequests::TakeNext() {
    if (waiting_.empty()) return std::nullopt;
    const PendingRequest next = waiting_.front();
    waiting_.erase(waiting_.begin());
    return next;
}
