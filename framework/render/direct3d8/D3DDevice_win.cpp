// The Direct3D 8 device: set-up, reset, textures, the entries' primitives and their batches,
// clipping by viewport, and read-back of the back buffer.
#include "framework/render/direct3d8/D3DDevice.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "framework/io/BitmapFile.h"
#include "framework/render/SurfacePixels.h"

namespace {

// DrawPrimitiveUP is given at most this many primitives at a time.
constexpr size_t PRIMITIVES_PER_DRAW = 16383;

D3DVertex Vertex(float x, float y, float z, uint32_t diffuse, float u = 0.0f, float v = 0.0f) {
    return D3DVertex{x, y, z, diffuse, u, v};
}

float F(int32_t v) {
    return static_cast<float>(v);
}

// Meant for lists only: any type but a line list counts as 3. DrawAtOnce works out strips
// separately.
size_t VerticesPer(D3DPRIMITIVETYPE type) {
    return type == D3DPT_LINELIST ? 2 : 3;
}

// Reinterprets without copying, so Matrix4 must have the memory layout of D3DMATRIX.
const D3DMATRIX* AsD3D(const Matrix4& m) {
    return reinterpret_cast<const D3DMATRIX*>(&m);
}

// Gives 0 to the first device of the process, 977 to the second and 1954 to the third.
uint32_t NextHandleGeneration() {
    static uint32_t devices = 0;
    return devices++ * 977u;
}

}  // namespace

// Each device numbers its textures from a generation of its own, so a handle kept from an
// earlier device names nothing on a later one.
D3DDevice::D3DDevice() : textures(NextHandleGeneration()) {}

D3DDeviceFaults& D3DFaults() {
    static D3DDeviceFaults faults;
    return faults;
}

// A failure returns with whatever was made so far still held; the caller or the destructor clears
// it up through Release.
bool D3DDevice::Init(HWND target) {
    window = target;
    if (D3DFaults().failCreate) return false;
    direct3d = ComPtr<IDirect3D8>::Adopt(Direct3DCreate8(D3D_SDK_VERSION));
    if (!direct3d) return false;
    D3DDISPLAYMODE mode = {};
    if (FAILED(direct3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode))) return false;

    RECT client = {};
    GetClientRect(window, &client);
    parameters = D3DPRESENT_PARAMETERS{};
    parameters.BackBufferWidth = static_cast<UINT>(client.right - client.left);
    parameters.BackBufferHeight = static_cast<UINT>(client.bottom - client.top);
    // A windowed Direct3D 8 device needs a back buffer in the desktop's format. ReadPixels later
    // passes on this format, which may have 16 or 32 bits a pixel.
    parameters.BackBufferFormat = mode.Format;
    parameters.BackBufferCount = 1;
    parameters.MultiSampleType = D3DMULTISAMPLE_NONE;
    parameters.SwapEffect = D3DSWAPEFFECT_FLIP;
    parameters.hDeviceWindow = window;
    parameters.Windowed = TRUE;
    parameters.EnableAutoDepthStencil = FALSE;
    parameters.Flags = 0;
    parameters.FullScreen_RefreshRateInHz = 0;  // the default rate
    parameters.FullScreen_PresentationInterval = D3DPRESENT_INTERVAL_DEFAULT;
    if (FAILED(direct3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window,
                                      D3DCREATE_SOFTWARE_VERTEXPROCESSING, &parameters, device.Receive())))
        return false;
    // A client area of no size gets the window's: keep what the device took.
    D3DSURFACE_DESC desc = {};
    // These sizes feed GetWidth and GetHeight, and through them the projection, the clip limits
    // and the bounds of ReadPixels, so they must be the real ones before ApplyRenderSetUp runs.
    ComPtr<IDirect3DSurface8> back;
    if (SUCCEEDED(device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, back.Receive())) &&
        SUCCEEDED(back->GetDesc(&desc))) {
        parameters.BackBufferWidth = desc.Width;
        parameters.BackBufferHeight = desc.Height;
    }
    ApplyRenderSetUp();
    return true;
}

