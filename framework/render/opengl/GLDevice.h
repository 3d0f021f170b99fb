// The OpenGL device of the renderer table: pixel format and rendering context of the main
// window, the command queue that batches the entries' primitives, and the table's filling.
#pragma once

#include "framework/platform/Win32.h"
#include "framework/render/RenderOps.h"
#include "framework/render/RenderQueue.h"

// One queued vertex: position in client pixels, texture coordinates and the colour as the
// four floats the entries would have given glColor4f.
struct GlVertex {
    float x, y;
    float s, t;
    float red, green, blue, alpha;
};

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
    // Drops what is queued, makes no context current, deletes the context and releases the
    // device context.
    void Release();

    HGLRC GetContext() const { return context; }
    HDC GetDc() const { return dc; }
    int32_t ClientHeight() const;

    // The current colour of every later primitive (the entries' SetColour).
    void SetColour(const Colour& colour) { current = colour; }
    // Blending switches on with the first textured draw and never off again.
    bool IsBlending() const { return blending; }
    void StartBlending() { blending = true; }
    // Whether the last entry that drew left texturing on (a textured quad) or off.
    void SetTexturing(bool on) { texturing = on; }

    // Queues count vertices of one primitive kind on texture (0 = none), coloured with the
    // current colour, blended when blend is true.
    void Queue(RenderPrimitive primitive, uint32_t texture, bool blend, GlVertex* vertices, size_t count);
    bool QueueUses(uint32_t texture) const { return queue.UsesTexture(texture); }
    // Draws every batch, one glDrawArrays each, and leaves the enable state, the bound
    // texture and the current colour as the entries would have left them drawing at once.
    void Flush();

private:
    HWND window = nullptr;
    HDC dc = nullptr;
    HGLRC context = nullptr;
    Colour current;
    bool blending = false;
    bool texturing = false;
    RenderQueue<GlVertex> queue;
};

// The main window's pixel format: draw to window, OpenGL, double-buffered, RGBA with 16
// colour and 16 depth bits, no accumulation, stencil or auxiliary buffers, main layer.
PIXELFORMATDESCRIPTOR EditorPixelFormat();

// Fills entries 0-13 and 15 of the table with the OpenGL functions over device, and the
// queue's flush; entry 14 is left alone.
void FillOpenGlRenderOps(RenderOps& ops, GLDevice* device);
// Empties what FillOpenGlRenderOps filled, so that later calls do nothing.
void ClearOpenGlRenderOps(RenderOps& ops);
