// RequestState: the life of the one request a service connection carries. It is opened when
// the request is sent and then ends exactly once: answered by its reply, failed (time-out,
// connection ended, malformed frame) or withdrawn (the send itself failed, which the caller
// learns from Send). Each end is taken by whichever thread gets there first; the others see
// it taken, so a request gets at most one message.
#pragma once

#include <atomic>
#include <cstdint>

class RequestState {
public:
    enum Phase : uint8_t { NONE, OPENING, OPEN, ANSWERED, FAILED, WITHDRAWN };

    // Opens the request of this type, sent at the tick count sentAt; false (nothing changed)
    // when one was already opened on this connection.
    bool Open(uint32_t requestType, uint32_t sentAt = 0);
    // True once for the reply that answers the open request (its type is the request's + 1).
    bool Answer(uint32_t replyType);
    // True once when the open request ends without its reply.
    bool Fail();
    // True when the open request is taken back before anything was reported for it.
    bool Withdraw();

    bool IsOpen() const { return phase_.load() == OPEN; }
    Phase GetPhase() const { return phase_.load(); }
    uint32_t RequestType() const { return requestType_.load(); }
    uint32_t SentAt() const { return sentAt_.load(); }

private:
    bool End(Phase to);

    std::atomic<Phase> phase_{NONE};
    std::atomic<uint32_t> requestType_{0};
    std::atomic<uint32_t> sentAt_{0};
};