// May run twice, first by an explicit call and then by the destructor, so each step accepts an
// already emptied member. Queued drawing is dropped, not drawn. Textures go first, then an open
// scene is ended while the device still exists, and the Direct3D 8 object goes last.
void D3DDevice::Release() {
    queue.Clear();
    textures.Drain([](IDirect3DTexture8* texture) {
        if (texture) texture->Release();
    });
    if (device && inScene) device->EndScene();
    inScene = false;
    device.Reset();
    direct3d.Reset();
    window = nullptr;
}

// Projection over the whole back buffer with y downward, identity world and view, no
// lighting, blending with source alpha, no culling, texels modulated by the diffuse colour.
void D3DDevice::ApplyRenderSetUp() {
    // The arguments run left, right, bottom, top. Giving the height as bottom and 0 as top makes y
    // grow downward, as client pixels do.
    projection = OrthoOffCenterLH(0.0f, F(GetWidth()), F(GetHeight()), 0.0f, 0.0f, 1.0f);
    const Matrix4 identity = IdentityMatrix();
    device->SetTransform(D3DTS_PROJECTION, AsD3D(projection));
    device->SetTransform(D3DTS_WORLD, AsD3D(identity));
    device->SetTransform(D3DTS_VIEW, AsD3D(identity));
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    // Nothing in this class turns blending off again, which is why Queue marks every primitive as
    // blended.
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    // In Direct3D 8 a vertex format code given here selects the fixed-function pipeline. It must
    // describe D3DVertex field by field, or DrawPrimitiveUP misreads the vertices.
    device->SetVertexShader(D3D_VERTEX_FORMAT);
    // Init and Reset leave a viewport over the whole back buffer, so an earlier empty clip must
    // not go on blocking Queue.
    clipEmpty = false;
}

// Needs every reference to the back buffer released beforehand. A successful reset returns render
// states, transforms and viewport to their defaults, hence the set-up afterwards; textures stay
// usable because they are in the managed pool. On failure the scene is closed and the parameters
// stay as set, for another try.
bool D3DDevice::Reset() {
    queue.Clear();  // drawn for a device that is being reset: never seen
    if (inScene) device->EndScene();
    inScene = false;
    if (FAILED(device->Reset(&parameters))) return false;
    ++resetCount;
    ApplyRenderSetUp();
    return true;
}

void D3DDevice::Resize(int32_t width, int32_t height) {
    // A side of 0, such as a minimised window can report, is ignored, and an unchanged size avoids
    // a costly reset.
    if (width <= 0 || height <= 0 || (width == GetWidth() && height == GetHeight())) return;
    Flush();
    parameters.BackBufferWidth = static_cast<UINT>(width);
    parameters.BackBufferHeight = static_cast<UINT>(height);
    Reset();
}

void D3DDevice::Clear() {
    // Earlier primitives must reach the device first; left in the queue, they would be drawn over
    // the cleared picture.
    Flush();
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
}

void D3DDevice::BeginFrame() {
    // inScene is set only when the device accepted the scene. Otherwise Flush and DrawAtOnce open
    // and close a scene of their own, so drawing does not depend on this call.
    if (!inScene && SUCCEEDED(device->BeginScene())) inScene = true;
}

int32_t D3DDevice::Present() {
    // The order matters: the queue is drawn while the scene is open, and the scene is ended before
    // presenting. The next BeginFrame then opens a new one.
    Flush();
    if (inScene) device->EndScene();
    inScene = false;
    HRESULT result;
    std::deque<HRESULT>& injected = D3DFaults().present;
    if (!injected.empty()) {
        result = injected.front();
        injected.pop_front();
    } else {
        result = device->Present(nullptr, nullptr, nullptr, nullptr);
    }
    return FAILED(result) ? 1 : 0;
}

void D3DDevice::ResetDevice() {
    Flush();
    HRESULT level;
    std::deque<HRESULT>& injected = D3DFaults().cooperativeLevel;
    if (!injected.empty()) {
        level = injected.front();
        injected.pop_front();
    } else {
        level = device->TestCooperativeLevel();
    }
    // Only a device that can be reset is; a lost one waits for a later frame.
    if (level == D3DERR_DEVICENOTRESET) Reset();
}

