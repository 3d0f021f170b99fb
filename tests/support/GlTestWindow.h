// A hidden-from-nobody test window with an OpenGL context set up like the editor's renderer
// (top-left origin, y downward), and read-back of its frame buffer in top-down rows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/render/opengl/GLDevice.h"
#include "framework/platform/Win32.h"

#include <GL/gl.h>

// The constructor opens a popup window, gives it a pixel format and an OpenGL context, and sets up
// a projection in which one unit is one pixel; the destructor takes these down in reverse. A step
// that fails writes its reason to failure and returns early, so failure has to be empty before
// anything is drawn. A test then clears, draws and reads back on the constructing thread, where
// the context is current.
class GlTestWindow {
public:
    struct Pixel {
        uint8_t r, g, b, a;
        bool operator==(const Pixel& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    };

    GlTestWindow(int width, int height) : width(width), height(height) {
        WNDCLASSA wc = {};
        wc.style = CS_OWNDC;
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "TextTestGl";
        // For a second window in the same process the class is already registered and this call
        // fails. The result is ignored, as the window can still be created by that name.
        RegisterClassA(&wc);
        window = CreateWindowExA(0, "TextTestGl", "text", WS_POPUP | WS_VISIBLE, 0, 0, width, height,
                                 nullptr, nullptr, wc.hInstance, nullptr);
        if (!window) { failure = "no window"; return; }
        dc = GetDC(window);
        PIXELFORMATDESCRIPTOR pfd = EditorPixelFormat();
        const int format = ChoosePixelFormat(dc, &pfd);
        if (!format || !SetPixelFormat(dc, format, &pfd)) { failure = "no pixel format"; return; }
        context = wglCreateContext(dc);
        if (!context || !wglMakeCurrent(dc, context)) { failure = "no OpenGL context"; return; }
        glViewport(0, 0, width, height);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // Bottom is height and top is 0, so a vertex at y = 0 lands on the top row.
        glOrtho(0, width, height, 0, -100, 100);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glEnable(GL_DEPTH_TEST);
        // With less-or-equal, a later draw at the same depth covers an earlier one.
        glDepthFunc(GL_LEQUAL);
    }
    ~GlTestWindow() {
        if (context) { wglMakeCurrent(nullptr, nullptr); wglDeleteContext(context); }
        if (dc) ReleaseDC(window, dc);
        if (window) DestroyWindow(window);
    }

    void ClearBlack() {
        glClearColor(0, 0, 0, 1);
        glClearDepth(1.0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    // The whole client area, row 0 at the top.
    std::vector<Pixel> ReadBack() {
        glFinish();
        std::vector<Pixel> bottomUp(static_cast<size_t>(width) * height);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
        std::vector<Pixel> topDown(bottomUp.size());
        // glReadPixels delivers the bottom row first: at height 4, row 0 of the result is row 3 of
        // the buffer.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) topDown[y * width + x] = bottomUp[(height - 1 - y) * width + x];
        return topDown;
    }

    static bool Ink(const Pixel& p) { return p.r > 100 || p.g > 100 || p.b > 100; }

    int width;
    int height;
    HWND window = nullptr;
    HDC dc = nullptr;
    HGLRC context = nullptr;
    std::string failure;
};
