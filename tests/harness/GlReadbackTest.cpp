// Test bed self-check: a window with an OpenGL context under the test display, cleared to a
// known colour and read back. A broken display, GL driver or Wine set-up fails here first.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include "framework/Win32.h"

namespace {

LRESULT CALLBACK PlainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

struct GlWindow {
    HWND window = nullptr;
    HDC dc = nullptr;
    HGLRC context = nullptr;
    std::string failure;

    GlWindow() {
        WNDCLASSA wc = {};
        wc.style = CS_OWNDC;
        wc.lpfnWndProc = PlainWindowProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "TestBedGl";
        RegisterClassA(&wc);
        window = CreateWindowExA(0, "TestBedGl", "gl", WS_POPUP | WS_VISIBLE, 0, 0, 64, 64, nullptr,
                                 nullptr, wc.hInstance, nullptr);
        if (!window) { failure = "no window: is the X display running?"; return; }
        dc = GetDC(window);
        PIXELFORMATDESCRIPTOR pfd = {};
        pfd.nSize = sizeof(pfd);
        pfd.nVersion = 1;
        pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
        pfd.iPixelType = PFD_TYPE_RGBA;
        pfd.cColorBits = 16;
        pfd.cDepthBits = 16;
        pfd.iLayerType = PFD_MAIN_PLANE;
        const int format = ChoosePixelFormat(dc, &pfd);
        if (!format) { failure = "ChoosePixelFormat found no format: 32-bit Mesa GL missing?"; return; }
        if (!SetPixelFormat(dc, format, &pfd)) { failure = "SetPixelFormat failed"; return; }
        context = wglCreateContext(dc);
        if (!context || !wglMakeCurrent(dc, context)) { failure = "no OpenGL context"; return; }
    }
    ~GlWindow() {
        if (context) { wglMakeCurrent(nullptr, nullptr); wglDeleteContext(context); }
        if (dc) ReleaseDC(window, dc);
        if (window) DestroyWindow(window);
    }
};

TEST(TestBed, OpenGlClearColourReadsBack) {
    GlWindow gl;
    ASSERT_TRUE(gl.failure.empty()) << "test bed broken: " << gl.failure;
    glViewport(0, 0, 64, 64);
    glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glFinish();
    unsigned char pixel[4] = {};
    glReadPixels(32, 32, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "glReadPixels reported an error";
    EXPECT_GE(pixel[0], 248) << "red channel";
    EXPECT_LE(pixel[1], 8) << "green channel";
    EXPECT_GE(pixel[2], 248) << "blue channel";
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    std::printf("OpenGL renderer: %s\n", renderer ? renderer : "(none)");
}

TEST(TestBed, AnsiCodePageIsPinned) {
    EXPECT_EQ(GetACP(), 1252u) << "the test locale should give the Western code page";
}

}  // namespace
