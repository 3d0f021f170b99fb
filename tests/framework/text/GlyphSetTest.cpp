// The renderer-free glyph core: measuring, the space glyph, letter spacing, fallback lookup,
// glyph ageing, the in-memory rasteriser and glyphs larger than the glyph buffer.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "framework/text/GlyphSet.h"
#include "tests/support/TestFonts.h"

namespace {

// Records what the glyph core asks of a texture maker: the pages, and every glyph written
// into a cell ("made").
struct RecordingTextures : GlyphTextureMaker {
    // One uploaded glyph: the page and cell it went to, and a copy of its texels, so that tests
    // can compare them after the call has returned.
    struct Made {
        uint32_t texture;
        int32_t x, y;
        int32_t pitch;
        std::vector<uint8_t> texels;
    };
    std::vector<uint32_t> pages;
    std::vector<Made> made;
    std::vector<uint32_t> deleted;
    // Page numbers start at 1 because 0 is the answer for a page that could not be made.
    uint32_t next = 1;
    int refusals = 0;  // how many page requests fail, as without a graphics context

    uint32_t MakeAtlasPage(int32_t side) override {
        EXPECT_EQ(side, GlyphAtlas::PAGE_SIDE);
        // A refused request is not added to pages, so that list holds just the pages that exist.
        if (refusals > 0) {
            --refusals;
            return 0;
        }
        pages.push_back(next);
        return next++;
    }
    void UploadGlyph(uint32_t page, int32_t x, int32_t y, const uint8_t* texels, int32_t pitch) override {
        // The whole buffer is copied whatever the pitch, so tests can also see that the part
        // beyond a narrow glyph is blank.
        made.push_back({page, x, y, pitch, std::vector<uint8_t>(texels, texels + GlyphSet::BUFFER_BYTES)});
    }
    void DeleteAtlasPage(uint32_t page) override { deleted.push_back(page); }
};

class GlyphSetTest : public ::testing::Test {
protected:
    uint32_t now = 1000;
    RecordingTextures textures;
    // The glyph set keeps a pointer to textures and a clock that reads now. Both are declared
    // before it, so they are built first and destroyed after it.
    GlyphSet glyphs{&textures, [this] { return now; }};

