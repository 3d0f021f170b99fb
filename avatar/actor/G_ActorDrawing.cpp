// Showing the actor: the current frame with its body parts through the renderer, or into
// the 256 x 256 canvas, and the advance of the animation that follows every draw. Places add
// catalogue coordinates to each other: they are summed 64 bits wide and kept within the
// 32-bit range (ClampedCoordinate), where a place off the screen or canvas stays off it.
#include "avatar/actor/G_Actor.h"

#include <algorithm>

#include "avatar/actor/BubbleRenderer.h"
#include "avatar/catalogue/Compositing.h"
#include "framework/render/RenderOps.h"

namespace {

// Where a composed frame and the body parts land in the canvas: 40 columns left of the
// frame's offset, and rows counted from the bottom (242 - y - height).
constexpr int32_t CANVAS_SHIFT_X = 40;
// Both kinds of blit measure down from this row. A body part 30 pixels high with no offset starts
// at 242 - 30 = 212, and a composed frame 128 high starts at 242 - 128 = 114, so both end at the
// same row.
constexpr int32_t CANVAS_BASE_ROW = 242;
// The badge beside the frame on screen.
constexpr int32_t BADGE_X = 102, BADGE_Y = 103;

// A null info gets the last colour, and self is tested before friend, so an info that is both
// counts as self.
Colour NameTagColour(const ActorBaseInfo* info) {
    if (info && info->IsSelf()) return Colour::FromFloats(1.0f, 1.0f, 1.0f, 1.0f);
    if (info && info->IsFriend()) return Colour::FromFloats(0.969f, 0.714f, 0.118f, 1.0f);
    return Colour::FromFloats(0.624f, 0.824f, 1.0f, 1.0f);
}

}  // namespace

// Draw and RenderFrame index frameSet by frameIndex and read frame->layers[0], so they must pass
// this test first. The pointers are tested before action->frames is touched.
bool G_Actor::HasShownFrame() const {
    return action && frame && frameIndex >= 0 && static_cast<size_t>(frameIndex) < action->frames.size();
}

// Bit d of the mask stands for direction d: a mask of 0x81 puts the part behind the frame in
// directions 0 and 7 and in front in the others. The range test comes first because shifting by a
// negative or too large count is undefined.
bool G_Actor::IsBodyPartBehind(const BodyPart& part) const {
    const int32_t d = InfoDirection();
    return d >= 0 && d < 32 && ((part.directionMask >> d) & 1u) != 0;
}

void G_Actor::Draw(int32_t x, int32_t y) {
    if (!HasShownFrame()) return;
    lastTick = clock();
    const FrameLayer& head = frame->layers[0];
    frameX = ClampedCoordinate(int64_t{x} + head.x);
    frameY = ClampedCoordinate(int64_t{y} + head.y);
    if (shownFrameSet) {
        DrawBodyParts(x, y, true);
        if (head.image > 0)
            DrawImageRecord(BadgeImageB, ClampedCoordinate(int64_t{x} + BADGE_X),
                            ClampedCoordinate(int64_t{y} + BADGE_Y));
        DrawImageRecord(frameSet.frames[static_cast<size_t>(frameIndex)], frameX, frameY);
        DrawBodyParts(x, y, false);
    }
    if (head.image > 0) {
        if (BubbleShown()) DrawSpeechBubble();
        const Colour white = Colour::FromFloats(1.0f, 1.0f, 1.0f, 1.0f);
        RenderSetColour(white);
        if (BubbleRenderer* bubbles = host ? host->Bubbles() : nullptr) {
            bubbles->SetText(12, name);
            const int64_t left = int64_t{frameX} - static_cast<int32_t>(bubbles->GetTextWidth(12) * 0.5);
            bubbles->DrawText(12, ClampedCoordinate(left + 72), ClampedCoordinate(int64_t{frameY} + 18),
                              Colour::FromFloats(0.0f, 0.0f, 0.0f, 1.0f));
            bubbles->DrawText(12, ClampedCoordinate(left + 71), ClampedCoordinate(int64_t{frameY} + 17),
                              NameTagColour(info.get()));
        }
        RenderSetColour(white);
    }
    Advance();
}

void G_Actor::DrawBodyParts(int32_t x, int32_t y, bool behind) {
    const size_t first = static_cast<size_t>(frameSet.firstBodyPart[static_cast<size_t>(frameIndex)]);
    for (size_t k = 0; k < frame->bodyParts.size() && first + k < frameSet.bodyPartImages.size(); ++k) {
        const BodyPart& part = frame->bodyParts[k];
        if (IsBodyPartBehind(part) == behind)
            DrawImageRecord(frameSet.bodyPartImages[first + k], ClampedCoordinate(int64_t{x} + part.x),
                            ClampedCoordinate(int64_t{y} + part.y));
    }
}

