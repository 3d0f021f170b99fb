// Test bed of the editor panel as a window widget: the application window with the OpenGL
// renderer, the sample UI images, catalogue and string table, a shell, the avatar on a clock
// the test moves (its finish messages go through the window, as in the editor), and the
// panel added as the editor adds it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "avatar/actor/ActorFont.h"
#include "avatar/actor/WindowActorHost_win.h"
#include "editor/panels/EditorPanel.h"
#include "editor/shell/EditorShell.h"
#include "framework/platform/Win32.h"
#include "framework/ui/Application.h"
#include "tests/editor/shell/QuietShell.h"

namespace panelwindow {

// Latin letters and digits 6 pixels wide, a space 4, anything else 12.
class FakeFont : public ActorFont {
public:
    void SetText(const std::u16string& t) override { text = t; }
    int32_t GetWidth() const override { return GetWidthOfFirst(static_cast<int32_t>(text.size())); }
    int32_t GetWidthOfFirst(int32_t count) const override;
    void Draw(int32_t, int32_t, Colour) override {}
    bool RenderChar(char16_t, std::vector<uint8_t>&, int32_t&, int32_t&, int32_t&, uint8_t, uint8_t,
                    uint8_t) override {
        return false;
    }
    std::u16string text;
};

class TestApp : public Application, public WindowActorHost, public QuietShell {
public:
    HWND MainWindow() override { return window; }
    BubbleRenderer* Bubbles() override { return nullptr; }
    ActorFont* BubbleFont() override { return &font; }

    FakeFont font;
};

// The panel as the editor makes it, keeping the notifications its controls send.
class RecordingPanel : public EditorPanel {
public:
    void OnCommand(int32_t code, int32_t childId, Control* child) override {
        commands.push_back({code, childId});
        EditorPanel::OnCommand(code, childId, child);
    }
    int Count(int32_t code, int32_t childId) const {
        int n = 0;
        for (const auto& c : commands) n += c.first == code && c.second == childId;
        return n;
    }
    std::vector<std::pair<int32_t, int32_t>> commands;
};

class PanelWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Through the panel's own routing, in client coordinates.
    bool Mouse(UINT message, int x, int y, WPARAM keys = 0) {
        return panel->OnMessage(message, keys, MAKELPARAM(x, y));
    }
    void Click(int x, int y) {
        Mouse(WM_LBUTTONDOWN, x, y, MK_LBUTTON);
        Mouse(WM_LBUTTONUP, x, y);
    }
    void ClickPart(int32_t part);
    void Char(wchar_t c) { panel->OnMessage(WM_CHAR, c, 0); }
    void Type(const std::wstring& text) {
        for (wchar_t c : text) Char(c);
    }
    void Key(WPARAM key) {
        panel->OnMessage(WM_KEYDOWN, key, 0);
        panel->OnMessage(WM_KEYUP, key, 0);
    }
    // Draws `frames` frames of 20 ms on the test's clock, as the frame loop would.
    void Frames(int frames);
    void SetClipboard(const std::wstring& text);

    TestApp* app = nullptr;
    RecordingPanel* panel = nullptr;
    uint32_t now = 100000;
};

}  // namespace panelwindow
