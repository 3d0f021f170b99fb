// The glyphs of one font size without any graphics interface: the requested face and the
// fallback face, glyph lookup, monochrome rasterising into the 16 x 16 glyph buffer, the
// current text's glyph list with its widths, and the glyph cache with its ageing. The cached
// glyphs live in the cells of atlas pages that an optional GlyphTextureMaker makes, so the
// player can use it without a renderer.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "framework/text/FontFace.h"
#include "framework/text/GlyphAtlas.h"

struct GlyphEntry {
    uint32_t texture = 0;  // atlas page holding the glyph's 16 x 16 cell; 0 = none
    int32_t width = 0;     // bitmap width and rows, and FreeType's left and top bearings
    int32_t height = 0;
    int32_t left = 0;
    int32_t top = 0;
    int16_t cellX = 0;  // the cell's top-left texel in the page; the glyph in its top-left corner
    int16_t cellY = 0;
};

struct CachedGlyph {
    GlyphEntry entry;
    uint32_t lastUse = 0;  // clock time in ms
};

// Byte order of a set pixel that RenderChar writes: the editor's c0 c1 c2, the player's c2 c1 c0.
enum class GlyphPixelOrder { FORWARD, REVERSED };

class GlyphSet {
public:
    static constexpr int32_t CELL = GlyphAtlas::CELL;          // glyph buffer and cell side
    static constexpr int32_t BUFFER_BYTES = CELL * CELL * 2;  // luminance-alpha texels
    static constexpr int32_t SPACE_WIDTH = 5;
    static constexpr uint32_t EVICT_AFTER_MS = 180000;
    static constexpr uint8_t TEXTURE_INK = 255;
    static constexpr uint8_t MEMORY_INK = 254;

    using Clock = std::function<uint32_t()>;

    // textures may be null (metrics only); the clock gives the time for the glyphs' ageing.
    // A glyph that found no cell (no page could be made) is given one when next used.
    GlyphSet(GlyphTextureMaker* textures, Clock clock);
    ~GlyphSet() { Close(); }
    GlyphSet(const GlyphSet&) = delete;
    GlyphSet& operator=(const GlyphSet&) = delete;

    // Opens the requested face and then the fallback face at the same size. False when
    // either fails (a primary that opened stays open until Close).
    bool Open(const std::string& primaryPath, const std::string& fallbackPath, int32_t pixelSize);
    // Deletes the atlas pages, forgets the text and its glyphs, closes both faces.
    void Close();
    // Forgets the cache (deleting its pages), the glyph list and the text; faces stay open.
    void Reset();

    // Makes text the current text: ages the cache, then finds or rasterises every character.
    void SetText(std::u16string_view text);
    int32_t GetWidth() const;
    // The width of the first `count` glyphs, read from the running sums SetText keeps, so
    // measuring every start of a long text costs no more than setting it.
    int32_t GetWidthOfFirst(int32_t count) const;
    void SetLetterSpacing(int32_t pixels) { letterSpacing = pixels; }
    int32_t GetLetterSpacing() const { return letterSpacing; }
    // Drops every glyph unused for more than three minutes; its cell is free for reuse.
    void EvictGlyphs();

    // Rasterises one character into a bottom-up image of 4-byte pixels, p x 16, p the power
    // of two not below the glyph width; the cache is neither read nor changed.
    bool RenderChar(char16_t c, std::vector<uint8_t>& pixels, int32_t* width, int32_t* height,
                    int32_t* advance, uint8_t c0, uint8_t c1, uint8_t c2,
                    GlyphPixelOrder order = GlyphPixelOrder::FORWARD);

    int32_t GetPixelSize() const { return pixelSize; }
    int32_t GetTextLength() const { return textLength; }
    const std::u16string& GetText() const { return text; }
    const std::vector<GlyphEntry>& GetGlyphs() const { return glyphs; }
    const std::map<char16_t, CachedGlyph>& GetCache() const { return glyphCache; }
    const FontFace& GetPrimaryFace() const { return primary; }
    const FontFace& GetFallbackFace() const { return fallback; }
    const GlyphAtlas& GetAtlas() const { return atlas; }

private:
    // Fills the glyph buffer and currentGlyph for c; false when neither face can load it.
    bool Rasterise(char16_t c, uint8_t ink, int32_t* pitch);
    void ClearBuffer();
    // Gives the rasterised glyph in the buffer a cell and uploads it; false when no page can
    // be made now.
    bool Place(GlyphEntry* entry, int32_t pitch);

    GlyphTextureMaker* textures;
    GlyphAtlas atlas;
    Clock clock;
    FontFace primary;
    FontFace fallback;
    int32_t pixelSize = 0;
    int32_t textLength = 0;
    int32_t letterSpacing = 0;
    uint8_t glyphBuffer[BUFFER_BYTES] = {};
    GlyphEntry currentGlyph;
    std::u16string text;
    std::vector<GlyphEntry> glyphs;
    std::vector<int32_t> widthsOfFirst{0};  // [k]: width + left of glyphs 0..k-1, letter spacing apart
    std::map<char16_t, CachedGlyph> glyphCache;
};
