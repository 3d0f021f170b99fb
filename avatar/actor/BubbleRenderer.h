// BubbleRenderer: the speech-bubble service - the bubble sprites (catalogue pictures 10 to
// 25: left cap, middle piece, tail and right cap, for one or two lines, in two variants) and
// the three name-tag texts of 11, 12 and 13 pixels. Draws bubble frames through the
// renderer or into an actor's canvas. The host owns it and loads it once after the
// catalogue is open.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "avatar/actor/ActorFont.h"
#include "avatar/catalogue/ItemImage.h"
#include "framework/render/Colour.h"
#include "framework/render/ImageRecord.h"

class G_Actor;

class BubbleRenderer {
public:
    static constexpr int32_t SPRITE_COUNT = 16;
    static constexpr int32_t FIRST_SPRITE_ID = 10;
    enum Piece : int32_t { LEFT_CAP = 0, MIDDLE = 1, TAIL = 2, RIGHT_CAP = 3 };

    BubbleRenderer() = default;
    ~BubbleRenderer() { Release(); }
    BubbleRenderer(const BubbleRenderer&) = delete;
    BubbleRenderer& operator=(const BubbleRenderer&) = delete;

    // Loads the sprites: with textures each through MakeItemImage (the editor), and in any
    // case the pixels of the variant-0 sprites, which go into canvases. A sprite that
    // cannot be read stays empty and draws nothing.
    void LoadBubbleSprites(bool textures);
    // Releases the sprites' textures and the text objects; before the renderer goes.
    void Release();

    // The text object of pixel size 11, 12 or 13, owned from here on; other sizes are
    // ignored.
    void SetTextObject(int32_t size, std::unique_ptr<ActorFont> text);
    ActorFont* TextObject(int32_t size) const;
    // Sets, measures or draws the text of that size's object, the text taken literally;
    // other sizes (or a size without an object) do nothing and measure 0.
    void SetText(int32_t size, const std::u16string& text);
    int32_t GetTextWidth(int32_t size) const;
    void DrawText(int32_t size, int32_t x, int32_t y, Colour colour);

    // The frame of a bubble whose widest line is 2 x half wide, through the renderer, with
    // its tail below (x + 61, y - 21 or y - 35); variants 0 and 1.
    void DrawBubbleFrame(int32_t x, int32_t y, int32_t half, bool twoLines, int32_t variant);
    // The same pieces (variant 0) into the actor's canvas.
    void BlitBubbleFrame(G_Actor& actor, int32_t x, int32_t y, int32_t half, bool twoLines);

    // Sprite index 0..15 of a piece.
    static int32_t SpriteIndex(Piece piece, bool twoLines, int32_t variant) {
        return (twoLines ? 8 : 0) + 2 * piece + variant;
    }
    const ImageRecord& Sprite(int32_t index) const { return sprites[index]; }
    const PixelImage& SpritePixels(int32_t index) const { return spritePixels[index]; }

private:
    // Calls place(piece, column) for every piece of a bubble frame, in drawing order.
    template <typename Place>
    static void ForEachPiece(int32_t x, int32_t half, Place place);

    ImageRecord sprites[SPRITE_COUNT];
    PixelImage spritePixels[SPRITE_COUNT];  // variant 0 only
    std::unique_ptr<ActorFont> texts[3];    // sizes 11, 12, 13
};
