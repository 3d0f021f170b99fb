// The glyphs of one font size: lookup in the requested and the fallback face, monochrome
// rasterising into the glyph buffer, measuring, the glyph cache and its ageing.
#include "framework/text/GlyphSet.h"

#include <algorithm>
#include <cstring>

// Turns a text into a list of glyph entries with metrics and, when there is a texture maker, atlas
// cells. SetText looks each character up in the cache and on a miss runs Rasterise, which fills
// the shared glyphBuffer and currentGlyph, then Place, which uploads that buffer. Both are
// overwritten by the next Rasterise, so a result must be used before another character is
// rasterised. RenderChar takes the same path but copies the buffer to memory.
GlyphSet::GlyphSet(GlyphTextureMaker* textures, Clock clock)
    : textures(textures), atlas(textures), clock(std::move(clock)) {}

bool GlyphSet::Open(const std::string& primaryPath, const std::string& fallbackPath,
                    int32_t size) {
    // The cache is keyed by character alone, so glyphs of the former faces or size must go before
    // new ones are opened.
    Close();
    pixelSize = size;
    if (!primary.Open(primaryPath, size)) return false;
    if (!fallback.Open(fallbackPath, size)) return false;
    ClearBuffer();
    return true;
}

void GlyphSet::Close() {
    Reset();
    primary.Close();
    fallback.Close();
}

void GlyphSet::Reset() {
    atlas.Clear();
    glyphCache.clear();
    glyphs.clear();
    // The leading 0 must stay: GetWidthOfFirst(0) reads it even when there are no glyphs.
    widthsOfFirst.assign(1, 0);
    text.clear();
    textLength = 0;
}

bool GlyphSet::Place(GlyphEntry* entry, int32_t pitch) {
    GlyphCell cell;
    // On failure the entry's texture stays 0, which is what makes SetText try again on the next
    // use.
    if (!atlas.Take(&cell)) return false;
    textures->UploadGlyph(cell.page, cell.x, cell.y, glyphBuffer, pitch);
    entry->texture = cell.page;
    entry->cellX = cell.x;
    entry->cellY = cell.y;
    return true;
}

void GlyphSet::ClearBuffer() { std::memset(glyphBuffer, 0, sizeof glyphBuffer); }

bool GlyphSet::Rasterise(char16_t c, uint8_t ink, int32_t* pitch) {
    ClearBuffer();
    if (c == u' ') {
        // A space needs no open face: its buffer stays blank and its width is fixed.
        currentGlyph = GlyphEntry{0, SPACE_WIDTH, CELL, 0, 0, 0, 0};
        *pitch = CELL;
        return true;
    }
    const FontFace* face = &primary;
    uint32_t index = primary.CharIndex(c);
    // Index 0 means the face lacks the character. When the fallback lacks it too, index 0 of the
    // primary face is loaded, the font's missing-glyph shape.
    if (index == 0) {
        const uint32_t fallbackIndex = fallback.CharIndex(c);
        if (fallbackIndex != 0) {
            face = &fallback;
            index = fallbackIndex;
        }
    }
    if (!face->IsOpen()) return false;
    FT_Face handle = face->Handle();
    if (FT_Load_Glyph(handle, index, FT_LOAD_RENDER | FT_LOAD_MONOCHROME) != 0) return false;

    const FT_GlyphSlot slot = handle->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    const int32_t width = static_cast<int32_t>(bitmap.width);
    const int32_t rows = static_cast<int32_t>(bitmap.rows);
    // The buffer holds 16 x 16 texels: a larger bitmap keeps its metrics but is cut to it.
    int32_t p = 1;
    while (p < width && p < CELL) p *= 2;
    *pitch = p;
    const int32_t stride = bitmap.pitch < 0 ? -bitmap.pitch : bitmap.pitch;
    const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
    const bool grey = bitmap.pixel_mode == FT_PIXEL_MODE_GRAY;
    if (bitmap.buffer && (mono || grey)) {
        const int32_t shownRows = std::min(rows, CELL);
        const int32_t shownColumns = std::min(width, p);
        for (int32_t r = 0; r < shownRows; ++r) {
            // A negative pitch stores the bottom row first: with 12 rows, row 0 of the glyph is
            // read from stored row 11.
            const int32_t sourceRow = bitmap.pitch < 0 ? rows - 1 - r : r;
            const uint8_t* line = bitmap.buffer + static_cast<size_t>(sourceRow) * stride;
            for (int32_t k = 0; k < shownColumns; ++k) {
                bool set;
                if (mono) {
                    if (k / 8 >= stride) break;
                    // Eight pixels a byte, leftmost in the highest bit: k = 10 reads byte 1
                    // shifted right by 5.
                    set = (line[k / 8] >> (7 - k % 8)) & 1;
                } else {
                    if (k >= stride) break;
                    set = line[k] >= 128;
                }
                const int32_t at = 2 * (r * p + k);
                glyphBuffer[at] = set ? ink : 0;
                glyphBuffer[at + 1] = set ? ink : 0;
            }
        }
    }
    currentGlyph = GlyphEntry{0, width, rows, slot->bitmap_left, slot->bitmap_top, 0, 0};
    return true;
}

