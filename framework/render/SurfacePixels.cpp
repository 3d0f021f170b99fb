// Locked surface rows to bottom-up BGRA.
#include "framework/render/SurfacePixels.h"

namespace {

// Repeats the top bits in the freed low bits, so that zero stays 0 and the largest value becomes
// 255. For 5 bits, 31 gives 248 | 7 = 255 and 16 gives 128 | 4 = 132. bits must be 4 to 8, or a
// shift count turns negative.
uint8_t Widen(uint32_t value, int bits) {
    return static_cast<uint8_t>((value << (8 - bits)) | (value >> (2 * bits - 8)));
}

}  // namespace

bool SurfaceToBottomUpBgra(uint32_t format, const uint8_t* rows, size_t pitch, int32_t width, int32_t height,
                           std::vector<uint8_t>& out) {
    size_t bytesPerPixel = 0;
    switch (static_cast<SurfaceFormat>(format)) {
        case SurfaceFormat::A8R8G8B8:
        case SurfaceFormat::X8R8G8B8:
            bytesPerPixel = 4;
            break;
        case SurfaceFormat::R5G6B5:
        case SurfaceFormat::X1R5G5B5:
        case SurfaceFormat::A1R5G5B5:
            bytesPerPixel = 2;
            break;
        default:
            return false;
    }
    // The sides are checked before width is cast, so a negative one never becomes a huge size_t.
    // Every refusal leaves out as it was.
    if (!rows || width < 1 || height < 1 || pitch < bytesPerPixel * static_cast<size_t>(width)) return false;
    out.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4u, 0);
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* in = rows + static_cast<size_t>(y) * pitch;
        // Source row 0 lands in the last output row: with height 3, y = 0 writes row 2.
        uint8_t* to = &out[static_cast<size_t>(height - 1 - y) * width * 4u];
        for (int32_t x = 0; x < width; ++x, to += 4) {
            if (bytesPerPixel == 4) {
                to[0] = in[x * 4 + 0];
                to[1] = in[x * 4 + 1];
                to[2] = in[x * 4 + 2];
            } else {
                // Low byte first. In the 1-5-5-5 formats bit 15 is masked away, as alpha is fixed
                // at 255.
                const uint32_t p = in[x * 2] | (in[x * 2 + 1] << 8);
                if (static_cast<SurfaceFormat>(format) == SurfaceFormat::R5G6B5) {
                    to[0] = Widen(p & 0x1F, 5);
                    to[1] = Widen((p >> 5) & 0x3F, 6);
                    to[2] = Widen(p >> 11, 5);
                } else {
                    to[0] = Widen(p & 0x1F, 5);
                    to[1] = Widen((p >> 5) & 0x1F, 5);
                    to[2] = Widen((p >> 10) & 0x1F, 5);
                }
            }
            to[3] = 255;
        }
    }
    return true;
}
