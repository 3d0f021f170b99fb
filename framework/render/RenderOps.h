// The renderer dispatch table: 16 entries filled for one graphics interface when the
// application window is created, and the thin Render* wrappers every drawing caller uses.
// The renderer may hold drawing back and submit it in batches; RenderFlush hands it over.
#pragma once

#include <cstddef>
#include <cstdint>

#include "framework/render/Colour.h"
#include "framework/render/Rect.h"

enum RenderMode : int32_t {
    RENDER_MODE_OPENGL = 0,
    RENDER_MODE_DIRECT3D8 = 1,
};

// One per process: the device object of the interface in use and which interface it is.
struct Renderer {
    void* device = nullptr;
    int32_t mode = RENDER_MODE_OPENGL;
};

// Entries in table order. Rectangles are passed by value unless marked as a pointer.
struct RenderOps {
    void (*Resize)(int32_t width, int32_t height);                                   // 0
    void (*Clear)();                                                                 // 1
    void (*BeginFrame)();                                                            // 2
    int32_t (*Present)();                                                            // 3: nonzero = failure
    void (*SetColour)(Colour colour);                                                // 4
    void (*DrawLine)(int32_t x1, int32_t y1, int32_t x2, int32_t y2);                // 5
    void (*DrawTriangle)(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3);  // 6
    void (*FillRect)(Rect rect);                                                     // 7
    void (*CreateTexture)(uint32_t* handle, int32_t width, int32_t height, const uint8_t* pixels);  // 8
    void (*DeleteTexture)(uint32_t* handle);                                         // 9
    bool (*IsTextureValid)(uint32_t* handle);                                        // 10
    void (*DrawTexture)(uint32_t* handle, float s0, float t0, float s1, float t1, Rect rect);  // 11
    void (*SetClip)(const Rect* rect);                                               // 12
    void (*ClearClip)();                                                             // 13
    void (*ResetDevice)(Renderer* renderer);                                         // 14
    bool (*SaveBitmap)(int32_t x, int32_t y, int32_t width, int32_t height, const wchar_t* path);  // 15
};

constexpr int RENDER_OPS_ENTRY_COUNT = 16;
static_assert(sizeof(RenderOps) == RENDER_OPS_ENTRY_COUNT * sizeof(void (*)()),
              "the table holds exactly its 16 entries");

// The process-wide table and the renderer record (null until the window creates it).
extern RenderOps g_renderOps;
extern Renderer* g_renderer;

// A vertex of a glyph quad: client pixels and coordinates on a glyph page texture.
struct RenderGlyphVertex {
    float x, y;
    float s, t;
};

// Outside the table: the renderer's queue of drawing not yet handed to the graphics
// interface, and what text draws through. Filled and emptied with the table; what a renderer
// lacks stays null.
struct RenderQueueHooks {
    // Submits everything queued, then leaves the interface's state as the entries would have
    // left it had they drawn at once.
    void (*Flush)();
    // Queues glyph quads of text (4 vertices each) on a glyph page (luminance-alpha texels) in
    // the current colour, blended whether or not the renderer blends yet, as the text drawing
    // does by itself.
    void (*QueueGlyphs)(uint32_t page, const RenderGlyphVertex* vertices, size_t count);
    // Draws the part u0..u1, v0..v1 of a texture (v running down its rows as given, so
    // the picture of a text shows upright) over r in argb, leaving the current colour as it
    // is: the text of the Direct3D renderer.
    void (*DrawImage)(uint32_t texture, float u0, float v0, float u1, float v1, Rect r, uint32_t argb);
};
extern RenderQueueHooks g_renderQueue;

// Wrappers. An entry that is not filled yet does nothing (Present then reports failure,
// IsTextureValid says no), so nothing drawn before the renderer exists can crash.
void RenderResize(int32_t width, int32_t height);
void RenderClear();
void RenderBeginFrame();
int32_t RenderPresent();
void RenderSetColour(Colour colour);
void RenderLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void RenderFillRect(Rect rect);
void RenderCreateTexture(uint32_t* handle, int32_t width, int32_t height, const uint8_t* pixels);
void RenderDeleteTexture(uint32_t* handle);
bool RenderIsTextureValid(uint32_t* handle);
void RenderDrawTexture(uint32_t* handle, Rect rect);  // the whole texture over rect
void RenderSetClip(const Rect* rect);
void RenderClearClip();
void RenderResetDevice(Renderer* renderer);  // only a Direct3D renderer has the entry

// Submits the queued drawing. Code that uses the graphics interface itself (the glyph drawing,
// a read-back) calls it first; the entries that must see earlier drawing (present, the screen
// save, clip changes, clearing, resizing, deleting a texture in use) flush by themselves.
void RenderFlush();
// Batching on (the default) lets the renderer merge consecutive draws of the same state; off,
// every entry and every glyph draws at once as its own primitive. Kept for measuring and for
// comparing the two. Flushes first.
void RenderSetBatching(bool on);
bool RenderIsBatching();
