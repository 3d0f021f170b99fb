// FreeTypeFont: atlas pages in the current OpenGL context and text drawn from them.
#include "framework/text/FreeTypeFont.h"

#include <algorithm>
#include <cstring>

#include "framework/platform/Win32.h"
#include "framework/render/RenderOps.h"
#include "framework/strings/AnsiConversion.h"
#include "framework/text/FontFolder.h"

#include <GL/gl.h>

namespace {

uint32_t MultimediaTime() {
    return timeGetTime();
}

constexpr float PAGE = static_cast<float>(GlyphAtlas::PAGE_SIDE);

// The part of a glyph its cell holds: a larger glyph shows only that.
float ShownWidth(const GlyphEntry& g) {
    return static_cast<float>(std::min(g.width, GlyphSet::CELL));
}
float ShownHeight(const GlyphEntry& g) {
    return static_cast<float>(std::min(g.height, GlyphSet::CELL));
}

}  // namespace

uint32_t FreeTypeFont::NewGlyphTexture(int32_t side) {
    GLuint texture = 0;  // stays 0 when no context is current
    glGenTextures(1, &texture);
    if (texture == 0) return 0;
    const std::vector<uint8_t> blank(static_cast<size_t>(side) * side * 2, 0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, side, side, 0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE,
                 blank.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return texture;
}

uint32_t GlGlyphTextures::MakeAtlasPage(int32_t side) {
    return FreeTypeFont::NewGlyphTexture(side);
}

// The renderer's queue needs no flush here: a new cell is sampled by nothing queued, and a
// reused one was given back by a glyph unused for minutes, longer than anything stays queued.
void GlGlyphTextures::UploadGlyph(uint32_t page, int32_t x, int32_t y, const uint8_t* texels, int32_t pitch) {
    // The whole cell is written, so a reused cell keeps nothing of its earlier glyph.
    constexpr int32_t CELL = GlyphSet::CELL;
    uint8_t cell[CELL * CELL * 2] = {};
    const int32_t columns = std::min(pitch, CELL);
    for (int32_t r = 0; r < CELL; ++r)
        std::memcpy(cell + r * CELL * 2, texels + r * pitch * 2, static_cast<size_t>(columns) * 2);
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glBindTexture(GL_TEXTURE_2D, page);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, CELL, CELL, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, cell);
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
}

void GlGlyphTextures::DeleteAtlasPage(uint32_t page) {
    RenderFlush();  // text queued on the page is drawn before it goes
    const GLuint name = page;
    if (glIsTexture(name)) glDeleteTextures(1, &name);
}

FreeTypeFont::FreeTypeFont() : glyphs(&textures, MultimediaTime) {}

bool FreeTypeFont::Open(const std::wstring& faceFile, int32_t pixelSize) {
    return glyphs.Open(AnsiFontFilePath(faceFile), AnsiFontFilePath(FALLBACK_FACE), pixelSize);
}

void FreeTypeFont::Close() {
    glyphs.Close();
}

void FreeTypeFont::SetText(const std::wstring& text) {
    glyphs.SetText(ToU16String(text));
}

bool FreeTypeFont::RenderChar(wchar_t c, std::vector<uint8_t>& pixels, int32_t* width, int32_t* height,
                              int32_t* advance, uint8_t c0, uint8_t c1, uint8_t c2) {
    return glyphs.RenderChar(static_cast<char16_t>(c), pixels, width, height, advance, c0, c1, c2);
}

