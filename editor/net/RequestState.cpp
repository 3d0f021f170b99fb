// The request's phases; every end is one compare-and-swap from OPEN.
#include "editor/net/RequestState.h"

bool RequestState::Open(uint32_t requestType, uint32_t sentAt) {
    Phase expected = NONE;
    if (!phase_.compare_exchange_strong(expected, OPENING)) return false;
    // Both before OPEN, so whoever sees OPEN sees them.
    requestType_ = requestType;
    sentAt_ = sentAt;
    phase_ = OPEN;
    return true;
}

bool RequestState::Answer(uint32_t replyType) {
    if (!IsOpen() || replyType != requestType_.load() + 1) return false;
    return End(ANSWERED);
}

bool RequestState::Fail() { return End(FAILED); }

bool RequestState::Withdraw() { return End(WITHDRAWN); }

bool RequestState::End(Phase to) {
    Phase expected = OPEN;
    return phase_.compare_exchange_strong(expected, to);
}
