// OpenGL device set-up and the OpenGL entries of the renderer table. Coordinates are client
// pixels with the origin at the top-left; textures are BGRA with their rows bottom-up.
#include "framework/render/GLDevice.h"

#include <GL/gl.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "framework/io/BitmapFile.h"
#include "framework/platform/MessageBoxHook.h"

namespace {

// One OpenGL device per process: the window and its device context live beside it.
HWND g_glWindow = nullptr;
// Taken by Init, used by GlPresent and given back by Release; null means there is nothing to
// release.
HDC g_glDc = nullptr;

// Asked of the window on each call, so it follows resizes. GlSetClip and GlSaveBitmap use it to
// turn a top-left y into OpenGL's bottom-left one; without a window it is 0.
int32_t ClientHeight() {
    RECT client = {};
    if (g_glWindow) GetClientRect(g_glWindow, &client);
    return client.bottom - client.top;
}

void GlResize(int32_t width, int32_t height) {
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Passing height as the bottom and 0 as the top makes y grow downward, with one unit per
    // client pixel.
    glOrtho(0.0, width, height, 0.0, -100.0, 100.0);
    // The model matrix must stay selected: the drawing functions call glLoadIdentity without
    // choosing a matrix, and would otherwise wipe the projection.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void GlClear() { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); }

void GlBeginFrame() { glLoadIdentity(); }

int32_t GlPresent() { return SwapBuffers(g_glDc) ? 0 : 1; }

void GlSetColour(Colour colour) { glColor4f(colour.redF, colour.greenF, colour.blueF, colour.alphaF); }

void GlDrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    glLoadIdentity();
    // GlDrawTexture leaves texturing on, so untextured shapes have to switch it off themselves.
    glDisable(GL_TEXTURE_2D);
    glLineWidth(0.5f);
    glBegin(GL_LINES);
    // Half a pixel moves x to the middle of its column: x1 = 10 is drawn at 10.5, not on the
    // border between columns 9 and 10.
    glVertex3f(static_cast<float>(x1) + 0.5f, static_cast<float>(y1), 0.0f);
    glVertex3f(static_cast<float>(x2) + 0.5f, static_cast<float>(y2), 0.0f);
    glEnd();
}

void GlDrawTriangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3) {
    glLoadIdentity();
    glDisable(GL_TEXTURE_2D);
    glBegin(GL_TRIANGLES);
    glVertex3i(x1, y1, 0);
    glVertex3i(x2, y2, 0);
    glVertex3i(x3, y3, 0);
    glEnd();
}

// The right and bottom edges are exclusive: left 10 and right 20 fill the ten columns 10 to 19.
void GlFillRect(Rect r) {
    glLoadIdentity();
    glDisable(GL_TEXTURE_2D);
    glBegin(GL_QUADS);
    glVertex3i(r.left, r.top, 0);
    glVertex3i(r.right, r.top, 0);
    glVertex3i(r.right, r.bottom, 0);
    glVertex3i(r.left, r.bottom, 0);
    glEnd();
}

// A size OpenGL refuses leaves no texture behind: the handle is 0 then.
void GlCreateTexture(uint32_t* handle, int32_t width, int32_t height, const uint8_t* pixels) {
    if (!handle) return;
    *handle = 0;
    if (width < 1 || height < 1) return;
    // Error flags stay set until read, so old ones are drained first; otherwise the check after
    // the upload could blame this texture for an earlier call.
    while (glGetError() != GL_NO_ERROR) {
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Four bytes per pixel keep every row a multiple of four long, which suits OpenGL's default
    // unpack alignment at any width.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA_EXT, GL_UNSIGNED_BYTE, pixels);
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &name);
        return;
    }
    *handle = name;
    glEnable(GL_POINT_SMOOTH);
    glShadeModel(GL_SMOOTH);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    // These factors take effect once GlDrawTexture enables blending: a source alpha of 0.25 gives
    // a quarter of the texture and three quarters of what is already there.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void GlDeleteTexture(uint32_t* handle) {
    if (!handle) return;
    // Zero and names OpenGL doesn't know skip the deletion, but the caller's handle is cleared
    // either way.
    if (*handle && glIsTexture(*handle)) {
        GLuint name = *handle;
        glDeleteTextures(1, &name);
    }
    *handle = 0;
}

bool GlIsTextureValid(uint32_t* handle) { return handle && *handle && glIsTexture(*handle) == GL_TRUE; }

// Texture coordinate t = 0 lies on the bottom edge, so bottom-up pixel rows show upright.
void GlDrawTexture(uint32_t* handle, float s0, float t0, float s1, float t1, Rect r) {
    if (!GlIsTextureValid(handle)) return;
    glLoadIdentity();
    glEnable(GL_TEXTURE_2D);
    // Blending stays on after this call, so lines and fills drawn later are also mixed by their
    // alpha.
    glEnable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, *handle);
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

