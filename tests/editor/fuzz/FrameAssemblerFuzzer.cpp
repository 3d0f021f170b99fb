// Any byte stream, cut into pieces whose sizes the first bytes choose: the assembler never
// writes past its buffer and every frame it yields has the length its header declares.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "editor/net/FrameAssembler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const size_t piece = 1 + data[0] % 64;
    data += 1;
    size -= 1;
    FrameAssembler assembler;
    size_t at = 0;
    while (at < size) {
        const size_t chunk = piece < size - at ? piece : size - at;
        size_t used = 0;
        while (used < chunk) {
            const size_t taken = assembler.Feed(data + at + used, chunk - used);
            used += taken;
            const FrameAssembler::State state = assembler.GetState();
            if (state == FrameAssembler::State::MALFORMED) return 0;
            if (state == FrameAssembler::State::COMPLETE) {
                const uint8_t* frame = assembler.Frame();
                const size_t length = static_cast<size_t>(frame[0] | (frame[1] << 8));
                if (length != assembler.FrameLength() || length < 6 || length > 4096) abort();
                assembler.Reset();
            } else if (taken == 0) {
                abort();  // collecting but took nothing: the stream would stall
            }
        }
        at += chunk;
    }
    return 0;
}
