// FreeTypeFont: the editor's font object for one pixel size with the OpenGL renderer. The
// glyph core rasterises the characters; each glyph becomes a 16 x 16 texture drawn here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/render/Colour.h"
#include "framework/text/GlyphSet.h"

// Glyph textures of the current OpenGL context, luminance-alpha texels in RGBA textures.
class GlGlyphTextures : public GlyphTextureMaker {
public:
    uint32_t MakeGlyphTexture(const uint8_t* texels, int32_t pitch) override;
    void DeleteGlyphTexture(uint32_t texture) override;
};

class FreeTypeFont {
public:
    // The fallback face every font opens beside its own.
    static constexpr const wchar_t* FALLBACK_FACE = L"mingliu.ttc";

    FreeTypeFont();
    ~FreeTypeFont() { Close(); }
    FreeTypeFont(const FreeTypeFont&) = delete;
    FreeTypeFont& operator=(const FreeTypeFont&) = delete;

    // faceFile names a file in the system's Fonts folder.
    bool Open(const std::wstring& faceFile, int32_t pixelSize);
    void Close();

    void SetText(const std::wstring& text);
    int32_t GetWidth() const { return glyphs.GetWidth(); }
    int32_t GetWidthOfFirst(int32_t count) const { return glyphs.GetWidthOfFirst(count); }
    // The current text with its baseline at y, starting at x.
    void Draw(int32_t x, int32_t y, Colour colour) const;
    // One character into a bottom-up image in memory (the speech bubbles and the name tag).
    bool RenderChar(wchar_t c, std::vector<uint8_t>& pixels, int32_t* width, int32_t* height,
                    int32_t* advance, uint8_t c0, uint8_t c1, uint8_t c2);
    void SetLetterSpacing(int32_t pixels) { glyphs.SetLetterSpacing(pixels); }
    void EvictGlyphs() { glyphs.EvictGlyphs(); }
    // A blank 16 x 16 glyph texture with nearest filtering.
    static uint32_t NewGlyphTexture();

    const GlyphSet& GetGlyphSet() const { return glyphs; }

private:
    GlGlyphTextures textures;
    GlyphSet glyphs;
};
