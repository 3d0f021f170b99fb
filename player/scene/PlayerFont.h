// PlayerFont: the player's bubble font - the glyph core without textures, measuring texts and
// rasterising single characters into memory for the bubble text and the name tag. The scene
// writes the same characters into its canvas on every tick, so each character's picture is
// kept once made, per colour.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "avatar/actor/ActorFont.h"
#include "avatar/actor/GlyphActorFont.h"

class PlayerFont : public ActorFont {
public:
    static constexpr size_t MAX_PICTURES = 1024;  // then the kept pictures are dropped

    explicit PlayerFont(GlyphSet::Clock clock) : font(std::move(clock)) {}

    bool Open(const std::string& facePath, const std::string& fallbackPath, int32_t pixelSize);
    // Closes both faces.
    void Close();
    // Forgets the glyphs, the text and the pictures; the faces stay open.
    void Reset();

    void SetText(const std::u16string& text) override { font.SetText(text); }
    int32_t GetWidth() const override { return font.GetWidth(); }
    int32_t GetWidthOfFirst(int32_t count) const override { return font.GetWidthOfFirst(count); }
    void Draw(int32_t, int32_t, Colour) override {}
    bool RenderChar(char16_t c, std::vector<uint8_t>& pixels, int32_t& width, int32_t& height,
                    int32_t& advance, uint8_t red, uint8_t green, uint8_t blue) override;

    GlyphSet& Glyphs() { return font.Glyphs(); }
    size_t KeptPictures() const { return pictures.size(); }

private:
    struct Picture {
        bool drawn = false;  // false: no face has the character
        std::vector<uint8_t> pixels;
        int32_t width = 0, height = 0, advance = 0;
    };
    GlyphActorFont font;
    std::map<uint64_t, Picture> pictures;  // by character and colour
};
