// The Direct3D 8 entries of the renderer table: each hands its arguments to the device.
#include "framework/render/direct3d8/D3DDevice.h"

namespace {

// Forwards each renderer call to one Direct3D device kept in a file-wide pointer.
// FillDirect3D8RenderOps stores the device and installs the functions in the table and the queue
// hooks; ClearDirect3D8RenderOps empties both and drops the pointer. The forwarders use the
// pointer without a null test, so they may be reached only between those two calls. The device is
// borrowed: nothing here creates or deletes it.
D3DDevice* g_device = nullptr;  // the device the table was filled for

void D3DFlush() {
    g_device->Flush();
}

void D3DDrawImage(uint32_t texture, float u0, float v0, float u1, float v1, Rect r, uint32_t argb) {
    g_device->DrawImage(texture, u0, v0, u1, v1, r, argb);
}

void D3DResize(int32_t width, int32_t height) {
    g_device->Resize(width, height);
}

void D3DClear() {
    g_device->Clear();
}

void D3DBeginFrame() {
    g_device->BeginFrame();
}

int32_t D3DPresent() {
    return g_device->Present();
}

void D3DSetColour(Colour colour) {
    g_device->SetColour(colour);
}

void D3DDrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    g_device->DrawLine(x1, y1, x2, y2);
}

void D3DDrawTriangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3) {
    g_device->DrawTriangle(x1, y1, x2, y2, x3, y3);
}

void D3DFillRect(Rect r) {
    g_device->FillRect(r);
}

void D3DCreateTexture(uint32_t* handle, int32_t width, int32_t height, const uint8_t* pixels) {
    g_device->CreateTexture(handle, width, height, pixels);
}

void D3DDeleteTexture(uint32_t* handle) {
    g_device->DeleteTexture(handle);
}

bool D3DIsTextureValid(uint32_t* handle) {
    return g_device->IsTextureValid(handle);
}

void D3DDrawTexture(uint32_t* handle, float s0, float t0, float s1, float t1, Rect r) {
    // The device takes the texture by value, so the handle is read here and a null pointer draws
    // nothing. A handle that holds 0 is still passed on.
    if (handle) g_device->DrawTexture(*handle, s0, t0, s1, t1, r);
}

void D3DSetClip(const Rect* r) {
    // Null leaves the current clip as it is; it does not remove it.
    if (r) g_device->SetClip(*r);
}

void D3DClearClip() {
    g_device->ClearClip();
}

void D3DResetDevice(Renderer*) {
    g_device->ResetDevice();
}

bool D3DSaveBitmap(int32_t x, int32_t y, int32_t width, int32_t height, const wchar_t* path) {
    return g_device->SaveBitmap(x, y, width, height, path);
}

}  // namespace

void FillDirect3D8RenderOps(RenderOps& ops, D3DDevice* device) {
    g_device = device;
    ops.Resize = D3DResize;
    ops.Clear = D3DClear;
    ops.BeginFrame = D3DBeginFrame;
    ops.Present = D3DPresent;
    ops.SetColour = D3DSetColour;
    ops.DrawLine = D3DDrawLine;
    ops.DrawTriangle = D3DDrawTriangle;
    ops.FillRect = D3DFillRect;
    ops.CreateTexture = D3DCreateTexture;
    ops.DeleteTexture = D3DDeleteTexture;
    ops.IsTextureValid = D3DIsTextureValid;
    ops.DrawTexture = D3DDrawTexture;
    ops.SetClip = D3DSetClip;
    ops.ClearClip = D3DClearClip;
    ops.ResetDevice = D3DResetDevice;
    ops.SaveBitmap = D3DSaveBitmap;
    // Starting from empty hooks drops what another renderer may have set, such as a glyph hook,
    // before the two used here are filled.
    g_renderQueue = RenderQueueHooks{};
    g_renderQueue.Flush = D3DFlush;
    g_renderQueue.DrawImage = D3DDrawImage;
}

void ClearDirect3D8RenderOps(RenderOps& ops) {
    ops = RenderOps{};
    g_renderQueue = RenderQueueHooks{};
    g_device = nullptr;
}