// A handle the table does not know gives null. The texture entries then skip their drawing, and
// SetTexture takes null as no texture.
IDirect3DTexture8* D3DDevice::TextureOf(uint32_t handle) {
    IDirect3DTexture8** found = textures.Find(handle);
    return found ? *found : nullptr;
}

void D3DDevice::DrawAtOnce(uint32_t texture, D3DPRIMITIVETYPE type, const D3DVertex* vertices, size_t count) {
    // Inside BeginFrame and Present the open scene is used and left open; outside it, this draw
    // gets a scene of its own.
    const bool openScene = !inScene;
    if (openScene && FAILED(device->BeginScene())) return;
    device->SetTexture(0, TextureOf(texture));
    // A strip of n vertices holds n - 2 triangles, so 4 give 2 and 3 give 1. A list divides by the
    // vertices of each primitive.
    const size_t primitives = type == D3DPT_TRIANGLESTRIP ? count - 2 : count / VerticesPer(type);
    device->DrawPrimitiveUP(type, static_cast<UINT>(primitives), vertices, sizeof(D3DVertex));
    if (openScene) device->EndScene();
}

// Strips are queued as the triangles they stand for, so batches of them join into lists.
void D3DDevice::Queue(uint32_t texture, const D3DVertex* vertices, size_t count, D3DPRIMITIVETYPE type) {
    // An empty clip has no viewport of its own, so its drawing must be stopped here, ahead of both
    // the batched and the direct path.
    if (clipEmpty || count == 0) return;
    if (!RenderIsBatching()) return DrawAtOnce(texture, type, vertices, count);
    D3DVertex list[6];
    const D3DVertex* queued = vertices;
    size_t queuedCount = count;
    // Corners 0, 1, 2, 3 become triangles 0-1-2 and 1-3-2, the two a strip would draw, in the same
    // winding. A strip of 3 is already one triangle and passes through unchanged.
    if (type == D3DPT_TRIANGLESTRIP && count == 4) {
        const D3DVertex triangles[6] = {vertices[0], vertices[1], vertices[2],
                                        vertices[1], vertices[3], vertices[2]};
        std::copy(triangles, triangles + 6, list);
        queued = list;
        queuedCount = 6;
    }
    // Starts from the first vertex rather than from zeros, which would stretch every box to the
    // origin and make unrelated primitives seem to overlap. A rectangle from 10,10 to 20,20 gives
    // exactly that box, and Append widens it to 9..21.
    RenderBox box{queued[0].x, queued[0].y, queued[0].x, queued[0].y};
    for (size_t i = 0; i < queuedCount; ++i) {
        box.left = std::min(box.left, queued[i].x);
        box.top = std::min(box.top, queued[i].y);
        box.right = std::max(box.right, queued[i].x);
        box.bottom = std::max(box.bottom, queued[i].y);
    }
    // Done before Append, so the new primitive goes into the emptied queue. The flush cannot
    // disturb queued, which points to the local list or the caller's array.
    if (queue.Full()) Flush();
    const RenderPrimitive primitive =
        type == D3DPT_LINELIST ? RenderPrimitive::LINES : RenderPrimitive::TRIANGLES;
    // Blend is the same for all, so only line or triangle and the texture handle separate batches
    // here. The handle is stored, not the texture, and is looked up again in Flush.
    queue.Append(RenderDrawState{primitive, texture, true}, box, queued, queuedCount);
}

