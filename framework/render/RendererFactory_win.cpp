// CreateRenderer / DestroyRenderer over the OpenGL and the Direct3D 8 device.
#include "framework/render/RendererFactory.h"

#include <memory>

#include "framework/render/direct3d8/D3DDevice.h"
#include "framework/render/opengl/GLDevice.h"

namespace {

// Initialises a new device; on success the record takes it and the table is filled.
template <typename Device, typename Fill>
bool Create(HWND window, Renderer* renderer, Fill fill) {
    auto device = std::make_unique<Device>();
    // Init can stop half way with some interfaces already made, so Release runs before the failure
    // is reported and the unique_ptr deletes the object.
    if (!device->Init(window)) {
        device->Release();
        return false;
    }
    fill(g_renderOps, device.get());
    // From here the record owns the device, and DestroyRenderer is what deletes it.
    renderer->device = device.release();
    return true;
}

}  // namespace

bool CreateRenderer(HWND window, int32_t mode, Renderer* renderer) {
    if (!renderer) return false;
    renderer->mode = mode;
    if (mode == RENDER_MODE_OPENGL) return Create<GLDevice>(window, renderer, FillOpenGlRenderOps);
    if (mode == RENDER_MODE_DIRECT3D8) return Create<D3DDevice>(window, renderer, FillDirect3D8RenderOps);
    return false;
}

void DestroyRenderer(Renderer* renderer) {
    if (!renderer || !renderer->device) return;
    // The record holds the device as void*, so mode must still be the one CreateRenderer stored:
    // it decides which class's Release and destructor run and which entries are emptied.
    if (renderer->mode == RENDER_MODE_OPENGL) {
        auto* device = static_cast<GLDevice*>(renderer->device);
        device->Release();
        delete device;
        ClearOpenGlRenderOps(g_renderOps);
    } else if (renderer->mode == RENDER_MODE_DIRECT3D8) {
        auto* device = static_cast<D3DDevice*>(renderer->device);
        device->Release();
        delete device;
        ClearDirect3D8RenderOps(g_renderOps);
    }
    // A second call with the same record now returns at the first check.
    renderer->device = nullptr;
}
