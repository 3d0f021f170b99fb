// Image keys. The 32-bit step wraps modulo 2^32 like the stored keys expect; it is computed
// in unsigned arithmetic so that the wrap is defined behaviour.
#include "avatar/catalogue/ImageKey.h"

namespace {

uint32_t U(int32_t v) { return static_cast<uint32_t>(v); }

int32_t Signed(uint32_t v) {
    // Two's-complement reinterpretation without relying on an implementation-defined cast.
    return v <= 0x7FFFFFFFu ? static_cast<int32_t>(v) : -static_cast<int32_t>(~v) - 1;
}

}  // namespace

int64_t MakeImageKey(int32_t id, int32_t a, int32_t b, int32_t c, int32_t d, int32_t e) {
    if (a == IMAGE_BODY_PART) {
        e = id / 1000;  // truncates toward zero
        id = id % 1000;
    }
    uint32_t t = U(id) * 100u + U(a);
    t = t * 10u + U(b);
    t = t * 10u + U(c);
    t = t * 100u + U(d);
    return static_cast<int64_t>(Signed(t)) * 1000 + e;
}
