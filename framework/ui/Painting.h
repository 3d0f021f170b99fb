// Drawing helpers the widgets share: the nine cells of a frame drawn at a place, and the
// colours of selected text.
#pragma once

#include <cstdint>

#include "framework/render/Colour.h"
#include "framework/render/ImageRecord.h"
#include "framework/ui/FrameLayout.h"

// Draws each of the nine cells of `cells` (each record's rect, relative to the frame's
// top-left corner) moved to (left, top), with the texture of the same cell of `pictures`, or
// of `cells` itself when pictures is null. The renderer's colour is left as it is.
void DrawFrameCells(ImageRecord* cells, int32_t left, int32_t top, ImageRecord* pictures = nullptr);

// The colour made opaque, and its inverse (1 - each component) made opaque: selected text
// is drawn in the inverse over a fill of the opaque colour.
Colour OpaqueColour(const Colour& c);
Colour InvertedColour(const Colour& c);