const uint8_t* G_Actor::RenderFrame() {
    std::fill(canvas.begin(), canvas.end(), policy.canvasFill);
    if (!HasShownFrame()) return canvas.data();
    lastTick = clock();
    const FrameLayer& head = frame->layers[0];
    const int32_t lx = head.x, ly = head.y;
    frameX = ClampedCoordinate(int64_t{lx} + CANVAS_SHIFT_X);
    frameY = ClampedCoordinate(int64_t{ly} + CANVAS_SHIFT_X);
    if (shownFrameSet) {
        BlitBodyParts(true);
        const ImageRecord& f = frameSet.frames[static_cast<size_t>(frameIndex)];
        const std::vector<uint8_t>& pixels = frameSet.framePixels[static_cast<size_t>(frameIndex)];
        BlitToCanvas(pixels.data(), pixels.size(),
                     ClampedCoordinate(int64_t{lx} + f.offsetX - CANVAS_SHIFT_X),
                     ClampedCoordinate(int64_t{CANVAS_BASE_ROW} - ly - CANVAS_SIDE - f.offsetY), CANVAS_SIDE,
                     CANVAS_SIDE);
        BlitBodyParts(false);
    }
    if (head.image > 0) {
        if (BubbleShown()) BlitBubble(lx, ly);
        if (policy.nameTagInCanvas && !NameTagHidden()) BlitNameTag(lx, ly);
    }
    Advance();
    return canvas.data();
}

void G_Actor::BlitBodyParts(bool behind) {
    const size_t first = static_cast<size_t>(frameSet.firstBodyPart[static_cast<size_t>(frameIndex)]);
    for (size_t k = 0; k < frame->bodyParts.size() && first + k < frameSet.bodyPartImages.size(); ++k) {
        const BodyPart& part = frame->bodyParts[k];
        if (IsBodyPartBehind(part) != behind) continue;
        const ImageRecord& r = frameSet.bodyPartImages[first + k];
        const PixelImage& p = *frameSet.bodyPartPixels[first + k];
        BlitToCanvas(
            p.pixels.data(), p.pixels.size(), ClampedCoordinate(int64_t{r.offsetX} + part.x - CANVAS_SHIFT_X),
            ClampedCoordinate(int64_t{CANVAS_BASE_ROW} - r.height - r.offsetY - part.y), r.width, r.height);
    }
}

bool G_Actor::BlitToCanvas(const uint8_t* pixels, size_t length, int32_t x, int32_t y, int32_t width,
                           int32_t height) {
    if (!pixels) return false;
    if (width <= 0 || height <= 0) return true;
    const uint64_t rowBytes = static_cast<uint64_t>(width) * 4;
    if (rowBytes * static_cast<uint64_t>(height) > length) return false;
    // The part of the block inside the canvas, found once.
    const int64_t i0 = std::max<int64_t>(0, -int64_t{x});
    const int64_t i1 = std::min<int64_t>(width, int64_t{ACTOR_CANVAS_SIDE} - x);
    const int64_t j0 = std::max<int64_t>(0, -int64_t{y});
    const int64_t j1 = std::min<int64_t>(height, int64_t{ACTOR_CANVAS_SIDE} - y);
    if (i0 >= i1 || j0 >= j1) return true;  // wholly outside
    for (int64_t j = j0; j < j1; ++j)
        BlendRow(canvas.data() + ((y + j) * ACTOR_CANVAS_SIDE + x + i0) * 4, pixels + j * rowBytes + i0 * 4,
                 static_cast<int32_t>(i1 - i0), false);
    return true;
}

// Moves on by one frame at most per draw, however late the draw is. The callers have checked
// HasShownFrame, so action is set here.
void G_Actor::Advance() {
    if (!playing || !frame) return;
    if (lastTick - frameStart < frame->duration) return;
    // The next frame is timed from this draw, not from when the last one was due: with start 1000,
    // duration 100 and a draw at 1130, the next step comes at 1230 or later.
    frameStart = lastTick;
    const int32_t n = static_cast<int32_t>(action->frames.size());
    int32_t next = frameIndex + 1;
    if (next >= n) {
        if (loop) {
            next = 0;
        } else {
            next = n - 1;
            playing = false;
        }
        // Stored before the host is told, so the handler already sees the new index: with 4
        // frames, index 3 goes to 0 when looping and otherwise stays 3 with playing off.
        frameIndex = next;
        if (action->key != policy.exclusiveAction) {
            // Cleared before the call, so a value set from within the handler is not lost.
            pendingFinishKey = -1;
            NotifyDone(action->key);  // the host may start another action from its handler
        }
        // The handler may have changed frameIndex, so the local copy is out of date and is read
        // again.
        next = frameIndex;
    }
    // The action as it is now, which may be another one or none.
    ShowFrame(next);
}