void D3DDevice::Flush() {
    if (queue.Empty()) return;
    // Must come before Vertices and Batches are read, since it builds both. The pointer taken
    // below holds until the queue is cleared at the end.
    queue.Order();
    const bool openScene = !inScene;
    if (!openScene || SUCCEEDED(device->BeginScene())) {
        const D3DVertex* vertices = queue.Vertices().data();
        uint32_t bound = 0;
        bool first = true;
        for (const RenderBatch& batch : queue.Batches()) {
            // first is needed because bound starts at 0, which also means untextured: without it,
            // an untextured first batch would be drawn with whatever texture an earlier draw left
            // on the stage.
            if (first || batch.state.texture != bound) device->SetTexture(0, TextureOf(batch.state.texture));
            bound = batch.state.texture;
            first = false;
            const D3DPRIMITIVETYPE type =
                batch.state.primitive == RenderPrimitive::LINES ? D3DPT_LINELIST : D3DPT_TRIANGLELIST;
            const size_t per = VerticesPer(type);
            for (size_t done = 0; done < batch.vertexCount;) {
                // Long batches are split on whole primitives. 20000 triangles are 60000 vertices:
                // the first draw takes 16383 triangles (49149 vertices) and the second the other
                // 3617.
                const size_t primitives = std::min(PRIMITIVES_PER_DRAW, (batch.vertexCount - done) / per);
                // Fewer vertices than one primitive needs would leave done unchanged and the loop
                // endless.
                if (primitives == 0) break;
                device->DrawPrimitiveUP(type, static_cast<UINT>(primitives),
                                        vertices + batch.firstVertex + done, sizeof(D3DVertex));
                done += primitives * per;
            }
        }
        if (openScene) device->EndScene();
    }
    // Cleared even when no scene could be opened: that drawing is lost rather than kept for a
    // later frame.
    queue.Clear();
}

void D3DDevice::DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    // The colour is copied into the vertices now, so a later SetColour does not change lines still
    // in the queue.
    const D3DVertex v[2] = {Vertex(F(x1), F(y1) - 0.5f, 0.0f, current.argb),
                            Vertex(F(x2), F(y2) - 0.5f, 0.0f, current.argb)};
    Queue(0, v, 2, D3DPT_LINELIST);
}

void D3DDevice::DrawTriangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3) {
    const D3DVertex v[3] = {Vertex(F(x1), F(y1), 0.0f, current.argb),
                            Vertex(F(x2), F(y2), 0.0f, current.argb),
                            Vertex(F(x3), F(y3), 0.0f, current.argb)};
    // Three vertices make a strip of one triangle, which Queue stores as it is and joins with
    // other untextured triangles.
    Queue(0, v, 3, D3DPT_TRIANGLESTRIP);
}

void D3DDevice::FillRect(Rect r) {
    const uint32_t c = current.argb;
    // Pixel centres lie on whole coordinates in Direct3D 8, and the fill rule leaves out the right
    // and bottom edges: left 10 and right 12 fill columns 10 and 11.
    const D3DVertex v[4] = {Vertex(F(r.left), F(r.top), 0.0f, c), Vertex(F(r.right), F(r.top), 0.0f, c),
                            Vertex(F(r.left), F(r.bottom), 0.0f, c),
                            Vertex(F(r.right), F(r.bottom), 0.0f, c)};
    Queue(0, v, 4, D3DPT_TRIANGLESTRIP);
}

// The texture's first row is the last row of the bottom-up source, so it shows upright.
void D3DDevice::CreateTexture(uint32_t* handle, int32_t width, int32_t height, const uint8_t* pixels) {
    // The handle is zeroed ahead of every check, so each failure below leaves it at 0, the value
    // for no texture.
    if (!handle) return;
    *handle = 0;
    if (width < 1 || height < 1 || width > BMP_MAX_SIDE || height > BMP_MAX_SIDE) return;
    ComPtr<IDirect3DTexture8> texture;
    // The managed pool keeps a system copy, so the texture survives Reset without being filled
    // again.
    if (FAILED(device->CreateTexture(static_cast<UINT>(width), static_cast<UINT>(height), 1, 0,
                                     D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, texture.Receive())))
        return;
    D3DLOCKED_RECT locked = {};
    if (FAILED(texture->LockRect(0, &locked, nullptr, 0))) return;
    const size_t row = static_cast<size_t>(width) * 4u;
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* to = static_cast<uint8_t*>(locked.pBits) + static_cast<size_t>(y) * locked.Pitch;
        // Rows are reversed: with height 3, texture row 0 takes source row 2. The target advances
        // by Pitch, which may be larger than the row. Without pixels the texture starts as
        // transparent black.
        if (pixels)
            std::copy(pixels + static_cast<size_t>(height - 1 - y) * row,
                      pixels + static_cast<size_t>(height - y) * row, to);
        else
            std::fill(to, to + row, uint8_t{0});
    }
    texture->UnlockRect(0);
    IDirect3DTexture8* held = texture.Get();
    const uint32_t name = textures.Add(held);
    // Name 0 means the table gave no handle. Returning before AddRef leaves the ComPtr with the
    // only reference, so the texture is freed.
    if (name == 0) return;
    held->AddRef();  // the table's reference; the ComPtr gives back its own
    *handle = name;
}

