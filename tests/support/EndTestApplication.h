// Test helper: ends an application window a test created without running its loop. The window
// and its class go, then the renderer; the caller deletes the application itself.
#pragma once

#include "framework/platform/Win32.h"
#include "framework/render/RenderOps.h"
#include "framework/render/RendererFactory.h"
#include "framework/ui/Application.h"

inline void EndTestApplication(Application* app) {
    if (app && app->GetWindow()) DestroyWindow(app->GetWindow());
    UnregisterClassW(g_windowClassName, GetModuleHandleW(nullptr));
    if (g_renderer) {
        DestroyRenderer(g_renderer);
        delete g_renderer;
        g_renderer = nullptr;
    }
}

// Drops what is left in this thread's message queue, so the next test starts from none.
inline void DropThreadMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
}
