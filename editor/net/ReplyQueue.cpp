// The received-message queue under its lock.
#include "editor/net/ReplyQueue.h"

#include <utility>

// Each method holds the one lock for its whole body, so a size can be out of date once returned; a
// full queue refuses the new message and keeps the older ones.
bool ReplyQueue::Push(NetMessage message) {
    std::lock_guard<std::mutex> hold(lock_);
    if (messages_.size() >= capacity_) return false;
    messages_.push_back(std::move(message));
    return true;
}

bool ReplyQueue::TakeNewest(NetMessage& message) {
    std::lock_guard<std::mutex> hold(lock_);
    if (messages_.empty()) return false;
    message = std::move(messages_.back());
    messages_.pop_back();
    return true;
}

size_t ReplyQueue::Size() {
    std::lock_guard<std::mutex> hold(lock_);
    return messages_.size();
}
