// The layered window's frames.
#include "player/app/FrameOutput.h"

#include <cstring>

// Compares each rendered frame with the last one sent, then flips and premultiplies those that go
// out. An unchanged frame passes only when the counter reaches 101; a changed one passes at once
// without resetting it.
bool FrameOutput::Prepare(const uint8_t* frame, uint8_t* out) {
    const bool same = std::memcmp(frame, previous.data(), FRAME_BYTES) == 0;
    if (repeat >= FRAME_REPEAT_TICKS) repeat = 0;
    ++repeat;
    if (same && repeat < FRAME_REPEAT_TICKS) return false;
    std::memcpy(previous.data(), frame, FRAME_BYTES);
    for (int32_t row = 0; row < FRAME_SIDE; ++row) {
        // Output row 0 comes from source row 255.
        const uint8_t* source = frame + static_cast<size_t>(FRAME_SIDE - 1 - row) * FRAME_ROW_BYTES;
        uint8_t* target = out + static_cast<size_t>(row) * FRAME_ROW_BYTES;
        for (size_t i = 0; i < FRAME_ROW_BYTES; i += 4) {
            const unsigned alpha = source[i + 3];
            // For example, colour 200 with alpha 128 gives 25600 / 255, stored as 100.
            target[i] = static_cast<uint8_t>(source[i] * alpha / 255);
            target[i + 1] = static_cast<uint8_t>(source[i + 1] * alpha / 255);
            target[i + 2] = static_cast<uint8_t>(source[i + 2] * alpha / 255);
            target[i + 3] = static_cast<uint8_t>(alpha);
        }
    }
    return true;
}