void D3DDevice::DeleteTexture(uint32_t* handle) {
    if (!handle) return;
    if (IDirect3DTexture8* texture = TextureOf(*handle)) {
        // Queued batches know the texture only by its handle, so they must be drawn while the
        // handle still resolves; afterwards they would come out untextured.
        if (queue.UsesTexture(*handle)) Flush();
        // The device holds a reference to a bound texture; unbinding lets the Release below be the
        // last one. Flush binds anew for its first batch, so nothing relies on the old binding.
        device->SetTexture(0, nullptr);
        texture->Release();
        textures.Remove(*handle);
    }
    *handle = 0;
}

bool D3DDevice::IsTextureValid(const uint32_t* handle) {
    return handle && TextureOf(*handle) != nullptr;
}

void D3DDevice::DrawTexture(uint32_t handle, float s0, float t0, float s1, float t1, Rect r) {
    if (!TextureOf(handle)) return;
    const uint32_t c = current.argb;
    // Texel centres lie half a texel in, pixel centres on whole coordinates. Moving the quad by
    // half a pixel lines them up, so a texture drawn at its own size is not blurred.
    const float left = F(r.left) - 0.5f, right = F(r.right) - 0.5f;
    const float top = F(r.top) - 0.5f, bottom = F(r.bottom) - 0.5f;
    // t counts upward from the bottom of the picture, while v counts down the texture rows, hence
    // 1 - t. With t0 = 0 and t1 = 1 the top edge gets v = 0, the last row of the bottom-up source.
    const D3DVertex v[4] = {
        Vertex(left, bottom, 1.0f, c, s0, 1.0f - t0), Vertex(left, top, 1.0f, c, s0, 1.0f - t1),
        Vertex(right, bottom, 1.0f, c, s1, 1.0f - t0), Vertex(right, top, 1.0f, c, s1, 1.0f - t1)};
    Queue(handle, v, 4, D3DPT_TRIANGLESTRIP);
}

void D3DDevice::DrawImage(uint32_t handle, float u0, float v0, float u1, float v1, Rect r, uint32_t argb) {
    if (!TextureOf(handle)) return;
    const float left = F(r.left) - 0.5f, right = F(r.right) - 0.5f;
    const float top = F(r.top) - 0.5f, bottom = F(r.bottom) - 0.5f;
    // Here v already runs downward, so v0 goes to the top edge without a flip. The colour comes
    // from argb, and current is neither read nor changed.
    const D3DVertex v[4] = {Vertex(left, top, 0.0f, argb, u0, v0), Vertex(right, top, 0.0f, argb, u1, v0),
                            Vertex(left, bottom, 0.0f, argb, u0, v1),
                            Vertex(right, bottom, 0.0f, argb, u1, v1)};
    Queue(handle, v, 4, D3DPT_TRIANGLESTRIP);
}

// Direct3D 8 clips by viewport: the viewport becomes the clip (inside the back buffer, where
// a viewport must lie) and the projection maps that part of the client area onto it, so
// every point keeps its place.
void D3DDevice::SetClip(const Rect& r) {
    // Everything queued so far belongs to the old clip and must be drawn before the viewport
    // moves.
    Flush();
    const int32_t left = std::max(r.left, 0), top = std::max(r.top, 0);
    const int32_t right = std::min(r.right, GetWidth()), bottom = std::min(r.bottom, GetHeight());
    // A clip wholly outside counts as empty: on an 800 wide buffer, 800..900 is cut to 800..800.
    // The old viewport then stays set, and only the flag stops drawing.
    clipEmpty = right <= left || bottom <= top;
    if (clipEmpty) return;
    // On an 800 by 600 buffer, a clip of -5,10 to 50,40 becomes a viewport of 50 by 30 at 0,10.
    // The projection below covers x 0..50 and y 10..40, so the point 20,15 still falls on pixel
    // 20,15.
    D3DVIEWPORT8 viewport = {static_cast<DWORD>(left),
                             static_cast<DWORD>(top),
                             static_cast<DWORD>(right - left),
                             static_cast<DWORD>(bottom - top),
                             0.0f,
                             0.0f};
    device->SetViewport(&viewport);
    projection = OrthoOffCenterLH(F(left), F(right), F(bottom), F(top), 0.0f, 1.0f);
    const Matrix4 identity = IdentityMatrix();
    device->SetTransform(D3DTS_PROJECTION, AsD3D(projection));
    device->SetTransform(D3DTS_WORLD, AsD3D(identity));
    device->SetTransform(D3DTS_VIEW, AsD3D(identity));
}

