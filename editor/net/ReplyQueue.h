// ReplyQueue: the messages one connection has received and not yet dispatched, filled by
// the receiver thread and emptied by the dispatcher. The newest is taken first.
#pragma once

#include <cstddef>
#include <mutex>
#include <vector>

#include "editor/net/NetMessage.h"

class ReplyQueue {
public:
    explicit ReplyQueue(size_t capacity) : capacity_(capacity) {}

    // False (the message dropped) when the queue is full.
    bool Push(NetMessage message);
    // The newest message, removed from the queue; false when it is empty.
    bool TakeNewest(NetMessage& message);
    size_t Size();

private:
    const size_t capacity_;
    std::mutex lock_;
    std::vector<NetMessage> messages_;  // the newest at the back
};