void GlSetClip(const Rect* r) {
    // Null leaves the current clip as it is; GlClearClip is what removes it.
    if (!r) return;
    glEnable(GL_SCISSOR_TEST);
    // glScissor wants the lower-left corner measured from the bottom: in a 600-pixel-high client
    // area, top 100 and bottom 150 give y = 450 and height 50.
    glScissor(r->left, ClientHeight() - r->bottom, r->right - r->left, r->bottom - r->top);
}

void GlClearClip() { glDisable(GL_SCISSOR_TEST); }

bool GlSaveBitmap(int32_t x, int32_t y, int32_t width, int32_t height, const wchar_t* path) {
    // The side limits come before the buffer size is computed, and the product is formed in size_t
    // so that it isn't limited to 32-bit signed arithmetic.
    if (!path || width < 1 || height < 1 || width > BMP_MAX_SIDE || height > BMP_MAX_SIDE) return false;
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4u);
    while (glGetError() != GL_NO_ERROR) {
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // The area's lower edge is flipped as for the clip: height 600, y 100 and 50 rows start at
    // 450. Rows arrive bottom-up. A double-buffered context reads the back buffer by default, so
    // the picture must be taken before GlPresent swaps it away.
    glReadPixels(x, ClientHeight() - y - height, width, height, GL_BGRA_EXT, GL_UNSIGNED_BYTE, pixels.data());
    if (glGetError() != GL_NO_ERROR) return false;
    const std::vector<uint8_t> file = BuildBitmapFile(width, height, pixels);
    if (file.empty()) return false;
    std::unique_ptr<FILE, int (*)(FILE*)> out(_wfopen(path, L"wb"), &std::fclose);
    if (!out) return false;
    // A short write counts as failure, though the file created by then stays on disk.
    return std::fwrite(file.data(), 1, file.size(), out.get()) == file.size();
}

}  // namespace

PIXELFORMATDESCRIPTOR EditorPixelFormat() {
    PIXELFORMATDESCRIPTOR pfd = {};
    pfd.nSize = sizeof(pfd);
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = 16;
    pfd.cDepthBits = 16;
    pfd.iLayerType = PFD_MAIN_PLANE;
    return pfd;
}

bool GLDevice::Init(HWND window) {
    g_glWindow = window;
    // Stored globally before the later steps, so that after a failure further down Release can
    // still give the device context back.
    g_glDc = GetDC(window);
    if (!g_glDc) return false;

    PIXELFORMATDESCRIPTOR pfd = EditorPixelFormat();
    const int format = ChoosePixelFormat(g_glDc, &pfd);
    if (!format) {
        ShowMessageBox(nullptr, L"ChoosePixelFormat failed", L"ERROR", MB_OK);
        return false;
    }
    // The format must be set before wglCreateContext, which builds the context for the device
    // context's current format.
    if (!SetPixelFormat(g_glDc, format, &pfd)) {
        ShowMessageBox(nullptr, L"SetPixelFormat failed", L"ERROR", MB_OK);
        return false;
    }
    context = wglCreateContext(g_glDc);
    // The OpenGL calls below act on the thread's current context, so they can't come before this.
    if (!context || !wglMakeCurrent(g_glDc, context)) return false;

    RECT client = {};
    GetClientRect(window, &client);
    GlResize(client.right - client.left, client.bottom - client.top);

    glShadeModel(GL_SMOOTH);
    glClearColor(0.0f, 0.0f, 0.0f, 0.5f);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    // Everything here is drawn at z = 0, so equal depth has to pass; with GL_LESS, the first shape
    // on a pixel would hide all later ones until the next clear.
    glDepthFunc(GL_LEQUAL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    return true;
}

void GLDevice::Release() {
    // Makes a repeated call harmless, such as the destructor running after an explicit Release.
    if (!g_glDc) return;
    // The context is detached before it is deleted, and the device context it was drawing to goes
    // last.
    wglMakeCurrent(nullptr, nullptr);
    if (context) {
        wglDeleteContext(context);
        context = nullptr;
    }
    ReleaseDC(g_glWindow, g_glDc);
    g_glDc = nullptr;
    g_glWindow = nullptr;
}

void FillOpenGlRenderOps(RenderOps& ops) {
    ops.Resize = GlResize;
    ops.Clear = GlClear;
    ops.BeginFrame = GlBeginFrame;
    ops.Present = GlPresent;
    ops.SetColour = GlSetColour;
    ops.DrawLine = GlDrawLine;
    ops.DrawTriangle = GlDrawTriangle;
    ops.FillRect = GlFillRect;
    ops.CreateTexture = GlCreateTexture;
    ops.DeleteTexture = GlDeleteTexture;
    ops.IsTextureValid = GlIsTextureValid;
    ops.DrawTexture = GlDrawTexture;
    ops.SetClip = GlSetClip;
    ops.ClearClip = GlClearClip;
    ops.SaveBitmap = GlSaveBitmap;
}

void ClearOpenGlRenderOps(RenderOps& ops) {
    // Resetting the whole table would also drop the Direct3D entry, which doesn't belong to
    // OpenGL, so it is carried across.
    const auto resetDevice = ops.ResetDevice;
    ops = RenderOps{};
    ops.ResetDevice = resetDevice;
}
