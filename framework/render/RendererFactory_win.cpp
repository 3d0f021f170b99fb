// CreateRenderer / DestroyRenderer over the OpenGL device.
#include "framework/render/RendererFactory.h"

#include "framework/render/opengl/GLDevice.h"

bool CreateRenderer(HWND window, int32_t mode, Renderer* renderer) {
    if (!renderer) return false;
    renderer->mode = mode;
    if (mode != RENDER_MODE_OPENGL) return false;
    auto* device = new GLDevice();
    if (!device->Init(window)) {
        device->Release();
        delete device;
        return false;
    }
    renderer->device = device;
    FillOpenGlRenderOps(g_renderOps, device);
    return true;
}

void DestroyRenderer(Renderer* renderer) {
    if (!renderer) return;
    if (renderer->mode == RENDER_MODE_OPENGL) {
        auto* device = static_cast<GLDevice*>(renderer->device);
        if (device) {
            device->Release();
            delete device;
        }
        ClearOpenGlRenderOps(g_renderOps);
    }
    renderer->device = nullptr;
}