void FreeTypeFont::Draw(int32_t x, int32_t y, Colour colour) const {
    // What the renderer draws next takes the text's colour, as it would in OpenGL.
    RenderSetColour(colour);
    const bool byPage = RenderIsBatching();
    if (byPage && g_renderQueue.QueueGlyphs) {
        GatherByPage(x, y);
        for (size_t i = 0; i < pages.size(); ++i)
            g_renderQueue.QueueGlyphs(pages[i], vertices.data() + starts[i], starts[i + 1] - starts[i]);
        return;
    }

    RenderFlush();
    glColor4f(colour.redF, colour.greenF, colour.blueF, colour.alphaF);
    glPushAttrib(GL_ENABLE_BIT);
    glDisable(GL_DEPTH_TEST);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    if (byPage) {
        GatherByPage(x, y);
        glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        if (!vertices.empty()) {
            glVertexPointer(2, GL_FLOAT, sizeof(RenderGlyphVertex), &vertices[0].x);
            glTexCoordPointer(2, GL_FLOAT, sizeof(RenderGlyphVertex), &vertices[0].s);
        }
        for (size_t i = 0; i < pages.size(); ++i) {
            glBindTexture(GL_TEXTURE_2D, pages[i]);
            glDrawArrays(GL_QUADS, static_cast<GLint>(starts[i]),
                         static_cast<GLsizei>(starts[i + 1] - starts[i]));
        }
        glPopClientAttrib();
    } else {
        glTranslatef(static_cast<float>(x), static_cast<float>(y), 0.0f);
        DrawEachGlyph();
    }
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glPopMatrix();
    glPopAttrib();
}

// A glyph's quad maps its cell's texels one to one onto pixels, so however a quad is split
// into triangles every pixel samples the same texel: the quads cover the pixels the strips of
// DrawEachGlyph cover, with the same texels. Glyphs of one text share a colour, so drawing
// them page by page instead of in text order gives the same pixels where they overlap.
void FreeTypeFont::GatherByPage(int32_t x, int32_t y) const {
    const std::vector<GlyphEntry>& list = glyphs.GetGlyphs();
    pages.clear();
    starts.clear();
    vertices.clear();
    for (const GlyphEntry& g : list) {
        if (g.texture != 0 && std::find(pages.begin(), pages.end(), g.texture) == pages.end())
            pages.push_back(g.texture);
    }
    const int32_t spacing = glyphs.GetLetterSpacing();
    const float baseX = static_cast<float>(x), baseY = static_cast<float>(y);
    for (const uint32_t page : pages) {
        starts.push_back(vertices.size());
        float pen = 0.0f;
        for (const GlyphEntry& g : list) {
            if (g.texture == page) {
                const float w = ShownWidth(g), h = ShownHeight(g), top = static_cast<float>(g.top);
                const float left = baseX + pen, right = baseX + pen + w;
                const float upper = baseY - top, lower = baseY + (h - top);
                const float s0 = g.cellX / PAGE, s1 = (g.cellX + w) / PAGE;
                const float t0 = g.cellY / PAGE, t1 = (g.cellY + h) / PAGE;
                vertices.insert(
                    vertices.end(),
                    {RenderGlyphVertex{left, upper, s0, t0}, RenderGlyphVertex{right, upper, s1, t0},
                     RenderGlyphVertex{right, lower, s1, t1}, RenderGlyphVertex{left, lower, s0, t1}});
            }
            pen += static_cast<float>(g.width + g.left + spacing);
        }
    }
    starts.push_back(vertices.size());
}

void FreeTypeFont::DrawEachGlyph() const {
    const int32_t spacing = glyphs.GetLetterSpacing();
    float pen = 0.0f;
    for (const GlyphEntry& g : glyphs.GetGlyphs()) {
        if (g.texture != 0) {
            const float w = ShownWidth(g), h = ShownHeight(g), top = static_cast<float>(g.top);
            const float s0 = g.cellX / PAGE, s1 = (g.cellX + w) / PAGE;
            const float t0 = g.cellY / PAGE, t1 = (g.cellY + h) / PAGE;
            glBindTexture(GL_TEXTURE_2D, g.texture);
            glBegin(GL_TRIANGLE_STRIP);
            glTexCoord2f(s0, t1);
            glVertex2f(pen, h - top);
            glTexCoord2f(s0, t0);
            glVertex2f(pen, -top);
            glTexCoord2f(s1, t1);
            glVertex2f(pen + w, h - top);
            glTexCoord2f(s1, t0);
            glVertex2f(pen + w, -top);
            glEnd();
        }
        pen += static_cast<float>(g.width + g.left + spacing);
    }
}
