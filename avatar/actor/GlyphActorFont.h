// GlyphActorFont: a font on the texture-free glyph core - it measures and rasterises into
// memory but draws nothing through a renderer. The player's bubble font (which also writes
// its name tags), and a font for any avatar drawn without a renderer.
#pragma once

#include <string>

#include "avatar/actor/ActorFont.h"
#include "framework/text/GlyphSet.h"

class GlyphActorFont : public ActorFont {
public:
    // clock: the time for the glyphs' ageing (GetTickCount in the programs).
    explicit GlyphActorFont(GlyphSet::Clock clock) : glyphs(nullptr, std::move(clock)) {}

    // Opens the face and the fallback face (8-bit paths FreeType opens) at pixelSize.
    bool Open(const std::string& facePath, const std::string& fallbackPath, int32_t pixelSize) {
        return glyphs.Open(facePath, fallbackPath, pixelSize);
    }
    void Close() { glyphs.Close(); }

    void SetText(const std::u16string& text) override { glyphs.SetText(text); }
    int32_t GetWidth() const override { return glyphs.GetWidth(); }
    int32_t GetWidthOfFirst(int32_t count) const override { return glyphs.GetWidthOfFirst(count); }
    void Draw(int32_t, int32_t, Colour) override {}
    bool RenderChar(char16_t c, std::vector<uint8_t>& pixels, int32_t& width, int32_t& height, int32_t& advance,
                    uint8_t red, uint8_t green, uint8_t blue) override {
        // The reversed order writes c2, c1, c0: blue, green, red in memory.
        return glyphs.RenderChar(c, pixels, &width, &height, &advance, red, green, blue, GlyphPixelOrder::REVERSED);
    }

    GlyphSet& Glyphs() { return glyphs; }

private:
    GlyphSet glyphs;
};
