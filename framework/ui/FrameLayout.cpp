// The nine cells of a frame laid out over an area: corners at the anchors the images carry,
// edges between them, and the centre stretched so its anchors cover the inner area.
#include "framework/ui/FrameLayout.h"

#include <limits>

namespace {

void SetCell(ImageRecord& image, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    image.rect = Rect{left, top, right, bottom};
}

// The products read their operands as unsigned 32-bit values; the result is kept in range.
int32_t ScaledExtent(int32_t extent, int32_t size, int32_t anchor) {
    const double value = static_cast<double>(static_cast<uint32_t>(extent)) *
                         static_cast<double>(static_cast<uint32_t>(size)) /
                         static_cast<double>(static_cast<uint32_t>(anchor));
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

}  // namespace

void LayoutFrameCells(int32_t w, int32_t h, ImageRecord* img) {
    if (!img) return;
    SetCell(img[0], 0, 0, img[0].width, img[0].height);
    SetCell(img[2], w - img[2].anchorX, 0, w - img[2].anchorX + img[2].width, img[2].height);
    SetCell(img[6], 0, h - img[6].anchorY, img[6].width, h - img[6].anchorY + img[6].height);
    SetCell(img[8], w - img[8].anchorX, h - img[8].anchorY, w - img[8].anchorX + img[8].width,
            h - img[8].anchorY + img[8].height);
    SetCell(img[1], img[0].anchorX, 0, img[2].rect.left, img[1].height);
    SetCell(img[3], 0, img[0].anchorY, img[3].width, h - img[6].anchorY);
    SetCell(img[5], w - img[5].anchorX, img[2].anchorY, w - img[5].anchorX + img[5].width, h - img[8].anchorY);
    SetCell(img[7], img[6].anchorX, h - img[7].anchorY, img[8].rect.left, h - img[7].anchorY + img[7].height);

    // Centre: grows rightwards and upwards from the inner area's bottom-left corner. A centre
    // image without anchors cannot be scaled; it then covers just the inner area.
    const int32_t innerLeft = img[3].anchorX;
    const int32_t innerTop = img[1].anchorY;
    const int32_t innerRight = w - img[5].anchorX;
    const int32_t bottom = h - img[7].anchorY;
    if (img[4].anchorX == 0 || img[4].anchorY == 0) {
        SetCell(img[4], innerLeft, innerTop, innerRight, bottom);
        return;
    }
    const int32_t top = bottom - ScaledExtent(bottom - innerTop, img[4].height, img[4].anchorY);
    const int32_t right = innerLeft + ScaledExtent(innerRight - innerLeft, img[4].width, img[4].anchorX);
    SetCell(img[4], innerLeft, top, right, bottom);
}
