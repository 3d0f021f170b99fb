// Bubble frames: `s` middle pieces two pixels apart between the caps, the tail at the
// centre; through the renderer from the sprites' records, into a canvas from their pixels.
#include "avatar/actor/BubbleRenderer.h"

#include "avatar/actor/G_Actor.h"
#include "avatar/catalogue/ImageKey.h"

namespace {

constexpr int32_t FIRST_TEXT_SIZE = 11;

// Maps 11, 12 and 13 to slots 0, 1 and 2; for another size, such as 14, it gives -1, which the
// callers test before indexing texts.
int32_t TextSlot(int32_t size) {
    return size >= FIRST_TEXT_SIZE && size < FIRST_TEXT_SIZE + 3 ? size - FIRST_TEXT_SIZE : -1;
}

}  // namespace

void BubbleRenderer::LoadBubbleSprites(bool textures) {
    // Release also drops the three text objects, so SetTextObject has to be called after this, and
    // again after every reload.
    Release();
    for (int32_t i = 0; i < SPRITE_COUNT; ++i) {
        const int64_t key = MakeImageKey(FIRST_SPRITE_ID + i, IMAGE_FIXED, 0, 0, 0, 0);
        if (textures) sprites[i] = MakeItemImage(key, 0, -1);
        spritePixels[i] = PixelImage{};
        // SpriteIndex adds the variant last, so even indexes are variant 0, the only one that goes
        // into canvases.
        if (i % 2 == 0) CopyItemPixels(key, 0, -1, spritePixels[i]);
    }
}

void BubbleRenderer::Release() {
    for (ImageRecord& sprite : sprites) {
        ReleaseImageTexture(&sprite.texture);
        sprite = ImageRecord{};
    }
    for (std::unique_ptr<ActorFont>& text : texts) text.reset();
}

// The object is owned by this call even when the size is ignored, and is then destroyed on return.
void BubbleRenderer::SetTextObject(int32_t size, std::unique_ptr<ActorFont> text) {
    const int32_t slot = TextSlot(size);
    if (slot >= 0) texts[slot] = std::move(text);
}

ActorFont* BubbleRenderer::TextObject(int32_t size) const {
    const int32_t slot = TextSlot(size);
    return slot >= 0 ? texts[slot].get() : nullptr;
}

void BubbleRenderer::SetText(int32_t size, const std::u16string& text) {
    if (ActorFont* font = TextObject(size)) font->SetText(text);
}

int32_t BubbleRenderer::GetTextWidth(int32_t size) const {
    const ActorFont* font = TextObject(size);
    return font ? font->GetWidth() : 0;
}

void BubbleRenderer::DrawText(int32_t size, int32_t x, int32_t y, Colour colour) {
    if (ActorFont* font = TextObject(size)) font->Draw(x, y, colour);
}

// Columns and rows are summed 64 bits wide and kept within the 32-bit range, so a bubble
// placed near the range's ends stays far outside instead of wrapping.
template <typename Place>
void BubbleRenderer::ForEachPiece(int32_t x, int32_t half, Place place) {
    // s = half rounded up to an even number (truncating division, as for a negative half).
    const int64_t s = 2 * ((static_cast<int64_t>(half) + 1) / 2);
    for (int64_t k = 0; k <= s; ++k) place(MIDDLE, ClampedCoordinate(x - s + 60 + 2 * k));
    place(LEFT_CAP, ClampedCoordinate(x - s + 58));
    place(RIGHT_CAP, ClampedCoordinate(x + s + 62));
    place(TAIL, ClampedCoordinate(int64_t{x} + 61));
}

void BubbleRenderer::DrawBubbleFrame(int32_t x, int32_t y, int32_t half, bool twoLines, int32_t variant) {
    if (variant < 0 || variant > 1) return;
    const int32_t top = ClampedCoordinate(int64_t{y} - (twoLines ? 35 : 21));
    ForEachPiece(x, half, [&](Piece piece, int32_t column) {
        DrawImageRecord(sprites[SpriteIndex(piece, twoLines, variant)], column, top);
    });
}

void BubbleRenderer::BlitBubbleFrame(G_Actor& actor, int32_t x, int32_t y, int32_t half, bool twoLines) {
    const int32_t base = twoLines ? 237 : 223;  // canvas rows count from the bottom
    ForEachPiece(x, half, [&](Piece piece, int32_t column) {
        const PixelImage& p = spritePixels[SpriteIndex(piece, twoLines, 0)];
        actor.BlitToCanvas(p.pixels.data(), p.pixels.size(), column,
                           ClampedCoordinate(int64_t{base} - y - p.offsetY - p.height), p.width, p.height);
    });
}
