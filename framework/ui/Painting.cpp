// The frame cells drawn through the renderer table, and the selection colours.
#include "framework/ui/Painting.h"

#include "framework/render/RenderOps.h"

void DrawFrameCells(ImageRecord* cells, int32_t left, int32_t top, ImageRecord* pictures) {
    if (!cells) return;
    if (!pictures) pictures = cells;
    for (int k = 0; k < FRAME_CELL_COUNT; ++k) {
        const Rect& cell = cells[k].rect;
        RenderDrawTexture(&pictures[k].texture,
                          Rect{cell.left + left, cell.top + top, cell.right + left, cell.bottom + top});
    }
}

Colour OpaqueColour(const Colour& c) {
    return Colour::FromFloats(c.redF, c.greenF, c.blueF, 1.0f);
}

Colour InvertedColour(const Colour& c) {
    return Colour::FromFloats(1.0f - c.redF, 1.0f - c.greenF, 1.0f - c.blueF, 1.0f);
}