    void Open(const std::string& face, int32_t size) {
        // The fallback face is the same for all tests. A fatal failure here returns from this
        // helper alone, and the calling test goes on.
        ASSERT_TRUE(glyphs.Open(TestFontPath(face), TestFontPath("mingliu.TTC"), size))
            << face << " at " << size;
    }
    // Makes the character the current text, replacing the previous one, and returns a copy, since
    // the list changes with the next SetText. If no glyph came back the result is an empty entry.
    GlyphEntry GlyphOf(char16_t c) {
        glyphs.SetText(std::u16string(1, c));
        EXPECT_EQ(glyphs.GetGlyphs().size(), 1u) << "character " << int(c);
        return glyphs.GetGlyphs().empty() ? GlyphEntry{} : glyphs.GetGlyphs()[0];
    }
};

// The distance a glyph moves the pen, without letter spacing. The expected widths in these tests
// are sums of it.
int Advance(const GlyphEntry& g) { return g.width + g.left; }

// Doubles from 1 until the width fits: 6 gives 8, 8 stays 8, and 0 or 1 gives 1.
int PowerOfTwoAtLeast(int width) {
    int p = 1;
    while (p < width) p *= 2;
    return p;
}

TEST_F(GlyphSetTest, SpaceIsFiveWideAndWordsMeasureTheirGlyphs) {
    for (const char* face : {"mingliu.TTC", "MSGOTHIC.TTC", "SSERIFE.FON"}) {
        for (int size : {11, 12, 13}) {
            SCOPED_TRACE(std::string(face) + " at " + std::to_string(size));
            Open(face, size);
            const GlyphEntry a = GlyphOf(u'a');
            const GlyphEntry b = GlyphOf(u'b');
            glyphs.SetText(u"a b");
            ASSERT_EQ(glyphs.GetGlyphs().size(), 3u);
            const GlyphEntry& space = glyphs.GetGlyphs()[1];
            // The space has these fixed measures in all the faces and sizes tried here; they are
            // not taken from the font.
            EXPECT_EQ(space.width, 5);
            EXPECT_EQ(space.height, 16);
            EXPECT_EQ(space.left, 0);
            EXPECT_EQ(space.top, 0);
            EXPECT_EQ(glyphs.GetWidth(), Advance(a) + 5 + Advance(b));
            EXPECT_GT(Advance(a), 0);
        }
    }
}

TEST_F(GlyphSetTest, SpaceNeedsNoFace) {
    // No face is open: only the space, which never asks FreeType, can be measured.
    glyphs.SetText(u" x ");
    // The x is dropped because there is no face to take it from, which leaves two spaces of 5
    // pixels.
    EXPECT_EQ(glyphs.GetGlyphs().size(), 2u);
    EXPECT_EQ(glyphs.GetWidth(), 10);
    std::vector<uint8_t> pixels;
    int32_t width = 0, height = 0, advance = 0;
    EXPECT_TRUE(glyphs.RenderChar(u' ', pixels, &width, &height, &advance, 38, 38, 38));
    // The space image is the full 16 pixels wide and not 8, the next power of two above its
    // advance of 5.
    EXPECT_EQ(width, 16);
    EXPECT_EQ(height, 16);
    EXPECT_EQ(advance, 5);
    EXPECT_EQ(pixels, std::vector<uint8_t>(16 * 16 * 4, 0));
    // Any other character needs a face, so RenderChar reports failure.
    EXPECT_FALSE(glyphs.RenderChar(u'x', pixels, &width, &height, &advance, 38, 38, 38));
}

TEST_F(GlyphSetTest, LetterSpacingAddsOnePixelPerGlyph) {
    Open("mingliu.TTC", 12);
    for (const char16_t* text : {u"abc", u"\u4e2d\u6587\u5b57", u"a b"}) {
        // The previous round left the spacing at 1, so it is put back before the plain width is
        // taken.
        glyphs.SetLetterSpacing(0);
        glyphs.SetText(text);
        const int plain = glyphs.GetWidth();
        glyphs.SetLetterSpacing(1);
        // The new spacing shows without setting the text again, so it is applied when measuring
        // and not stored in the glyphs. Setting the text once more must not add it twice.
        EXPECT_EQ(glyphs.GetWidth(), plain + 3) << "three glyphs";
        glyphs.SetText(text);
        EXPECT_EQ(glyphs.GetWidth(), plain + 3) << "after setting the text again";
    }
}

TEST_F(GlyphSetTest, WidthOfFirstGlyphs) {
    Open("mingliu.TTC", 12);
    glyphs.SetText(u"Ab\u4e2d");
    // This refers to the live list, so the text must not be set again while g is in use.
    const auto& g = glyphs.GetGlyphs();
    ASSERT_EQ(g.size(), 3u);
    // The count is clamped at both ends: negative counts measure nothing, and counts past the
    // three glyphs measure the whole text.
    const struct {
        int32_t n;
        int32_t expected;
    } cases[] = {
        {-5, 0},
        {0, 0},
        {1, Advance(g[0])},
        {2, Advance(g[0]) + Advance(g[1])},
        {3, glyphs.GetWidth()},
        {4, glyphs.GetWidth()},
        {1000000, glyphs.GetWidth()},
    };
    for (const auto& c : cases) EXPECT_EQ(glyphs.GetWidthOfFirst(c.n), c.expected) << "n = " << c.n;
}

TEST_F(GlyphSetTest, WarmCacheRasterisesNothingAgain) {
    Open("mingliu.TTC", 12);
    glyphs.SetText(u"hello \u4e16\u754c");
    const int cold = glyphs.GetWidth();
    const size_t texturesMade = textures.made.size();
    // The text has eight characters, but l occurs twice and is uploaded once.
    EXPECT_EQ(texturesMade, 7u) << "one texture per distinct character, the space included";
    glyphs.SetText(u"hello \u4e16\u754c");
    EXPECT_EQ(glyphs.GetWidth(), cold);
    EXPECT_EQ(textures.made.size(), texturesMade);
    for (const GlyphEntry& g : glyphs.GetGlyphs()) EXPECT_NE(g.texture, 0u);
}

TEST_F(GlyphSetTest, GlyphsAgeOutAfterThreeMinutes) {
    // An age of exactly 180000 ms survives and one more does not. Age must be an unsigned
    // difference: from 0xFFFFFF00 to 0x100 is 0x200, or 512 ms, although the later reading is the
    // smaller number.
    const struct {
        uint32_t lastUse;
        uint32_t later;
        bool survives;
    } cases[] = {
        {1000, 1000, true},
        {1000, 1000 + 180000, true},
        {1000, 1000 + 180001, false},
        {0xFFFFFF00u, 0x100, true},                // the millisecond clock wrapped
        {0xFFFFFF00u, 0xFFFFFF00u + 180001, false},  // wrapped and too old
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("last use " + std::to_string(c.lastUse) + ", now " + std::to_string(c.later));
        // Opening again starts each case with an empty cache and atlas, so nothing from the
        // previous case can supply a cell.
        Open("mingliu.TTC", 12);
        now = c.lastUse;
        glyphs.SetText(u"q");
        const GlyphEntry q = glyphs.GetGlyphs().at(0);
        now = c.later;
        // Setting a text also evicts aged glyphs, and does so before the new glyph is placed. That
        // is how z can take the cell of q.
        glyphs.SetText(u"z");
        EXPECT_EQ(glyphs.GetCache().count(u'q') == 1, c.survives);
        // An aged glyph's cell is the next one taken.
        const GlyphEntry z = glyphs.GetGlyphs().at(0);
        // If q survives it still owns its cell, so z has to get another one.
        EXPECT_EQ(z.texture == q.texture && z.cellX == q.cellX && z.cellY == q.cellY, !c.survives);
        EXPECT_EQ(glyphs.GetAtlas().PageCount(), 1u);
    }
}

TEST_F(GlyphSetTest, UsingAGlyphKeepsItYoung) {
    Open("mingliu.TTC", 12);
    now = 0;
    glyphs.SetText(u"q");
    now = 150000;
    glyphs.SetText(u"q");
    // Counted from its first use q would be 300000 ms old and gone. Counted from its last use it
    // is 150000 ms old and stays.
    now = 300000;
    glyphs.SetText(u"z");
    EXPECT_EQ(glyphs.GetCache().count(u'q'), 1u);
    // q is now 180001 ms old, just over the limit, while z was used 30001 ms ago.
    now = 330001;
    glyphs.EvictGlyphs();
    EXPECT_EQ(glyphs.GetCache().count(u'q'), 0u);
    EXPECT_EQ(glyphs.GetCache().count(u'z'), 1u);
    EXPECT_NE(glyphs.GetGlyphs().at(0).texture, 0u) << "the current text z keeps its cell";

    // Evicted while it is the current text: the glyph list forgets the cell, which another
    // glyph may take before the text is set again.
    now = 700000;
    glyphs.EvictGlyphs();
    ASSERT_EQ(glyphs.GetGlyphs().size(), 1u);
    // A zero texture marks an entry without a cell. Keeping the old cell here could draw whatever
    // glyph was put there next.
    EXPECT_EQ(glyphs.GetGlyphs()[0].texture, 0u);
    EXPECT_GT(glyphs.GetWidth(), 0) << "it is still measured";
}

TEST_F(GlyphSetTest, CloseDeletesEveryTextureAndForgetsTheText) {
    Open("mingliu.TTC", 12);
    glyphs.SetText(u"ab ");
    glyphs.Close();
    std::set<uint32_t> made, deleted(textures.deleted.begin(), textures.deleted.end());
    for (const auto& m : textures.made) made.insert(m.texture);
    EXPECT_EQ(made, deleted);
    // Comparing the lists also catches a page deleted twice, which the sets above would hide.
    EXPECT_EQ(textures.deleted, textures.pages) << "each page deleted once";
    EXPECT_TRUE(glyphs.GetCache().empty());
    EXPECT_EQ(glyphs.GetWidth(), 0);
    EXPECT_EQ(glyphs.GetTextLength(), 0);
    glyphs.Close();  // twice is harmless
}

// Returns count consecutive characters starting at first, so 3 from U+4E00 gives U+4E00, U+4E01
// and U+4E02. No character repeats, so each one needs its own cache entry.
std::u16string DistinctHan(int count, char16_t first) {
    std::u16string text;
    for (int i = 0; i < count; ++i) text += static_cast<char16_t>(first + i);
    return text;
}

TEST_F(GlyphSetTest, CachedGlyphsShareAtlasPagesInDistinctCells) {
    Open("mingliu.TTC", 12);
    const int perPage = GlyphAtlas::CELLS_PER_PAGE;
    // This fills one page completely and puts 44 glyphs on a second.
    glyphs.SetText(DistinctHan(perPage + 44, u'\u4e00'));
    ASSERT_EQ(glyphs.GetCache().size(), static_cast<size_t>(perPage + 44));
    EXPECT_EQ(textures.pages.size(), 2u) << "a page holds " << perPage << " glyphs";
    std::set<std::tuple<uint32_t, int, int>> cells;
    for (const auto& m : textures.made) {
        // insert reports false for a cell that is already in the set, which would mean two live
        // glyphs overwrite each other.
        EXPECT_TRUE(cells.insert({m.texture, m.x, m.y}).second) << "cell " << m.x << ", " << m.y << " given twice";
        EXPECT_TRUE(m.x % 16 == 0 && m.y % 16 == 0 && m.x + 16 <= GlyphAtlas::PAGE_SIDE &&
                    m.y + 16 <= GlyphAtlas::PAGE_SIDE)
            << "cell " << m.x << ", " << m.y;
    }
    // Drawing reads the cell from the entry, so the entry must name a cell that was really
    // uploaded to.
    for (const GlyphEntry& g : glyphs.GetGlyphs()) {
        EXPECT_EQ(cells.count({g.texture, g.cellX, g.cellY}), 1u) << "the entry names its cell";
    }

    // Once they have aged out, as many new glyphs fit in the freed cells without a new page.
    now += GlyphSet::EVICT_AFTER_MS + 1;
    textures.made.clear();
    // The second run starts 512 characters after the first, so the two share no character as long
    // as perPage + 44 is at most 512.
    glyphs.SetText(DistinctHan(perPage + 44, u'\u5000'));
    EXPECT_EQ(glyphs.GetCache().size(), static_cast<size_t>(perPage + 44));
    EXPECT_EQ(textures.pages.size(), 2u);
    for (const auto& m : textures.made) EXPECT_EQ(cells.count({m.texture, m.x, m.y}), 1u) << "a freed cell";
}

TEST_F(GlyphSetTest, GlyphCachedWithoutAPageGetsItsCellWhenNextUsed) {
    Open("mingliu.TTC", 12);
    // Just the first request fails, so a goes without a cell while b, asked for next in the same
    // text, gets a page.
    textures.refusals = 1;  // as when no graphics context is current
    glyphs.SetText(u"ab");
    const int width = glyphs.GetWidth();
    ASSERT_EQ(glyphs.GetGlyphs().size(), 2u);
    EXPECT_EQ(glyphs.GetGlyphs()[0].texture, 0u) << "a: no page could be made";
    EXPECT_NE(glyphs.GetGlyphs()[1].texture, 0u) << "b: the next request made one";
    ASSERT_EQ(textures.made.size(), 1u);

    glyphs.SetText(u"ab");
    EXPECT_NE(glyphs.GetGlyphs()[0].texture, 0u) << "a is placed once used again";
    // The late cell must reach the cache as well as the current list; otherwise a would be placed
    // again at its next use.
    EXPECT_EQ(glyphs.GetCache().at(u'a').entry.texture, glyphs.GetGlyphs()[0].texture);
    // The width comes from the metrics, which are known even while the glyph has no cell.
    EXPECT_EQ(glyphs.GetWidth(), width);
    ASSERT_EQ(textures.made.size(), 2u) << "b is not uploaded again";
    const auto& a = textures.made[1];
    EXPECT_NE(a.texels, std::vector<uint8_t>(GlyphSet::BUFFER_BYTES, 0)) << "a's own texels";
    glyphs.SetText(u"a");
    EXPECT_EQ(textures.made.size(), 2u) << "placed once";
}

TEST_F(GlyphSetTest, FallbackFaceSuppliesWhatThePrimaryLacks) {
    // The bitmap face has no CJK glyphs and no Unicode character map, so CJK and Latin
    // characters alike come from the fallback face at the same size.
    for (char16_t c : {u'\u4e2d', u'A', u'\u00e9'}) {
        SCOPED_TRACE("character " + std::to_string(int(c)));
        Open("mingliu.TTC", 13);
        // The reference measures are taken with the fallback file opened as primary, before the
        // set is opened again with the bitmap face.
        const GlyphEntry fromFallbackAsPrimary = GlyphOf(c);
        Open("SSERIFE.FON", 13);
        // Index 0 means the face lacks the character. Asserting it first proves that the glyph
        // below cannot have come from the primary face.
        ASSERT_EQ(glyphs.GetPrimaryFace().CharIndex(c), 0u);
        const GlyphEntry fromFallback = GlyphOf(c);
        EXPECT_EQ(fromFallback.width, fromFallbackAsPrimary.width);
        EXPECT_EQ(fromFallback.height, fromFallbackAsPrimary.height);
        EXPECT_EQ(fromFallback.left, fromFallbackAsPrimary.left);
        EXPECT_EQ(fromFallback.top, fromFallbackAsPrimary.top);
    }
}

TEST_F(GlyphSetTest, CharacterInNeitherFaceUsesThePrimaryMissingShape) {
    Open("MSGOTHIC.TTC", 12);
    // U+0378 is unassigned, and a lone surrogate is no character at all.
    for (char16_t c : {u'\u0378', u'\xd800'}) {
        ASSERT_EQ(glyphs.GetPrimaryFace().CharIndex(c), 0u);
        ASSERT_EQ(glyphs.GetFallbackFace().CharIndex(c), 0u);
        glyphs.SetText(std::u16string(1, c));
        // With a face open, an unknown character still occupies a place in the list, unlike the
        // case with no face, where it is dropped.
        EXPECT_EQ(glyphs.GetGlyphs().size(), 1u) << "character " << int(c) << " is drawn as missing";
    }
}

TEST_F(GlyphSetTest, OpenFailsCleanly) {
    const std::string garbage = "glyphset-not-a-font.ttf";
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before Open reads it.
    std::ofstream(garbage, std::ios::binary) << "this is not a font file";
    const struct {
        const char* name;
        std::string primary;
        std::string fallback;
    } cases[] = {
        {"missing primary", TestFontPath("nothere.ttf"), TestFontPath("mingliu.TTC")},
        {"missing fallback", TestFontPath("mingliu.TTC"), TestFontPath("nothere.ttc")},
        {"primary not a font", garbage, TestFontPath("mingliu.TTC")},
        {"empty path", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(glyphs.Open(c.primary, c.fallback, 12)) << c.name;
        // After a failed Open the set must still take a text. The width is only required not to be
        // negative, because the cases do not fix which glyphs can be found.
        glyphs.SetText(u"ab");
        EXPECT_GE(glyphs.GetWidth(), 0) << c.name;
        // Closing after a failed Open has to work too, and it lets the next case start from
        // nothing.
        glyphs.Close();
    }
    std::remove(garbage.c_str());
}

TEST_F(GlyphSetTest, TextureTexelsHoldTheGlyphInTheirTopLeftCorner) {
    Open("mingliu.TTC", 12);
    glyphs.SetText(u"T ");
    ASSERT_EQ(textures.made.size(), 2u);
    const auto& t = textures.made[0];
    const GlyphEntry& g = glyphs.GetGlyphs()[0];
    // Rows in the buffer are packed at the glyph's own power-of-two width, so a glyph 6 wide has
    // rows 8 texels apart and not 16.
    EXPECT_EQ(t.pitch, PowerOfTwoAtLeast(g.width));
    // The bar of a T is its fullest row and lies in the bitmap's upper half, the top row
    // first; nothing lies beyond the bitmap.
    int fullestRow = -1, fullest = 0, inkOutside = 0;
    for (int r = 0; r < 16; ++r) {
        int ink = 0;
        for (int k = 0; k < t.pitch; ++k) {
            // A texel is two bytes, luminance then alpha. With a pitch of 8, row 1 column 2 has
            // its luminance at byte 20 and its alpha at byte 21.
            const uint8_t lum = t.texels[2 * (r * t.pitch + k)];
            const uint8_t alpha = t.texels[2 * (r * t.pitch + k) + 1];
            EXPECT_EQ(lum, alpha);
            // The rasteriser gives texels that are fully on or fully off, without grey edges.
            EXPECT_TRUE(lum == 0 || lum == 255);
            if (lum) ++ink;
            if (lum && (r >= g.height || k >= g.width)) ++inkOutside;
        }
        // The strict comparison keeps the topmost of equally full rows.
        if (ink > fullest) { fullest = ink; fullestRow = r; }
    }
    EXPECT_GE(fullestRow, 0);
    // A bitmap stored upside down would put the bar in the lower half and fail here.
    EXPECT_LT(fullestRow, g.height / 2);
    EXPECT_EQ(inkOutside, 0);
    EXPECT_EQ(textures.made[1].texels, std::vector<uint8_t>(GlyphSet::BUFFER_BYTES, 0)) << "space";
}

TEST_F(GlyphSetTest, RenderCharMakesBottomUpImagesOfPowerOfTwoWidth) {
    for (const char* face : {"mingliu.TTC", "MSGOTHIC.TTC"}) {
        Open(face, 12);
        for (char16_t c : {u'A', u'W', u'i', u'l', u'.', u'\u4e2d', u'\u3042'}) {
            SCOPED_TRACE(std::string(face) + " character " + std::to_string(int(c)));
            textures.made.clear();
            const GlyphEntry g = GlyphOf(c);
            // The characters in the list are distinct and Open has emptied the cache, so each one
            // is rasterised and uploaded once.
            ASSERT_EQ(textures.made.size(), 1u);
            const auto& texels = textures.made[0].texels;
            const size_t cached = glyphs.GetCache().size();
            // Just W gets extra spacing, to show that it is added to the advance while the image
            // width stays the same.
            glyphs.SetLetterSpacing(c == u'W' ? 2 : 0);
            // Starting with three stray bytes shows that RenderChar replaces the contents of the
            // vector and does not append to them.
            std::vector<uint8_t> pixels(3, 7);
            int32_t width = -1, height = -1, advance = -1;
            ASSERT_TRUE(glyphs.RenderChar(c, pixels, &width, &height, &advance, 10, 20, 30));
            glyphs.SetLetterSpacing(0);
            EXPECT_EQ(glyphs.GetCache().size(), cached) << "the cache is not touched";
            EXPECT_EQ(width, PowerOfTwoAtLeast(g.width));
            EXPECT_EQ(height, 16);
            EXPECT_EQ(advance, g.width + g.left + (c == u'W' ? 2 : 0));
            ASSERT_EQ(pixels.size(), static_cast<size_t>(width) * 16 * 4);
            // Memory row 15 - r holds the glyph's row r, the same texels as its texture.
            int ink = 0;
            for (int row = 0; row < 16; ++row) {
                for (int k = 0; k < width; ++k) {
                    const uint8_t* p = &pixels[(row * width + k) * 4];
                    // The image is bottom-up while the texture is top-down, so memory row 0 is
                    // compared with texture row 15. Both use the same width as pitch.
                    EXPECT_EQ(p[3] != 0, texels[2 * ((15 - row) * width + k)] != 0)
                        << "row " << row << " column " << k;
                    if (p[3] == 0) {
                        // Pixels outside the glyph are zero in all four bytes, so the requested
                        // colour does not leak into the transparent part.
                        EXPECT_EQ(p[0] | p[1] | p[2], 0);
                        continue;
                    }
                    EXPECT_EQ(p[0], 10);
                    EXPECT_EQ(p[1], 20);
                    EXPECT_EQ(p[2], 30);
                    EXPECT_EQ(p[3], 254);
                    ++ink;
                }
            }
            EXPECT_GT(ink, 0);
        }
    }
}

TEST_F(GlyphSetTest, RenderCharForThePlayerReversesTheColourBytes) {
    Open("mingliu.TTC", 12);
    std::vector<uint8_t> pixels;
    int32_t width = 0, height = 0, advance = 0;
    // The three colour values differ, so a wrong order cannot go unnoticed. The first and third
    // bytes change places and alpha stays last.
    ASSERT_TRUE(glyphs.RenderChar(u'H', pixels, &width, &height, &advance, 31, 182, 247,
                                  GlyphPixelOrder::REVERSED));
    int set = 0;
    for (size_t i = 0; i < pixels.size(); i += 4) {
        if (pixels[i + 3] == 0) continue;
        ++set;
        EXPECT_EQ(pixels[i], 247);
        EXPECT_EQ(pixels[i + 1], 182);
        EXPECT_EQ(pixels[i + 2], 31);
        EXPECT_EQ(pixels[i + 3], 254);
    }
    // If no pixel were set, the loop would check nothing and still pass.
    EXPECT_GT(set, 0);
}

TEST_F(GlyphSetTest, GlyphsLargerThanTheBufferAreCutNotOverrun) {
    for (int size : {40, 120}) {
        SCOPED_TRACE("size " + std::to_string(size));
        Open("mingliu.TTC", size);
        textures.made.clear();
        glyphs.SetText(u"W\u4e2d");
        ASSERT_EQ(glyphs.GetGlyphs().size(), 2u);
        // Measuring keeps the real metrics; the texels stay inside the 16 x 16 buffer.
        EXPECT_GT(glyphs.GetGlyphs()[1].width, 16);
        // The text is measured with the real glyph sizes although the stored picture is cut.
        EXPECT_EQ(glyphs.GetWidth(), Advance(glyphs.GetGlyphs()[0]) + Advance(glyphs.GetGlyphs()[1]));
        for (const auto& t : textures.made) EXPECT_LE(t.pitch, 16);
        std::vector<uint8_t> pixels;
        int32_t width = 0, height = 0, advance = 0;
        ASSERT_TRUE(glyphs.RenderChar(u'\u4e2d', pixels, &width, &height, &advance, 1, 2, 3));
        // The image width stops at 16 even where the glyph is wider and the next power of two
        // would be larger.
        EXPECT_EQ(width, 16);
        EXPECT_EQ(pixels.size(), 16u * 16 * 4);
        // The advance keeps the real measure, so it can exceed the width of the image returned
        // with it.
        EXPECT_EQ(advance, Advance(glyphs.GetGlyphs()[1]));
    }
}

TEST_F(GlyphSetTest, FiveLanguagesMeasureEveryCharacterColdAndWarm) {
    for (const LanguageSample& sample : LANGUAGE_SAMPLES) {
        SCOPED_TRACE("language " + std::to_string(sample.language));
        Open(sample.face, 12);
        const std::u16string text = sample.text;
        glyphs.SetText(text);
        // Text is counted in UTF-16 units, so this holds for samples without surrogate pairs.
        EXPECT_EQ(glyphs.GetGlyphs().size(), text.size()) << "every character has a glyph";
        const int cold = glyphs.GetWidth();
        // More than two pixels per character on average is a loose bound, enough to catch glyphs
        // that were listed but came back without measures.
        EXPECT_GT(cold, static_cast<int>(text.size()) * 2);
        const size_t made = textures.made.size();
        glyphs.SetText(text);
        EXPECT_EQ(glyphs.GetWidth(), cold);
        // The second pass must find all its glyphs in the cache, so no further upload is recorded.
        EXPECT_EQ(textures.made.size(), made);
        for (const GlyphEntry& g : glyphs.GetGlyphs()) {
            EXPECT_GE(g.width, 0);
            EXPECT_LE(g.top, 16);
        }
    }
}

}  // namespace
