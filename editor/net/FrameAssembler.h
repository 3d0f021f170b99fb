// Assembles framed packets from a byte stream that arrives in pieces of any size. It asks for
// no more than the current frame still needs, so replies sent back to back stay apart, and it
// refuses a length field below 6 or above 4096 (such a stream cannot be resynchronised).
#pragma once

#include <cstddef>
#include <cstdint>

#include "editor/net/NetMessage.h"

class FrameAssembler {
public:
    enum class State { COLLECTING, COMPLETE, MALFORMED };

    FrameAssembler() { Reset(); }

    // Drops any partial frame and waits for the next length field.
    void Reset();

    // How many bytes the current frame still needs (never 0 while collecting), and where they go.
    size_t BytesWanted() const;
    uint8_t* WritePointer() { return buffer_ + received_; }
    // Accounts for count bytes written at WritePointer (at most BytesWanted).
    State Commit(size_t count);

    // Copies bytes in, as far as the current frame needs them; returns how many were taken.
    size_t Feed(const uint8_t* data, size_t size);

    State GetState() const { return state_; }
    // The complete frame while the state is COMPLETE; take it, then Reset.
    const uint8_t* Frame() const { return buffer_; }
    size_t FrameLength() const { return total_; }
    // The refused length field while the state is MALFORMED.
    size_t DeclaredLength() const { return total_; }

private:
    uint8_t buffer_[NET_MAX_PACKET];
    size_t received_;
    size_t total_;  // 0 until both bytes of the length field are in
    State state_;
};
