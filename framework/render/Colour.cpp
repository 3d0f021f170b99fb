// Colour construction from its three forms; all nine fields are always filled together.
#include "framework/render/Colour.h"

namespace {

uint32_t PackBytes(int32_t red, int32_t green, int32_t blue, int32_t alpha) {
    // Components outside 0..255 keep their integer form; only the packed form is masked.
    return (static_cast<uint32_t>(alpha) << 24) | ((static_cast<uint32_t>(red) & 255u) << 16) |
           ((static_cast<uint32_t>(green) & 255u) << 8) | (static_cast<uint32_t>(blue) & 255u);
}

void FillFloats(Colour& c) {
    c.redF = static_cast<float>(c.red) * Colour::BYTE_TO_FLOAT;
    c.greenF = static_cast<float>(c.green) * Colour::BYTE_TO_FLOAT;
    c.blueF = static_cast<float>(c.blue) * Colour::BYTE_TO_FLOAT;
    c.alphaF = static_cast<float>(c.alpha) * Colour::BYTE_TO_FLOAT;
}

// Float to integer truncated toward zero, clamped to the int32 range so that a wild float
// (infinity, NaN, 1e30) cannot make the conversion undefined.
int32_t TruncateToInt(float f) {
    const double v = static_cast<double>(f) * 255.0;
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return INT32_MAX;
    if (v <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(v);
}

}  // namespace

Colour Colour::FromArgb(uint32_t packed) {
    Colour c;
    c.argb = packed;
    c.alpha = static_cast<int32_t>((packed >> 24) & 255u);
    c.red = static_cast<int32_t>((packed >> 16) & 255u);
    c.green = static_cast<int32_t>((packed >> 8) & 255u);
    c.blue = static_cast<int32_t>(packed & 255u);
    FillFloats(c);
    return c;
}

Colour Colour::FromBytes(int32_t red, int32_t green, int32_t blue, int32_t alpha) {
    Colour c;
    c.red = red;
    c.green = green;
    c.blue = blue;
    c.alpha = alpha;
    FillFloats(c);
    c.argb = PackBytes(red, green, blue, alpha);
    return c;
}

Colour Colour::FromFloats(float red, float green, float blue, float alpha) {
    Colour c;
    c.redF = red;
    c.greenF = green;
    c.blueF = blue;
    c.alphaF = alpha;
    c.red = TruncateToInt(red);
    c.green = TruncateToInt(green);
    c.blue = TruncateToInt(blue);
    c.alpha = TruncateToInt(alpha);
    c.argb = PackBytes(c.red, c.green, c.blue, c.alpha);
    return c;
}
