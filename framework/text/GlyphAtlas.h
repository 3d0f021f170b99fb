// Atlas pages of glyph cells: the cached glyphs of one font share a few page textures, each
// holding 16 x 16 cells of 16 x 16 texels, so a text is drawn in as few draws as its pages.
// A cell given back is the next one taken. No graphics interface here: a GlyphTextureMaker
// makes, fills and deletes the page textures.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Makes the page textures and writes glyphs into their cells.
class GlyphTextureMaker {
public:
    virtual ~GlyphTextureMaker() = default;
    // A blank page of side x side texels (luminance, alpha); 0 when none can be made now
    // (no graphics context, say).
    virtual uint32_t MakeAtlasPage(int32_t side) = 0;
    // texels: 16 rows of `pitch` (luminance, alpha) byte pairs, the glyph's top row first.
    // They go into the 16 x 16 cell whose top-left texel is (x, y); the cell's columns from
    // pitch on become blank.
    virtual void UploadGlyph(uint32_t page, int32_t x, int32_t y, const uint8_t* texels, int32_t pitch) = 0;
    virtual void DeleteAtlasPage(uint32_t page) = 0;
};

// A glyph's place: the page texture and the cell's top-left texel. page 0 = no place.
struct GlyphCell {
    uint32_t page = 0;
    int16_t x = 0;
    int16_t y = 0;
};

class GlyphAtlas {
public:
    static constexpr int32_t CELL = 16;
    static constexpr int32_t PAGE_SIDE = 256;
    static constexpr int32_t CELLS_PER_ROW = PAGE_SIDE / CELL;
    static constexpr int32_t CELLS_PER_PAGE = CELLS_PER_ROW * CELLS_PER_ROW;

    // maker may be null: then no cell can be taken.
    explicit GlyphAtlas(GlyphTextureMaker* maker) : maker(maker) {}
    ~GlyphAtlas() { Clear(); }
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // A free cell: the one given back last, else the next unused one of the newest page, else
    // the first of a new page. False when a new page cannot be made.
    bool Take(GlyphCell* cell);
    // Returns a cell for reuse; the page stays.
    void Give(const GlyphCell& cell);
    // Deletes every page.
    void Clear();

    size_t PageCount() const { return pages.size(); }

private:
    struct Page {
        uint32_t texture = 0;
        int32_t used = 0;  // cells handed out so far, in order; freed ones go to freeCells
    };

    GlyphTextureMaker* maker;
    std::vector<Page> pages;
    std::vector<GlyphCell> freeCells;
};
