// FreeTypeFont: glyph textures in the current OpenGL context and text drawn from them.
#include "framework/text/FreeTypeFont.h"

#include <algorithm>

#include "framework/strings/AnsiConversion.h"
#include "framework/text/FontFolder.h"
#include "framework/platform/Win32.h"

#include <GL/gl.h>

namespace {

uint32_t MultimediaTime() { return timeGetTime(); }

}  // namespace

uint32_t FreeTypeFont::NewGlyphTexture() {
    static const uint8_t blank[GlyphSet::BUFFER_BYTES] = {};
    GLuint texture = 0;  // stays 0 when no context is current
    glGenTextures(1, &texture);
    if (texture == 0) return 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, GlyphSet::CELL, GlyphSet::CELL, 0, GL_LUMINANCE_ALPHA,
                 GL_UNSIGNED_BYTE, blank);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return texture;
}

uint32_t GlGlyphTextures::MakeGlyphTexture(const uint8_t* texels, int32_t pitch) {
    const uint32_t texture = FreeTypeFont::NewGlyphTexture();
    if (texture == 0) return 0;
    // Rows of a narrow glyph are 2 or 4 bytes long: read them unpadded.
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, pitch, GlyphSet::CELL, GL_LUMINANCE_ALPHA,
                    GL_UNSIGNED_BYTE, texels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    return texture;
}

void GlGlyphTextures::DeleteGlyphTexture(uint32_t texture) {
    const GLuint name = texture;
    if (glIsTexture(name)) glDeleteTextures(1, &name);
}

FreeTypeFont::FreeTypeFont() : glyphs(&textures, MultimediaTime) {}

bool FreeTypeFont::Open(const std::wstring& faceFile, int32_t pixelSize) {
    return glyphs.Open(AnsiFontFilePath(faceFile), AnsiFontFilePath(FALLBACK_FACE), pixelSize);
}

void FreeTypeFont::Close() { glyphs.Close(); }

void FreeTypeFont::SetText(const std::wstring& text) { glyphs.SetText(ToU16String(text)); }

bool FreeTypeFont::RenderChar(wchar_t c, std::vector<uint8_t>& pixels, int32_t* width,
                              int32_t* height, int32_t* advance, uint8_t c0, uint8_t c1,
                              uint8_t c2) {
    return glyphs.RenderChar(static_cast<char16_t>(c), pixels, width, height, advance, c0, c1, c2);
}

void FreeTypeFont::Draw(int32_t x, int32_t y, Colour colour) const {
    glColor4f(colour.redF, colour.greenF, colour.blueF, colour.alphaF);
    glPushAttrib(GL_ENABLE_BIT);
    glDisable(GL_DEPTH_TEST);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glTranslatef(static_cast<float>(x), static_cast<float>(y), 0.0f);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);

    const float cell = static_cast<float>(GlyphSet::CELL);
    const int32_t spacing = glyphs.GetLetterSpacing();
    float pen = 0.0f;
    for (const GlyphEntry& glyph : glyphs.GetGlyphs()) {
        if (glyph.texture != 0) {
            // A glyph larger than its texture shows the part the texture holds.
            const float w = static_cast<float>(std::min(glyph.width, GlyphSet::CELL));
            const float h = static_cast<float>(std::min(glyph.height, GlyphSet::CELL));
            const float top = static_cast<float>(glyph.top);
            glBindTexture(GL_TEXTURE_2D, glyph.texture);
            glBegin(GL_TRIANGLE_STRIP);
            glTexCoord2f(0.0f, h / cell);
            glVertex2f(pen, h - top);
            glTexCoord2f(0.0f, 0.0f);
            glVertex2f(pen, -top);
            glTexCoord2f(w / cell, h / cell);
            glVertex2f(pen + w, h - top);
            glTexCoord2f(w / cell, 0.0f);
            glVertex2f(pen + w, -top);
            glEnd();
        }
        pen += static_cast<float>(glyph.width + glyph.left + spacing);
    }

    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glPopMatrix();
    glPopAttrib();
}
