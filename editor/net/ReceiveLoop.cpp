// The receive loop's reading and its rule for receive errors.
#include "editor/net/ReceiveLoop.h"

#include <memory>

#include "editor/net/FrameAssembler.h"

// Pulls bytes from a source into a frame assembler and hands each completed frame to the callback,
// until the stream ends, the source is closing, the callback returns false, a frame is malformed
// or errors become fatal. ReceiveEndText turns the returned reason into text for a failure report.
ReceiveEnd RunReceiveLoop(ReceiveSource& source,
                          const std::function<bool(const uint8_t* frame, size_t length)>& onFrame) {
    auto assembler = std::make_unique<FrameAssembler>();
    int consecutiveErrors = 0;
    for (;;) {
        if (source.Closing()) return ReceiveEnd::CLOSING;
        const int got = source.Receive(assembler->WritePointer(), assembler->BytesWanted());
        if (got == 0) return ReceiveEnd::END_OF_STREAM;
        if (got < 0) {
            // Asked again because a close can itself make the receive fail, and that must not be
            // reported as a lost connection.
            if (source.Closing()) return ReceiveEnd::CLOSING;
            // Counted before the code is examined, so an error past the limit ends as
            // TOO_MANY_ERRORS whatever its code.
            if (++consecutiveErrors > RECEIVE_MAX_CONSECUTIVE_ERRORS) return ReceiveEnd::TOO_MANY_ERRORS;
            const int code = source.LastError();
            if (code == RECEIVE_ERROR_RESET || code == RECEIVE_ERROR_INTERRUPTED ||
                code == RECEIVE_ERROR_NOT_STARTED) {
                return ReceiveEnd::CONNECTION_LOST;
            }
            assembler->Reset();
            continue;
        }
        consecutiveErrors = 0;
        const FrameAssembler::State state = assembler->Commit(static_cast<size_t>(got));
        if (state == FrameAssembler::State::MALFORMED) return ReceiveEnd::MALFORMED_FRAME;
        if (state == FrameAssembler::State::COMPLETE) {
            // The frame lives in the assembler, which is reset next, so the callback must copy
            // what it keeps.
            if (!onFrame(assembler->Frame(), assembler->FrameLength())) return ReceiveEnd::CLOSING;
            assembler->Reset();
        }
    }
}

const char* ReceiveEndText(ReceiveEnd end) {
    switch (end) {
        case ReceiveEnd::END_OF_STREAM: return "the service closed the connection";
        case ReceiveEnd::CONNECTION_LOST: return "the connection to the service was lost";
        case ReceiveEnd::TOO_MANY_ERRORS: return "receiving from the service failed repeatedly";
        case ReceiveEnd::MALFORMED_FRAME: return "the service sent a frame with an impossible length";
        case ReceiveEnd::CLOSING: return "the connection was closed";
    }
    return "the connection ended";
}
