// Any characters at any of a range of pixel sizes, through the three faces the programs use:
// measuring, rasterising and the in-memory images never read or write outside their buffers,
// and the widths stay the sums of the glyphs.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/text/GlyphSet.h"
#include "tests/support/TestFonts.h"

namespace {

uint32_t g_now = 0;

struct CountingTextures : GlyphTextureMaker {
    uint32_t next = 1;
    uint32_t MakeAtlasPage(int32_t side) override {
        if (side != GlyphAtlas::PAGE_SIDE) abort();
        return next++;
    }
    void UploadGlyph(uint32_t page, int32_t x, int32_t y, const uint8_t* texels, int32_t pitch) override {
        if (page == 0 || page >= next || pitch < 1 || pitch > GlyphSet::CELL) abort();
        if (x < 0 || y < 0 || x % GlyphSet::CELL || y % GlyphSet::CELL) abort();
        if (x + GlyphSet::CELL > GlyphAtlas::PAGE_SIDE || y + GlyphSet::CELL > GlyphAtlas::PAGE_SIDE) abort();
        volatile uint8_t last = texels[GlyphSet::BUFFER_BYTES - 1];
        (void)last;
    }
    void DeleteAtlasPage(uint32_t) override {}
};

GlyphSet& SetFor(uint8_t selector) {
    static const char* const faces[] = {"mingliu.TTC", "MSGOTHIC.TTC", "SSERIFE.FON"};
    static CountingTextures textures;
    static std::map<int, std::unique_ptr<GlyphSet>> sets;
    static const int sizes[] = {6, 11, 12, 13, 16, 17, 24, 48};  // each set keeps its faces open
    const int face = selector % 3;
    const int size = sizes[(selector / 3) % 8];
    auto& set = sets[face * 100 + size];
    if (!set) {
        set = std::make_unique<GlyphSet>(&textures, [] { return g_now; });
        if (!set->Open(TestFontPath(faces[face]), TestFontPath("mingliu.TTC"), size)) abort();
    }
    return *set;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    GlyphSet& glyphs = SetFor(data[0]);
    g_now += data[1] * 1000u;  // sometimes old enough to be evicted
    std::u16string text((size - 2) / 2, u'\0');
    for (size_t i = 0; i < text.size(); ++i) text[i] = char16_t(data[2 + 2 * i] | (data[3 + 2 * i] << 8));
    glyphs.SetText(text);
    if (glyphs.GetGlyphs().size() > text.size()) abort();
    // Every start measures the running sum of its glyphs.
    int32_t sum = 0, count = 0;
    for (const GlyphEntry& g : glyphs.GetGlyphs()) {
        if (glyphs.GetWidthOfFirst(count) != sum) abort();
        sum += g.width + g.left;
        ++count;
    }
    if (glyphs.GetWidth() != sum) abort();
    if (glyphs.GetWidthOfFirst(static_cast<int32_t>(text.size()) + 1) != sum) abort();
    std::vector<uint8_t> pixels;
    for (char16_t c : text) {
        int32_t width = 0, height = 0, advance = 0;
        if (!glyphs.RenderChar(c, pixels, &width, &height, &advance, 1, 2, 3)) continue;
        if (width < 1 || width > GlyphSet::CELL || height != GlyphSet::CELL) abort();
        if (pixels.size() != static_cast<size_t>(width) * GlyphSet::CELL * 4) abort();
    }
    return 0;
}
