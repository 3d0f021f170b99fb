// The Direct3D 8 device of the renderer table: the device on the main window, its present
// parameters and render set-up, recovery after a lost device, textures behind checked
// handles, the command queue that batches the entries' primitives, and read-back.
#pragma once

#include <d3d8.h>

#include <cstdint>
#include <deque>
#include <vector>

#include "framework/platform/ComPtr.h"
#include "framework/platform/Win32.h"
#include "framework/render/HandleTable.h"
#include "framework/render/OrthoMatrix.h"
#include "framework/render/RenderOps.h"
#include "framework/render/RenderQueue.h"

// Every primitive's vertex: position, diffuse colour (ARGB) and one texture coordinate pair.
struct D3DVertex {
    float x, y, z;
    uint32_t diffuse;
    float u, v;
};
constexpr DWORD D3D_VERTEX_FORMAT = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;  // 0x142
static_assert(sizeof(D3DVertex) == 24, "the vertex format has 24 bytes a vertex");

// Results that stand in for the device's own. A lost device cannot be produced at will, so
// tests queue the results Present and TestCooperativeLevel are to report; each call takes
// the first one left (Present then skips presenting). Empty, the device answers itself.
struct D3DDeviceFaults {
    bool failCreate = false;  // Init fails as if no Direct3D 8 object could be made
    std::deque<HRESULT> present;
    std::deque<HRESULT> cooperativeLevel;
};
D3DDeviceFaults& D3DFaults();

class D3DDevice {
public:
    D3DDevice();
    ~D3DDevice() { Release(); }
    D3DDevice(const D3DDevice&) = delete;
    D3DDevice& operator=(const D3DDevice&) = delete;

    // The Direct3D 8 object, the display mode, the device for the window with a back buffer of
    // the client size, and the render set-up. False when any of them fails.
    bool Init(HWND window);
    // Releases every texture, the device and the Direct3D 8 object.
    void Release();

    IDirect3DDevice8* GetDevice() const { return device.Get(); }
    int32_t GetWidth() const { return static_cast<int32_t>(parameters.BackBufferWidth); }
    int32_t GetHeight() const { return static_cast<int32_t>(parameters.BackBufferHeight); }
    // Resets done so far (by Resize and by ResetDevice).
    int32_t GetResetCount() const { return resetCount; }

    // The table's entries.
    void Resize(int32_t width, int32_t height);
    void Clear();
    void BeginFrame();
    int32_t Present();
    void SetColour(const Colour& colour) { current = colour; }
    void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    void DrawTriangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3);
    void FillRect(Rect r);
    void CreateTexture(uint32_t* handle, int32_t width, int32_t height, const uint8_t* pixels);
    void DeleteTexture(uint32_t* handle);
    bool IsTextureValid(const uint32_t* handle);
    void DrawTexture(uint32_t handle, float s0, float t0, float s1, float t1, Rect r);
    void SetClip(const Rect& r);
    void ClearClip();
    void ResetDevice();
    bool SaveBitmap(int32_t x, int32_t y, int32_t width, int32_t height, const wchar_t* path);

    // The part u0..u1, v0..v1 of a texture (v = 0 its first row) over r in argb, the text's
    // own colour; queued like every primitive.
    void DrawImage(uint32_t handle, float u0, float v0, float u1, float v1, Rect r, uint32_t argb);
    // Reads the region of the back buffer as bottom-up BGRA rows with alpha 255; the back
    // buffer is released again before returning.
    bool ReadPixels(int32_t x, int32_t y, int32_t width, int32_t height, std::vector<uint8_t>& bgra);
    // Draws what is queued.
    void Flush();

private:
    void ApplyRenderSetUp();
    bool Reset();
    void Queue(uint32_t texture, const D3DVertex* vertices, size_t count, D3DPRIMITIVETYPE type);
    void DrawAtOnce(uint32_t texture, D3DPRIMITIVETYPE type, const D3DVertex* vertices, size_t count);
    IDirect3DTexture8* TextureOf(uint32_t handle);
    void Quad(uint32_t texture, const D3DVertex corners[4]);

    HWND window = nullptr;
    ComPtr<IDirect3D8> direct3d;
    ComPtr<IDirect3DDevice8> device;
    D3DPRESENT_PARAMETERS parameters = {};
    Matrix4 projection = {};
    Colour current;
    bool inScene = false;
    bool clipEmpty = false;  // a clip that leaves no pixel: nothing is drawn until the next
    int32_t resetCount = 0;
    HandleTable<IDirect3DTexture8*> textures;
    RenderQueue<D3DVertex> queue;
};

// Fills every entry of the table (the reset included) with the Direct3D 8 functions over
// device, and the queue's flush.
void FillDirect3D8RenderOps(RenderOps& ops, D3DDevice* device);
// Empties what FillDirect3D8RenderOps filled.
void ClearDirect3D8RenderOps(RenderOps& ops);
