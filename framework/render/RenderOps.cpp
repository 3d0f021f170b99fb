// The renderer table in process storage and the wrappers over it.
#include "framework/render/RenderOps.h"

// Keeps the process-wide renderer table and forwards calls through it. Each wrapper tests its
// entry first, so calls made before a renderer fills the table, or after it is cleared, do nothing
// or return a failure value. The queue hook is separate from the table and is reached through
// RenderFlush.
RenderOps g_renderOps = {};
Renderer* g_renderer = nullptr;
RenderQueueHooks g_renderQueue = {};

namespace {
bool g_batching = true;
}  // namespace

void RenderResize(int32_t width, int32_t height) {
    if (g_renderOps.Resize) g_renderOps.Resize(width, height);
}

void RenderClear() {
    if (g_renderOps.Clear) g_renderOps.Clear();
}

void RenderBeginFrame() {
    if (g_renderOps.BeginFrame) g_renderOps.BeginFrame();
}

int32_t RenderPresent() {
    // Without a renderer the result is 1, the same value the OpenGL entry returns for a failed
    // swap.
    return g_renderOps.Present ? g_renderOps.Present() : 1;
}

void RenderSetColour(Colour colour) {
    if (g_renderOps.SetColour) g_renderOps.SetColour(colour);
}

void RenderLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (g_renderOps.DrawLine) g_renderOps.DrawLine(x1, y1, x2, y2);
}

void RenderFillRect(Rect rect) {
    if (g_renderOps.FillRect) g_renderOps.FillRect(rect);
}

void RenderCreateTexture(uint32_t* handle, int32_t width, int32_t height, const uint8_t* pixels) {
    if (g_renderOps.CreateTexture) g_renderOps.CreateTexture(handle, width, height, pixels);
}

void RenderDeleteTexture(uint32_t* handle) {
    if (g_renderOps.DeleteTexture) g_renderOps.DeleteTexture(handle);
}

bool RenderIsTextureValid(uint32_t* handle) {
    return g_renderOps.IsTextureValid ? g_renderOps.IsTextureValid(handle) : false;
}

void RenderDrawTexture(uint32_t* handle, Rect rect) {
    // Texture coordinates 0 to 1 on both axes stretch the whole texture over rect.
    if (g_renderOps.DrawTexture) g_renderOps.DrawTexture(handle, 0.0f, 0.0f, 1.0f, 1.0f, rect);
}

void RenderSetClip(const Rect* rect) {
    if (g_renderOps.SetClip) g_renderOps.SetClip(rect);
}

void RenderClearClip() {
    if (g_renderOps.ClearClip) g_renderOps.ClearClip();
}

void RenderResetDevice(Renderer* renderer) {
    // Other modes are ignored even when the entry is filled.
    if (renderer && renderer->mode == RENDER_MODE_DIRECT3D8 && g_renderOps.ResetDevice)
        g_renderOps.ResetDevice(renderer);
}

void RenderFlush() {
    if (g_renderQueue.Flush) g_renderQueue.Flush();
}

void RenderSetBatching(bool on) {
    // Work queued under the old setting is flushed before the flag changes, even if the new value
    // is the same.
    RenderFlush();
    g_batching = on;
}

bool RenderIsBatching() { return g_batching; }
