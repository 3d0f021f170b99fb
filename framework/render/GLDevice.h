// The OpenGL device of the renderer table: pixel format and rendering context of the main
// window, and the OpenGL implementation of every table entry but the Direct3D reset.
#pragma once

#include "framework/render/RenderOps.h"
#include "framework/platform/Win32.h"

class GLDevice {
public:
    GLDevice() = default;
    ~GLDevice() { Release(); }
    GLDevice(const GLDevice&) = delete;
    GLDevice& operator=(const GLDevice&) = delete;

    // Pixel format (16-bit colour and depth, double-buffered), context made current, viewport
    // sized to the client area and the fixed render state. Shows a message box and returns
    // false when the window has no usable pixel format.
    bool Init(HWND window);
    // Makes no context current, deletes the context and releases the device context.
    void Release();

    HGLRC GetContext() const { return context; }

private:
    HGLRC context = nullptr;
};

// The main window's pixel format: draw to window, OpenGL, double-buffered, RGBA with 16
// colour and 16 depth bits, no accumulation, stencil or auxiliary buffers, main layer.
PIXELFORMATDESCRIPTOR EditorPixelFormat();

// Fills entries 0-13 and 15 of the table with the OpenGL functions; entry 14 is left alone.
void FillOpenGlRenderOps(RenderOps& ops);
// Empties the entries that FillOpenGlRenderOps filled, so that later calls do nothing.
void ClearOpenGlRenderOps(RenderOps& ops);
