// The test bed of the controls: the application window with the OpenGL renderer (so captions
// have a font and widths), the sample UI image store, and a panel that records every
// notification its controls send as "code id".
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "framework/platform/Win32.h"
#include "framework/render/RenderOps.h"
#include "framework/render/RendererFactory.h"
#include "framework/skin/SkinStore.h"
#include "framework/ui/Application.h"
#include "framework/ui/Control.h"
#include "tests/support/EndTestApplication.h"

namespace controltest {

using Events = std::vector<std::string>;

class RecordingPanel : public Widget {
public:
    void OnCreate() override {}  // no frame: the controls are under test
    void OnCommand(int32_t code, int32_t childId, Control*) override {
        events.push_back(std::to_string(code) + " " + std::to_string(childId));
    }
    Events events;
};

class ControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_focusedControl = nullptr;
        app = new Application();
        // A class of its own, so tests that look for the editor's window never find this one.
        std::wcscpy(g_windowClassName, L"ControlTestWindow");
        std::wcscpy(g_windowTitle, L"ControlTestWindow");
        app->SetSize(400, 300);
        ASSERT_TRUE(app->Create(RENDERER_TYPE_OPENGL));
        const char* stage = std::getenv("STAGE_DIR");
        ASSERT_TRUE(stage && g_skinStore.Load(stage)) << g_skinStore.Error();
        const Rect whole{0, 0, 400, 300};
        app->AddWidget(nullptr, L"", &whole, false, new RecordingPanel());  // the frame widget
        const Rect area{20, 20, 380, 280};
        panel =
            static_cast<RecordingPanel*>(app->AddWidget(nullptr, L"", &area, false, new RecordingPanel()));
    }
    void TearDown() override {
        g_focusedControl = nullptr;
        app->DeleteWidgets();
        g_skinStore.ClearCache();
        EndTestApplication(app);
        delete app;
        DropThreadMessages();
    }

    // Mouse messages in client coordinates, through the panel's routing.
    bool Mouse(UINT message, int x, int y, WPARAM keys = 0) {
        return panel->OnMessage(message, keys, MAKELPARAM(x, y));
    }
    bool Click(int x, int y) {
        const bool down = Mouse(WM_LBUTTONDOWN, x, y, MK_LBUTTON);
        Mouse(WM_LBUTTONUP, x, y);
        return down;
    }
    bool Key(UINT message, WPARAM key, LPARAM lParam = 0) { return panel->OnMessage(message, key, lParam); }
    bool Press(WPARAM key) {
        const bool down = Key(WM_KEYDOWN, key);
        Key(WM_KEYUP, key);
        return down;
    }
    Events TakeEvents() {
        Events out;
        out.swap(panel->events);
        return out;
    }

    Application* app = nullptr;
    RecordingPanel* panel = nullptr;
};

// Holds Shift (or releases it) in this thread's keyboard state, as GetKeyState reads it.
inline void SetShift(bool down) {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_SHIFT] = down ? 0x80 : 0;
    SetKeyboardState(keys);
}

}  // namespace controltest
