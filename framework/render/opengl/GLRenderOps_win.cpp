// The OpenGL entries of the renderer table. With batching on, primitives are queued on the
// device and go to OpenGL in batches; the entries whose effect depends on what was drawn
// before (present, clearing, resizing, clipping, the screen save, deleting a texture in use)
// flush the queue first. With batching off every primitive draws at once.
#include "framework/render/opengl/GLDevice.h"
#include "framework/render/opengl/GLImmediate.h"

#include <GL/gl.h>

namespace {

// Connects the renderer table and the queue hooks to one borrowed OpenGL device. The shape entries
// note on the device whether they leave texturing on, then ask RenderIsBatching whether to draw
// through gl_immediate or to queue vertices. The device's notes on colour, blending and texturing
// are kept in both modes, because its flush restores OpenGL's state from them. The pointer is used
// without a null test, so the entries may run only between FillOpenGlRenderOps and
// ClearOpenGlRenderOps.
GLDevice* g_device = nullptr;  // the device the table was filled for

// The colour is filled in when the vertex is queued.
GlVertex At(float x, float y, float s = 0.0f, float t = 0.0f) {
    return GlVertex{x, y, s, t, 0, 0, 0, 0};
}

float F(int32_t v) {
    return static_cast<float>(v);
}

void GlFlush() {
    g_device->Flush();
}

// Text draws blended and textured but leaves the enable state as it found it.
void GlQueueGlyphs(uint32_t page, const RenderGlyphVertex* glyphs, size_t count) {
    // Four vertices make one glyph, and an incomplete group at the end is dropped: a count of 10
    // queues two quads and ignores the last two vertices.
    for (size_t q = 0; q + 4 <= count; q += 4) {
        GlVertex v[4];
        for (size_t i = 0; i < 4; ++i) {
            const RenderGlyphVertex& g = glyphs[q + i];
            v[i] = At(g.x, g.y, g.s, g.t);
        }
        // StartBlending and SetTexturing are deliberately not called here; the device's notes stay
        // as they were, and the flush goes back to them.
        g_device->Queue(RenderPrimitive::QUADS, page, true, v, 4);
    }
}

void GlResize(int32_t width, int32_t height) {
    g_device->Flush();
    gl_immediate::Resize(width, height);
}

void GlClear() {
    g_device->Flush();
    gl_immediate::Clear();
}

void GlBeginFrame() {
    // Needs no flush: the device loads the identity matrix itself before it draws its batches.
    glLoadIdentity();
}

int32_t GlPresent() {
    g_device->Flush();
    // 0 means the swap succeeded, 1 that it failed.
    return SwapBuffers(g_device->GetDc()) ? 0 : 1;
}

void GlSetColour(Colour colour) {
    // The device needs the colour in both modes, for stamping queued vertices and for restoring
    // after a flush. With batching on OpenGL is not told here, as the flush sets the current
    // colour at its end.
    g_device->SetColour(colour);
    if (!RenderIsBatching()) gl_immediate::SetColour(colour);
}

void GlDrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    g_device->SetTexturing(false);
    if (!RenderIsBatching()) return gl_immediate::DrawLine(x1, y1, x2, y2);
    // The same half-pixel shift in x as in gl_immediate::DrawLine, so both modes draw a line in
    // the same place.
    GlVertex v[2] = {At(F(x1) + 0.5f, F(y1)), At(F(x2) + 0.5f, F(y2))};
    // Blending is read when the line is queued: one queued before the first textured draw stays
    // unblended, even if it is flushed after that draw.
    g_device->Queue(RenderPrimitive::LINES, 0, g_device->IsBlending(), v, 2);
}

void GlDrawTriangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3) {
    g_device->SetTexturing(false);
    if (!RenderIsBatching()) return gl_immediate::DrawTriangle(x1, y1, x2, y2, x3, y3);
    GlVertex v[3] = {At(F(x1), F(y1)), At(F(x2), F(y2)), At(F(x3), F(y3))};
    g_device->Queue(RenderPrimitive::TRIANGLES, 0, g_device->IsBlending(), v, 3);
}

void GlFillRect(Rect r) {
    g_device->SetTexturing(false);
    if (!RenderIsBatching()) return gl_immediate::FillRect(r);
    GlVertex v[4] = {At(F(r.left), F(r.top)), At(F(r.right), F(r.top)), At(F(r.right), F(r.bottom)),
                     At(F(r.left), F(r.bottom))};
    g_device->Queue(RenderPrimitive::QUADS, 0, g_device->IsBlending(), v, 4);
}

void GlCreateTexture(uint32_t* handle, int32_t width, int32_t height, const uint8_t* pixels) {
    gl_immediate::CreateTexture(handle, width, height, pixels);
}

void GlDeleteTexture(uint32_t* handle) {
    // The queue holds texture names, so batches that use this one must be drawn while the name
    // still exists.
    if (handle && g_device->QueueUses(*handle)) g_device->Flush();
    gl_immediate::DeleteTexture(handle);
}

bool GlIsTextureValid(uint32_t* handle) {
    return gl_immediate::IsTextureValid(handle);
}

void GlDrawTexture(uint32_t* handle, float s0, float t0, float s1, float t1, Rect r) {
    // Also covers a null handle, which is dereferenced below. An invalid texture returns before
    // the blending and texturing notes change.
    if (!gl_immediate::IsTextureValid(handle)) return;
    g_device->StartBlending();
    g_device->SetTexturing(true);
    if (!RenderIsBatching()) return gl_immediate::DrawTexture(*handle, s0, t0, s1, t1, r);
    // Starts at the bottom-left corner so that t0 goes with the bottom edge and t1 with the top,
    // as in the direct call.
    GlVertex v[4] = {At(F(r.left), F(r.bottom), s0, t0), At(F(r.right), F(r.bottom), s1, t0),
                     At(F(r.right), F(r.top), s1, t1), At(F(r.left), F(r.top), s0, t1)};
    g_device->Queue(RenderPrimitive::QUADS, *handle, true, v, 4);
}

void GlSetClip(const Rect* r) {
    // Null keeps both the clip and the queue as they are.
    if (!r) return;
    g_device->Flush();
    // The height is asked for on each call, so the conversion follows a window whose size has
    // changed.
    gl_immediate::SetClip(*r, g_device->ClientHeight());
}

void GlClearClip() {
    g_device->Flush();
    gl_immediate::ClearClip();
}

bool GlSaveBitmap(int32_t x, int32_t y, int32_t width, int32_t height, const wchar_t* path) {
    g_device->Flush();
    return gl_immediate::SaveBitmap(x, y, width, height, path, g_device->ClientHeight());
}

}  // namespace

void FillOpenGlRenderOps(RenderOps& ops, GLDevice* device) {
    g_device = device;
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
    // Only these two hooks are assigned; the others keep what they held.
    g_renderQueue.Flush = GlFlush;
    g_renderQueue.QueueGlyphs = GlQueueGlyphs;
}

void ClearOpenGlRenderOps(RenderOps& ops) {
    // ResetDevice is not filled here, so it is saved across the wipe of the table and put back.
    const auto resetDevice = ops.ResetDevice;
    ops = RenderOps{};
    ops.ResetDevice = resetDevice;
    g_renderQueue = RenderQueueHooks{};
    g_device = nullptr;
}
