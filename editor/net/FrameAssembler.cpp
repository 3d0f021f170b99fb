// Frame assembly over a fixed 4096-byte buffer.
#include "editor/net/FrameAssembler.h"

#include <cstring>

void FrameAssembler::Reset() {
    received_ = 0;
    total_ = 0;
    state_ = State::COLLECTING;
}

size_t FrameAssembler::BytesWanted() const {
    if (state_ != State::COLLECTING) return 0;
    // The length field comes first: with one byte in, one more is wanted.
    if (total_ == 0) return 2 - received_;
    return total_ - received_;
}

FrameAssembler::State FrameAssembler::Commit(size_t count) {
    const size_t wanted = BytesWanted();
    if (count > wanted) count = wanted;
    received_ += count;
    if (state_ == State::COLLECTING && total_ == 0 && received_ == 2) {
        // Low byte first, and the length counts the whole frame: 0x0E 0x00 gives 14, leaving 12 to
        // fetch.
        total_ = static_cast<size_t>(buffer_[0] | (buffer_[1] << 8));
        // Refusing 0 keeps total_ == 0 meaning "length unknown"; the upper limit keeps writes
        // inside the buffer.
        if (total_ < NET_HEADER_SIZE || total_ > NET_MAX_PACKET) state_ = State::MALFORMED;
    }
    if (state_ == State::COLLECTING && total_ != 0 && received_ == total_) state_ = State::COMPLETE;
    return state_;
}

size_t FrameAssembler::Feed(const uint8_t* data, size_t size) {
    size_t taken = 0;
    // Stops at the frame's end; the returned count tells the caller where the next frame starts.
    while (taken < size && state_ == State::COLLECTING) {
        size_t step = BytesWanted();
        if (step > size - taken) step = size - taken;
        std::memcpy(WritePointer(), data + taken, step);
        taken += step;
        Commit(step);
    }
    return taken;
}