void D3DDevice::ClearClip() {
    // Queued primitives are drawn while their clip still holds; after the change they would spill
    // outside it.
    Flush();
    D3DVIEWPORT8 viewport = {0, 0, parameters.BackBufferWidth, parameters.BackBufferHeight, 0.0f, 1.0f};
    device->SetViewport(&viewport);
    projection = OrthoOffCenterLH(0.0f, F(GetWidth()), F(GetHeight()), 0.0f, 0.0f, 1.0f);
    const Matrix4 identity = IdentityMatrix();
    device->SetTransform(D3DTS_PROJECTION, AsD3D(projection));
    device->SetTransform(D3DTS_WORLD, AsD3D(identity));
    device->SetTransform(D3DTS_VIEW, AsD3D(identity));
    clipEmpty = false;
}

bool D3DDevice::ReadPixels(int32_t x, int32_t y, int32_t width, int32_t height, std::vector<uint8_t>& bgra) {
    Flush();
    // Written as a subtraction so that a huge width cannot overflow x + width. With 800 columns
    // and x = 700, a width of 100 passes and 101 is refused.
    if (width < 1 || height < 1 || x < 0 || y < 0 || width > GetWidth() - x || height > GetHeight() - y)
        return false;
    // Held only in this function: a back buffer still referenced makes every later Reset fail.
    ComPtr<IDirect3DSurface8> back;
    if (FAILED(device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, back.Receive()))) return false;
    D3DSURFACE_DESC desc = {};
    if (FAILED(back->GetDesc(&desc))) return false;
    ComPtr<IDirect3DSurface8> copy;
    // The back buffer was not created lockable, so the region is copied to an image surface in
    // system memory and read there. CopyRects converts nothing, so both surfaces need the same
    // format.
    if (FAILED(device->CreateImageSurface(static_cast<UINT>(width), static_cast<UINT>(height), desc.Format,
                                          copy.Receive())))
        return false;
    const RECT source = {x, y, x + width, y + height};
    const POINT origin = {0, 0};
    if (FAILED(device->CopyRects(back.Get(), &source, 1, copy.Get(), &origin))) return false;
    D3DLOCKED_RECT locked = {};
    if (FAILED(copy->LockRect(&locked, nullptr, D3DLOCK_READONLY))) return false;
    const bool converted =
        SurfaceToBottomUpBgra(static_cast<uint32_t>(desc.Format), static_cast<const uint8_t*>(locked.pBits),
                              static_cast<size_t>(locked.Pitch), width, height, bgra);
    // Unlocked whether or not the conversion worked; a format SurfaceToBottomUpBgra does not know
    // is reported only afterwards.
    copy->UnlockRect();
    return converted;
}

bool D3DDevice::SaveBitmap(int32_t x, int32_t y, int32_t width, int32_t height, const wchar_t* path) {
    // Only the upper limits are checked here; ReadPixels refuses sides below 1 and regions outside
    // the back buffer.
    if (!path || width > BMP_MAX_SIDE || height > BMP_MAX_SIDE) return false;
    std::vector<uint8_t> pixels;
    if (!ReadPixels(x, y, width, height, pixels)) return false;
    const std::vector<uint8_t> file = BuildBitmapFile(width, height, pixels);
    if (file.empty()) return false;
    // Opened only once the whole file is built in memory, because wb empties an existing file: a
    // failed read-back leaves the old one untouched. The unique_ptr closes it on every return.
    std::unique_ptr<FILE, int (*)(FILE*)> out(_wfopen(path, L"wb"), &std::fclose);
    if (!out) return false;
    return std::fwrite(file.data(), 1, file.size(), out.get()) == file.size();
}