void GlyphSet::SetText(std::u16string_view newText) {
    text.assign(newText.begin(), newText.end());
    textLength = static_cast<int32_t>(text.size());
    // Ageing runs before the lookup, so an expired glyph is rasterised anew even if the new text
    // uses it.
    EvictGlyphs();
    glyphs.clear();
    const uint32_t now = clock();
    for (const char16_t c : text) {
        const auto found = glyphCache.find(c);
        if (found != glyphCache.end()) {
            GlyphEntry& entry = found->second.entry;
            int32_t pitch = 0;
            // Cached while no page could be made: try again now that it is used.
            if (entry.texture == 0 && textures && Rasterise(c, TEXTURE_INK, &pitch)) Place(&entry, pitch);
            // The list holds copies, so the entry must have its cell before it is pushed.
            glyphs.push_back(entry);
            found->second.lastUse = now;
            continue;
        }
        int32_t pitch = 0;
        if (!Rasterise(c, TEXTURE_INK, &pitch)) continue;  // neither face can load it
        if (textures) Place(&currentGlyph, pitch);
        // Cached even without a cell, so the metrics are kept; a repeat of c later in the text
        // finds this entry and shares its cell.
        glyphCache[c] = CachedGlyph{currentGlyph, now};
        glyphs.push_back(currentGlyph);
    }
    widthsOfFirst.assign(1, 0);
    widthsOfFirst.reserve(glyphs.size() + 1);
    for (const GlyphEntry& glyph : glyphs)
        widthsOfFirst.push_back(widthsOfFirst.back() + glyph.width + glyph.left);
}

void GlyphSet::EvictGlyphs() {
    const uint32_t now = clock();
    for (auto it = glyphCache.begin(); it != glyphCache.end();) {
        // Unsigned subtraction stays right when the clock wraps: lastUse 4294967196 and now 100
        // give 200 ms. An age of exactly 180000 is kept.
        if (now - it->second.lastUse <= EVICT_AFTER_MS) {
            ++it;
            continue;
        }
        const GlyphEntry& evicted = it->second.entry;
        if (evicted.texture != 0) {
            atlas.Give(GlyphCell{evicted.texture, evicted.cellX, evicted.cellY});
            // The current glyph list must not keep naming a cell that another glyph may take.
            for (GlyphEntry& glyph : glyphs) {
                // Page and cell together identify the glyph. Only the texture is cleared, so the
                // widths already summed still hold.
                if (glyph.texture == evicted.texture && glyph.cellX == evicted.cellX &&
                    glyph.cellY == evicted.cellY)
                    glyph.texture = 0;
            }
        }
        it = glyphCache.erase(it);
    }
}

int32_t GlyphSet::GetWidth() const {
    return GetWidthOfFirst(static_cast<int32_t>(glyphs.size()));
}

int32_t GlyphSet::GetWidthOfFirst(int32_t count) const {
    // Counts glyphs, not characters, since SetText skips those it cannot load. Out-of-range counts
    // are clamped: -3 gives 0.
    const int32_t n = std::clamp<int32_t>(count, 0, static_cast<int32_t>(glyphs.size()));
    // Spacing is added here, so changing it needs no new sums: glyphs 5 and 7 wide with left 1 and
    // 0 sum to 13, and spacing 2 makes 17.
    return widthsOfFirst[static_cast<size_t>(n)] + n * letterSpacing;
}

bool GlyphSet::RenderChar(char16_t c, std::vector<uint8_t>& pixels, int32_t* width,
                          int32_t* height, int32_t* advance, uint8_t c0, uint8_t c1, uint8_t c2,
                          GlyphPixelOrder order) {
    int32_t pitch = 0;
    if (!Rasterise(c, MEMORY_INK, &pitch)) return false;
    pixels.assign(static_cast<size_t>(pitch) * CELL * 4, 0);
    const uint8_t first = order == GlyphPixelOrder::FORWARD ? c0 : c2;
    const uint8_t last = order == GlyphPixelOrder::FORWARD ? c2 : c0;
    for (int32_t r = 0; r < CELL; ++r) {
        for (int32_t k = 0; k < pitch; ++k) {
            const uint8_t luminance = glyphBuffer[2 * (r * pitch + k)];
            if (luminance == 0) continue;
            // Flips the rows: buffer row 0, the glyph's top, lands in image row 15.
            uint8_t* pixel = &pixels[(static_cast<size_t>(CELL - 1 - r) * pitch + k) * 4];
            pixel[0] = first;
            pixel[1] = c1;
            pixel[2] = last;
            pixel[3] = luminance;
        }
    }
    if (width) *width = pitch;
    if (height) *height = CELL;
    if (advance) *advance = letterSpacing + currentGlyph.left + currentGlyph.width;
    return true;
}
