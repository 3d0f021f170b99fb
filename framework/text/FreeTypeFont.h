// FreeTypeFont: the editor's font object for one pixel size with the OpenGL renderer. The
// glyph core rasterises the characters into the cells of atlas pages, which are OpenGL
// textures; a text is drawn with one draw per page it uses.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/render/Colour.h"
#include "framework/render/RenderOps.h"
#include "framework/text/GlyphSet.h"

// Atlas pages in the current OpenGL context, luminance-alpha texels in RGBA textures.
class GlGlyphTextures : public GlyphTextureMaker {
public:
    uint32_t MakeAtlasPage(int32_t side) override;
    void UploadGlyph(uint32_t page, int32_t x, int32_t y, const uint8_t* texels, int32_t pitch) override;
    void DeleteAtlasPage(uint32_t page) override;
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
    // The current text with its baseline at y, starting at x; the colour stays the current
    // colour, and the enable state and the matrix are left as they were. With the renderer
    // batching, the glyphs join its queue, one batch per page; otherwise the renderer's queue
    // is handed over first and the text drawn with OpenGL here.
    void Draw(int32_t x, int32_t y, Colour colour) const;
    // One character into a bottom-up image in memory (the speech bubbles and the name tag).
    bool RenderChar(wchar_t c, std::vector<uint8_t>& pixels, int32_t* width, int32_t* height,
                    int32_t* advance, uint8_t c0, uint8_t c1, uint8_t c2);
    void SetLetterSpacing(int32_t pixels) { glyphs.SetLetterSpacing(pixels); }
    void EvictGlyphs() { glyphs.EvictGlyphs(); }
    // A blank side x side glyph texture with nearest filtering; 0 without a current context.
    static uint32_t NewGlyphTexture(int32_t side);

    const GlyphSet& GetGlyphSet() const { return glyphs; }

private:
    // The glyph quads of the current text at (x, y), gathered page by page in the order
    // the pages first appear: pages[i]'s run of vertices starts at starts[i].
    void GatherByPage(int32_t x, int32_t y) const;
    // Every glyph its own strip, in text order (batching off).
    void DrawEachGlyph() const;

    GlGlyphTextures textures;
    GlyphSet glyphs;
    mutable std::vector<RenderGlyphVertex> vertices;  // scratch of GatherByPage
    mutable std::vector<uint32_t> pages;
    mutable std::vector<size_t> starts;
};
