// The editor's renderer on a test window, either graphics interface, and its frames read back
// and compared: a scene drawn once with batching on and once with it off, each on a renderer
// of its own (OpenGL blending switches on with a renderer's first textured draw, so a second
// frame on the same one would start blended).
#pragma once

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/platform/Win32.h"
#include "framework/render/RenderOps.h"
#include "framework/render/RendererFactory.h"
#include "framework/render/direct3d8/D3DDevice.h"

struct Frame {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // RGBA bytes of each pixel, row 0 at the top
};

inline const char* RenderModeName(int32_t mode) {
    return mode == RENDER_MODE_DIRECT3D8 ? "Direct3D 8" : "OpenGL";
}

// A region of the renderer's back buffer, RGBA bytes in each pixel, row 0 at the top; the
// queue is handed over first. Empty when it cannot be read.
inline std::vector<uint32_t> ReadRegion(const Renderer& renderer, int x, int y, int width, int height,
                                        int clientHeight) {
    std::vector<uint32_t> topDown(static_cast<size_t>(width) * height);
    std::vector<uint8_t> bgra;
    if (renderer.mode == RENDER_MODE_DIRECT3D8) {
        auto* device = static_cast<D3DDevice*>(renderer.device);
        if (!device || !device->ReadPixels(x, y, width, height, bgra)) return {};
    } else {
        RenderFlush();
        glFinish();
        bgra.resize(topDown.size() * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, clientHeight - y - height, width, height, GL_BGRA_EXT, GL_UNSIGNED_BYTE, bgra.data());
    }
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const uint8_t* p = &bgra[(static_cast<size_t>(height - 1 - row) * width + column) * 4];
            topDown[static_cast<size_t>(row) * width + column] = p[2] | (p[1] << 8) | (p[0] << 16) | (0xFFu << 24);
        }
    }
    return topDown;
}

// A popup window of the given client size with a renderer in the process table.
class RendererWindow {
public:
    RendererWindow(int width, int height, int32_t mode = RENDER_MODE_OPENGL) : width(width), height(height) {
        WNDCLASSW wc = {};
        wc.style = CS_OWNDC;
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"RendererWindow";
        RegisterClassW(&wc);
        window = CreateWindowExW(0, L"RendererWindow", L"frame", WS_POPUP, 0, 0, width, height, nullptr,
                                 nullptr, wc.hInstance, nullptr);
        ready = window && CreateRenderer(window, mode, &renderer);
    }
    ~RendererWindow() {
        DestroyRenderer(&renderer);
        if (window) DestroyWindow(window);
    }
    RendererWindow(const RendererWindow&) = delete;
    RendererWindow& operator=(const RendererWindow&) = delete;

    // Hands the queue over and reads the back buffer.
    Frame Read() const { return Frame{width, height, ReadRegion(renderer, 0, 0, width, height, height)}; }

    int width;
    int height;
    HWND window = nullptr;
    Renderer renderer;
    bool ready = false;
};

// Draws scene between RenderClear and the read-back, with batching as asked, on a fresh renderer.
inline Frame DrawFrame(int width, int height, bool batching, const std::function<void(Renderer&)>& scene,
                       int32_t mode = RENDER_MODE_OPENGL) {
    RenderSetBatching(batching);
    RendererWindow target(width, height, mode);
    if (!target.ready) {
        RenderSetBatching(true);
        ADD_FAILURE() << "no " << RenderModeName(mode) << " renderer on the test display";
        return Frame{};
    }
    RenderClear();
    RenderBeginFrame();
    scene(target.renderer);
    Frame frame = target.Read();
    RenderSetBatching(true);
    return frame;
}

// Equal pixel for pixel; otherwise the first differing pixel and how many differ.
inline ::testing::AssertionResult SameFrame(const std::string& what, const Frame& got, const Frame& want) {
    if (got.width != want.width || got.height != want.height || got.pixels.empty())
        return ::testing::AssertionFailure() << what << ": frames of different sizes or none";
    size_t differing = 0, first = 0;
    for (size_t i = 0; i < got.pixels.size(); ++i) {
        if (got.pixels[i] == want.pixels[i]) continue;
        if (differing++ == 0) first = i;
    }
    if (differing == 0) return ::testing::AssertionSuccess();
    char detail[128];
    std::snprintf(detail, sizeof detail, "first at (%d, %d): %08x, not %08x",
                  static_cast<int>(first % got.width), static_cast<int>(first / got.width), got.pixels[first],
                  want.pixels[first]);
    return ::testing::AssertionFailure() << what << ": " << differing << " pixels differ, " << detail;
}

// A frame with ink at all: a scene that drew nothing would compare equal to anything empty.
inline size_t InkedPixels(const Frame& frame) {
    size_t inked = 0;
    for (uint32_t p : frame.pixels) inked += (p & 0x00FFFFFFu) != 0;
    return inked;
}
