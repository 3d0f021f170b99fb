// Colour: one colour held at once as packed 0xAARRGGBB, as four integers and as four floats.
#pragma once

#include <cstdint>

struct Colour {
    uint32_t argb = 0;
    int32_t red = 0;
    int32_t green = 0;
    int32_t blue = 0;
    int32_t alpha = 0;
    float redF = 0.0f;
    float greenF = 0.0f;
    float blueF = 0.0f;
    float alphaF = 0.0f;

    // 1/255 as the single-precision constant the renderer and the fonts expect.
    static constexpr float BYTE_TO_FLOAT = 0.003921569f;

    static Colour FromArgb(uint32_t packed);
    static Colour FromBytes(int32_t red, int32_t green, int32_t blue, int32_t alpha);
    static Colour FromFloats(float red, float green, float blue, float alpha);
};
