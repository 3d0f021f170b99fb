// What the player's window hands to the system of each frame the scene renders: a frame
// equal to the one handed over last goes out again only once in 101 ticks; one that goes
// out is turned top row first and premultiplied, as a layered window's picture wants it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr int32_t FRAME_SIDE = 256;
constexpr size_t FRAME_ROW_BYTES = FRAME_SIDE * 4;
constexpr size_t FRAME_BYTES = FRAME_ROW_BYTES * FRAME_SIDE;
constexpr int32_t FRAME_REPEAT_TICKS = 101;

class FrameOutput {
public:
    FrameOutput() : previous(FRAME_BYTES, 0) {}

    // frame: FRAME_BYTES of blue, green, red, alpha, rows from the bottom up, as the scene
    // rendered it. True when it goes out this tick: out (FRAME_BYTES) then holds it with the
    // top row first and every colour byte multiplied by its alpha / 255, rounded down.
    bool Prepare(const uint8_t* frame, uint8_t* out);

    int32_t RepeatCounter() const { return repeat; }

private:
    std::vector<uint8_t> previous;  // the last frame that went out, as rendered
    int32_t repeat = 0;             // cycles through 1..101
};
