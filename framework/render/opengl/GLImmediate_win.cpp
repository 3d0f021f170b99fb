// The OpenGL entries as direct calls. Coordinates are client pixels with the origin at the
// top-left; textures are BGRA with their rows bottom-up.
#include "framework/render/opengl/GLImmediate.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "framework/io/BitmapFile.h"
#include "framework/platform/Win32.h"

#include <GL/gl.h>

namespace gl_immediate {

// Carries out each renderer operation at once on the current OpenGL context. Resize sets the
// projection that lets the drawing functions pass client pixels directly. The scissor box and the
// pixel readback count from the bottom edge instead, so SetClip and SaveBitmap take the client
// height to convert. DrawTexture leaves texturing and blending on; the untextured shapes switch
// only texturing off again.
void Resize(int32_t width, int32_t height) {
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Bottom is given as height and top as 0, which turns the y axis over: in a window 600 high, y
    // = 0 is the top edge and y = 600 the bottom one.
    glOrtho(0.0, width, height, 0.0, -100.0, 100.0);
    // The drawing functions call glLoadIdentity without choosing a matrix; were the projection
    // still selected, they would wipe it.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void Clear() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void SetColour(const Colour& colour) {
    glColor4f(colour.redF, colour.greenF, colour.blueF, colour.alphaF);
}

void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    glLoadIdentity();
    glDisable(GL_TEXTURE_2D);
    glLineWidth(0.5f);
    glBegin(GL_LINES);
    // Only x is shifted: a vertical line at x = 10 runs along 10.5, the middle of that pixel
    // column.
    glVertex3f(static_cast<float>(x1) + 0.5f, static_cast<float>(y1), 0.0f);
    glVertex3f(static_cast<float>(x2) + 0.5f, static_cast<float>(y2), 0.0f);
    glEnd();
}

void DrawTriangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3) {
    glLoadIdentity();
    glDisable(GL_TEXTURE_2D);
    glBegin(GL_TRIANGLES);
    glVertex3i(x1, y1, 0);
    glVertex3i(x2, y2, 0);
    glVertex3i(x3, y3, 0);
    glEnd();
}

void FillRect(Rect r) {
    glLoadIdentity();
    glDisable(GL_TEXTURE_2D);
    glBegin(GL_QUADS);
    glVertex3i(r.left, r.top, 0);
    glVertex3i(r.right, r.top, 0);
    glVertex3i(r.right, r.bottom, 0);
    glVertex3i(r.left, r.bottom, 0);
    glEnd();
}

// Texture coordinate t = 0 lies on the bottom edge, so bottom-up pixel rows show upright.
void DrawTexture(uint32_t texture, float s0, float t0, float s1, float t1, Rect r) {
    glLoadIdentity();
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBegin(GL_QUADS);
    glTexCoord2f(s0, t0);
    glVertex3i(r.left, r.bottom, 0);
    glTexCoord2f(s1, t0);
    glVertex3i(r.right, r.bottom, 0);
    glTexCoord2f(s1, t1);
    glVertex3i(r.right, r.top, 0);
    glTexCoord2f(s0, t1);
    glVertex3i(r.left, r.top, 0);
    glEnd();
}

// A size OpenGL refuses leaves no texture behind: the handle is 0 then.
void CreateTexture(uint32_t* handle, int32_t width, int32_t height, const uint8_t* pixels) {
    if (!handle) return;
    *handle = 0;
    if (width < 1 || height < 1) return;
    // Empties the errors left by earlier calls, so that the check after glTexImage2D reports only
    // this upload.
    while (glGetError() != GL_NO_ERROR) {
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // Only level 0 is uploaded, and the default minifying filter expects mipmaps; without this the
    // texture would be incomplete and not be applied.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA_EXT, GL_UNSIGNED_BYTE, pixels);
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &name);
        return;
    }
    *handle = name;
    glEnable(GL_POINT_SMOOTH);
    glShadeModel(GL_SMOOTH);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    // DrawTexture enables blending but sets no blend function; it relies on this one.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void DeleteTexture(uint32_t* handle) {
    if (!handle) return;
    // A name OpenGL does not know is not deleted, but the caller's handle becomes 0 either way.
    if (*handle && glIsTexture(*handle)) {
        GLuint name = *handle;
        glDeleteTextures(1, &name);
    }
    *handle = 0;
}

bool IsTextureValid(const uint32_t* handle) {
    return handle && *handle && glIsTexture(*handle) == GL_TRUE;
}

void SetClip(const Rect& r, int32_t clientHeight) {
    glEnable(GL_SCISSOR_TEST);
    // The scissor's y is the distance of the lower edge from the bottom: with a client height of
    // 600, a rectangle from top 100 to bottom 150 gives y = 450 and height 50.
    glScissor(r.left, clientHeight - r.bottom, r.right - r.left, r.bottom - r.top);
}

void ClearClip() {
    glDisable(GL_SCISSOR_TEST);
}

bool SaveBitmap(int32_t x, int32_t y, int32_t width, int32_t height, const wchar_t* path,
                int32_t clientHeight) {
    // The sides are limited before they are multiplied for the buffer size below.
    if (!path || width < 1 || height < 1 || width > BMP_MAX_SIDE || height > BMP_MAX_SIDE) return false;
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4u);
    while (glGetError() != GL_NO_ERROR) {
    }
    // Rows of four-byte pixels are always a multiple of 4 long, so no padding is written and width
    // * height * 4 bytes are enough.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // The read starts at the area's lowest row: client height 600, y 100 and height 50 give 450.
    // The rows therefore arrive bottom-up.
    glReadPixels(x, clientHeight - y - height, width, height, GL_BGRA_EXT, GL_UNSIGNED_BYTE, pixels.data());
    if (glGetError() != GL_NO_ERROR) return false;
    const std::vector<uint8_t> file = BuildBitmapFile(width, height, pixels);
    if (file.empty()) return false;
    // Closes the file on either return once it is open.
    std::unique_ptr<FILE, int (*)(FILE*)> out(_wfopen(path, L"wb"), &std::fclose);
    if (!out) return false;
    return std::fwrite(file.data(), 1, file.size(), out.get()) == file.size();
}

}  // namespace gl_immediate
