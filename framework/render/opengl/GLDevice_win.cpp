// OpenGL device set-up and the submission of its queued batches.
#include "framework/render/opengl/GLDevice.h"

#include <algorithm>

#include "framework/platform/MessageBoxHook.h"
#include "framework/render/opengl/GLImmediate.h"

#include <GL/gl.h>

namespace {

// Sets up OpenGL on a window and turns queued vertices into draw calls. Init chooses the pixel
// format, creates the context and sets the fixed state. Queue stamps the current colour on the
// vertices, measures their box and appends them; Flush orders the batches, draws them from one
// interleaved array and puts back the state that direct calls rely on. Release undoes Init, also
// after an Init that failed halfway.
GLenum GlMode(RenderPrimitive primitive) {
    switch (primitive) {
        case RenderPrimitive::LINES:
            return GL_LINES;
        case RenderPrimitive::QUADS:
            return GL_QUADS;
        case RenderPrimitive::TRIANGLES:
            break;
    }
    return GL_TRIANGLES;
}

void SetEnabled(GLenum capability, bool on) {
    if (on)
        glEnable(capability);
    else
        glDisable(capability);
}

}  // namespace

PIXELFORMATDESCRIPTOR EditorPixelFormat() {
    // Zeroed first, so the fields not set below ask for nothing.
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

bool GLDevice::Init(HWND target) {
    window = target;
    // Kept in the member before any step that can fail, so that Release can hand it back after a
    // failed Init.
    dc = GetDC(window);
    if (!dc) return false;

    PIXELFORMATDESCRIPTOR pfd = EditorPixelFormat();
    const int format = ChoosePixelFormat(dc, &pfd);
    if (!format) {
        ShowMessageBox(nullptr, L"ChoosePixelFormat failed", L"ERROR", MB_OK);
        return false;
    }
    if (!SetPixelFormat(dc, format, &pfd)) {
        ShowMessageBox(nullptr, L"SetPixelFormat failed", L"ERROR", MB_OK);
        return false;
    }
    // The context takes its pixel format from dc, so the format has to be set before this call.
    context = wglCreateContext(dc);
    if (!context || !wglMakeCurrent(dc, context)) return false;

    RECT client = {};
    GetClientRect(window, &client);
    // Needs the context made current above, as do all the gl calls after it.
    gl_immediate::Resize(client.right - client.left, client.bottom - client.top);

    glShadeModel(GL_SMOOTH);
    glClearColor(0.0f, 0.0f, 0.0f, 0.5f);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    return true;
}

void GLDevice::Release() {
    queue.Clear();  // drawn after the last present: never seen
    // dc is null when Init never got one or Release has already run, so a second call, such as the
    // destructor's, ends here.
    if (!dc) return;
    wglMakeCurrent(nullptr, nullptr);
    if (context) {
        wglDeleteContext(context);
        context = nullptr;
    }
    ReleaseDC(window, dc);
    dc = nullptr;
    window = nullptr;
}

int32_t GLDevice::ClientHeight() const {
    RECT client = {};
    // Without a window the rectangle stays zero and the height is 0.
    if (window) GetClientRect(window, &client);
    return client.bottom - client.top;
}

void GLDevice::Queue(RenderPrimitive primitive, uint32_t texture, bool blend, GlVertex* vertices,
                     size_t count) {
    if (count == 0) return;
    // The box starts at the first vertex, not at zero: x values 10 and 30 give left 10 and right
    // 30, while a zero start would stretch every such box to the origin.
    RenderBox box{vertices[0].x, vertices[0].y, vertices[0].x, vertices[0].y};
    for (size_t i = 0; i < count; ++i) {
        GlVertex& v = vertices[i];
        // The colour is copied now, so a later SetColour does not change what is already queued.
        v.red = current.redF;
        v.green = current.greenF;
        v.blue = current.blueF;
        v.alpha = current.alphaF;
        box.left = std::min(box.left, v.x);
        box.top = std::min(box.top, v.y);
        box.right = std::max(box.right, v.x);
        box.bottom = std::max(box.bottom, v.y);
    }
    if (queue.Full()) Flush();
    queue.Append(RenderDrawState{primitive, texture, blend}, box, vertices, count);
}

void GLDevice::Flush() {
    if (queue.Empty()) return;
    queue.Order();
    // The array pointers below point into the queue's own storage, so the queue must not change
    // until the last glDrawArrays has returned.
    const GlVertex* vertices = queue.Vertices().data();
    glLoadIdentity();
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    // All three arrays share one block: each pointer starts at its field in the first vertex and
    // steps a whole GlVertex to the next.
    glVertexPointer(2, GL_FLOAT, sizeof(GlVertex), &vertices->x);
    glTexCoordPointer(2, GL_FLOAT, sizeof(GlVertex), &vertices->s);
    glColorPointer(4, GL_FLOAT, sizeof(GlVertex), &vertices->red);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);  // the only blend function there is

    // Only what changes between batches is set; the first batch sets everything it uses.
    bool first = true;
    bool lineWidthSet = false;
    RenderDrawState state;
    for (const RenderBatch& batch : queue.Batches()) {
        const RenderDrawState& next = batch.state;
        // Before the first batch state says nothing about what OpenGL has enabled, hence the test
        // of first. For textures 0, 5, 5, 7 the second batch switches texturing on and binds 5,
        // the third changes nothing and the fourth only binds 7.
        if (first || (next.texture != 0) != (state.texture != 0))
            SetEnabled(GL_TEXTURE_2D, next.texture != 0);
        if (next.texture != 0 && next.texture != state.texture) glBindTexture(GL_TEXTURE_2D, next.texture);
        if (first || next.blend != state.blend) SetEnabled(GL_BLEND, next.blend);
        if (next.primitive == RenderPrimitive::LINES && !lineWidthSet) {
            glLineWidth(0.5f);
            lineWidthSet = true;
        }
        glDrawArrays(GlMode(next.primitive), static_cast<GLint>(batch.firstVertex),
                     static_cast<GLsizei>(batch.vertexCount));
        state = next;
        first = false;
    }

    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    // Text batches blend and texture without changing the renderer's state, and a colour
    // array leaves the current colour undefined: give all three back.
    if (state.blend != blending) SetEnabled(GL_BLEND, blending);
    // state now holds the last batch's settings, which are those OpenGL has, so a switch is needed
    // only where they differ from the members.
    if ((state.texture != 0) != texturing) SetEnabled(GL_TEXTURE_2D, texturing);
    gl_immediate::SetColour(current);
    queue.Clear();
}
