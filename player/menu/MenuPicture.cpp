// The menu's small pictures.
#include "player/menu/MenuPicture.h"

#include <algorithm>
#include <cmath>

#include "framework/io/ByteReader.h"

namespace {

// Turns the bytes of a 32-bit bitmap resource into a MenuPicture, and flattens such a picture onto
// one opaque colour at another size. ReadMenuPicture checks the header before it sizes a buffer,
// and RenderMenuPicture checks the picture's buffer again, so neither relies on the other having
// run. Rows stay in their stored order throughout; nothing is flipped.
constexpr uint32_t INFO_HEADER_SIZE = 40;
constexpr uint32_t BI_RGB_COMPRESSION = 0;

// How much of source span [i, i + 1) lies in [from, to).
double Overlap(int32_t i, double from, double to) {
    // The difference is negative when the two spans do not meet, hence the floor of 0. With from
    // 1.5 and to 3.0, i = 1 gives 0.5 and i = 2 gives 1.
    return std::max(0.0, std::min(to, i + 1.0) - std::max(from, static_cast<double>(i)));
}

}  // namespace

bool ReadMenuPicture(const uint8_t* data, size_t size, MenuPicture& out) {
    ByteReader reader(data, size);
    uint32_t headerSize = 0, width = 0, height = 0, compression = 0;
    uint16_t planes = 0, bits = 0;
    if (!reader.U32(headerSize) || !reader.U32(width) || !reader.U32(height) || !reader.U16(planes) ||
        !reader.U16(bits) || !reader.U32(compression))
        return false;
    // Width and height as signed: a negative height would be a top-down picture.
    const int32_t w = static_cast<int32_t>(width);
    const int32_t h = static_cast<int32_t>(height);
    if (headerSize != INFO_HEADER_SIZE || planes != 1 || bits != 32 || compression != BI_RGB_COMPRESSION)
        return false;
    if (w < 1 || h < 1 || w > MENU_PICTURE_MAX_SIDE || h > MENU_PICTURE_MAX_SIDE) return false;
    // The limits above keep this at 256 * 256 * 4 = 262144 bytes or less, so the product cannot
    // overflow.
    const size_t bytes = static_cast<size_t>(w) * h * 4;
    // The fields read so far end at byte 20; the rest of the header is skipped to reach the
    // pixels.
    if (!reader.Seek(INFO_HEADER_SIZE)) return false;
    MenuPicture picture;
    picture.width = w;
    picture.height = h;
    picture.pixels.resize(bytes);
    if (!reader.Bytes(picture.pixels.data(), bytes)) return false;
    // Assigned only once everything was read, so a failed read leaves the caller's picture as it
    // was.
    out = std::move(picture);
    return true;
}

std::vector<uint8_t> RenderMenuPicture(const MenuPicture& picture, uint32_t background, int32_t width,
                                       int32_t height) {
    if (width < 1 || height < 1 || width > MENU_PICTURE_MAX_SIDE || height > MENU_PICTURE_MAX_SIDE) return {};
    if (picture.width < 1 || picture.height < 1 ||
        picture.pixels.size() != static_cast<size_t>(picture.width) * picture.height * 4)
        return {};
    // Split in the order of the pixel bytes, blue first, so that one channel index serves both.
    const double under[3] = {static_cast<double>((background >> 16) & 0xFF),
                             static_cast<double>((background >> 8) & 0xFF),
                             static_cast<double>(background & 0xFF)};
    // Source pixels per target pixel: from 32 wide to 16, sx is 2 and target x = 3 covers source 6
    // to 8.
    const double sx = static_cast<double>(picture.width) / width;
    const double sy = static_cast<double>(picture.height) / height;
    std::vector<uint8_t> out(static_cast<size_t>(width) * height * 4);
    for (int32_t y = 0; y < height; ++y) {
        const double y0 = y * sy, y1 = (y + 1) * sy;
        for (int32_t x = 0; x < width; ++x) {
            const double x0 = x * sx, x1 = (x + 1) * sx;
            // Premultiplied sums over the covered area, then the background under what is left.
            double sum[3] = {0, 0, 0}, alpha = 0, area = 0;
            for (int32_t j = static_cast<int32_t>(y0); j < picture.height && j < y1; ++j) {
                const double wy = Overlap(j, y0, y1);
                for (int32_t i = static_cast<int32_t>(x0); i < picture.width && i < x1; ++i) {
                    const double weight = wy * Overlap(i, x0, x1);
                    const uint8_t* p = &picture.pixels[(static_cast<size_t>(j) * picture.width + i) * 4];
                    // Weighting colour by alpha keeps the hidden colour of transparent pixels out
                    // of the average.
                    const double a = p[3] / 255.0 * weight;
                    for (int c = 0; c < 3; ++c) sum[c] += p[c] * a;
                    alpha += a;
                    area += weight;
                }
            }
            uint8_t* o = &out[(static_cast<size_t>(y) * width + x) * 4];
            for (int c = 0; c < 3; ++c) {
                // A white pixel on black with a quarter of the area covered: (255 + 0 * 3) / 4 =
                // 63.75, stored as 64.
                const double v = area > 0 ? (sum[c] + under[c] * (area - alpha)) / area : under[c];
                o[c] = static_cast<uint8_t>(std::lround(std::min(255.0, std::max(0.0, v))));
            }
            o[3] = 255;
        }
    }
    return out;
}
