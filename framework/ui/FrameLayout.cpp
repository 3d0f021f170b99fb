// The nine cells of a frame laid out over an area: corners at the anchors the images carry,
// edges between them, and the centre stretched so its anchors cover the inner area.
#include "framework/ui/FrameLayout.h"

#include <algorithm>
#include <limits>

namespace {

// Sums and differences are taken 64 bits wide and every edge is kept in the 32-bit range, so
// no anchor, size or area can overflow.
int32_t Clamped(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

void SetCell(ImageRecord& image, int64_t left, int64_t top, int64_t right, int64_t bottom) {
    image.rect = Rect{Clamped(left), Clamped(top), Clamped(right), Clamped(bottom)};
}

// extent x size / anchor in floating point, size and anchor read as unsigned 32-bit values.
// An area smaller than its borders has no inner area: a negative extent counts as none.
int64_t ScaledExtent(int64_t extent, int32_t size, int32_t anchor) {
    if (extent <= 0) return 0;
    const double value = static_cast<double>(extent) * static_cast<double>(static_cast<uint32_t>(size)) /
                         static_cast<double>(static_cast<uint32_t>(anchor));
    constexpr double LIMIT = static_cast<double>(int64_t{1} << 40);  // beyond any edge, exact in a double
    return static_cast<int64_t>(std::min(value, LIMIT));
}

}  // namespace

void LayoutFrameCells(int32_t width, int32_t height, ImageRecord* img) {
    if (!img) return;
    const int64_t w = width;
    const int64_t h = height;
    auto ax = [img](int k) { return static_cast<int64_t>(img[k].anchorX); };
    auto ay = [img](int k) { return static_cast<int64_t>(img[k].anchorY); };
    SetCell(img[0], 0, 0, img[0].width, img[0].height);
    SetCell(img[2], w - ax(2), 0, w - ax(2) + img[2].width, img[2].height);
    SetCell(img[6], 0, h - ay(6), img[6].width, h - ay(6) + img[6].height);
    SetCell(img[8], w - ax(8), h - ay(8), w - ax(8) + img[8].width, h - ay(8) + img[8].height);
    SetCell(img[1], ax(0), 0, img[2].rect.left, img[1].height);
    SetCell(img[3], 0, ay(0), img[3].width, h - ay(6));
    SetCell(img[5], w - ax(5), ay(2), w - ax(5) + img[5].width, h - ay(8));
    SetCell(img[7], ax(6), h - ay(7), img[8].rect.left, h - ay(7) + img[7].height);

    // Centre: grows rightwards and upwards from the inner area's bottom-left corner. A centre
    // image without anchors cannot be scaled; it then covers just the inner area.
    const int64_t innerLeft = ax(3);
    const int64_t innerTop = ay(1);
    const int64_t innerRight = w - ax(5);
    const int64_t bottom = h - ay(7);
    if (img[4].anchorX == 0 || img[4].anchorY == 0) {
        SetCell(img[4], innerLeft, innerTop, innerRight, bottom);
        return;
    }
    const int64_t top = bottom - ScaledExtent(bottom - innerTop, img[4].height, img[4].anchorY);
    const int64_t right = innerLeft + ScaledExtent(innerRight - innerLeft, img[4].width, img[4].anchorX);
    SetCell(img[4], innerLeft, top, right, bottom);
}
