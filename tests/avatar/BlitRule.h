// The avatar canvas's blit rule for one pixel, written plainly as the reference the tests
// compare the engine's loops with: onto a transparent target the source is copied; otherwise
// each colour byte and the alpha are blended by the source's alpha, in integers.
#pragma once

#include <cstdint>
#include <cstring>

namespace testfiles {

inline void BlitPixelByTheRule(uint8_t* target, const uint8_t* source) {
    if (target[3] == 0) {
        std::memcpy(target, source, 4);
        return;
    }
    const int a = source[3];
    for (int k = 0; k < 3; ++k)
        target[k] = static_cast<uint8_t>((source[k] * a + target[k] * (255 - a)) / 255);
    target[3] = static_cast<uint8_t>((target[3] * (255 - a) + source[3] * a) / 255);
}

}  // namespace testfiles
