// ActorFont: a font of one pixel size as the avatar uses it - to measure and split bubble
// text, to draw a text through the renderer, and to rasterise single characters into the
// avatar's canvas. The editor's fonts sit on the toolkit's Text (ActorTextFont_win.h), the
// player's on the texture-free glyph core (GlyphActorFont.h); tests use a fake.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/render/Colour.h"

class ActorFont {
public:
    virtual ~ActorFont() = default;

    // Makes `text` the current text; the measures and Draw below are of it.
    virtual void SetText(const std::u16string& text) = 0;
    virtual int32_t GetWidth() const = 0;
    // The width of the first `count` characters of the current text.
    virtual int32_t GetWidthOfFirst(int32_t count) const = 0;
    // The current text through the renderer, its baseline at y, starting at x. A font
    // without a renderer draws nothing.
    virtual void Draw(int32_t x, int32_t y, Colour colour) = 0;
    // One character into a bottom-up image of width x height 4-byte pixels (blue, green,
    // red, alpha), set pixels in the given colour; advance = where the next one starts.
    // False when no face has the character (nothing to draw, no advance).
    virtual bool RenderChar(char16_t c, std::vector<uint8_t>& pixels, int32_t& width, int32_t& height,
                            int32_t& advance, uint8_t red, uint8_t green, uint8_t blue) = 0;
};
