// Whole frames of the editor's renderer read back and compared: a scene drawn once with
// batching on and once with it off, each on a renderer of its own (blending switches on with
// a renderer's first textured draw, so a second frame on the same one would start blended).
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

struct Frame {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // RGBA bytes of each pixel, row 0 at the top
};

// A popup window of the given client size with an OpenGL renderer in the process table.
class RendererWindow {
public:
    RendererWindow(int width, int height) : width(width), height(height) {
        WNDCLASSW wc = {};
        wc.style = CS_OWNDC;
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"RendererWindow";
        RegisterClassW(&wc);
        window = CreateWindowExW(0, L"RendererWindow", L"frame", WS_POPUP, 0, 0, width, height, nullptr,
                                 nullptr, wc.hInstance, nullptr);
        ready = window && CreateRenderer(window, RENDER_MODE_OPENGL, &renderer);
    }
    ~RendererWindow() {
        DestroyRenderer(&renderer);
        if (window) DestroyWindow(window);
    }
    RendererWindow(const RendererWindow&) = delete;
    RendererWindow& operator=(const RendererWindow&) = delete;

    // Hands the queue over and reads the back buffer.
    Frame Read() const {
        RenderFlush();
        glFinish();
        Frame frame{width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height)};
        std::vector<uint32_t> bottomUp(frame.pixels.size());
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                frame.pixels[y * width + x] = bottomUp[(height - 1 - y) * width + x];
        return frame;
    }

    int width;
    int height;
    HWND window = nullptr;
    Renderer renderer;
    bool ready = false;
};

// Draws scene between RenderClear and the read-back, with batching as asked, on a fresh renderer.
inline Frame DrawFrame(int width, int height, bool batching, const std::function<void(Renderer&)>& scene) {
    RenderSetBatching(batching);
    RendererWindow target(width, height);
    if (!target.ready) {
        RenderSetBatching(true);
        ADD_FAILURE() << "no OpenGL renderer on the test display";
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
