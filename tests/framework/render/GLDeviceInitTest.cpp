// The OpenGL device's failed start: a window whose pixel format is already another one gets
// the device's message box, keeps no device context and leaves the renderer table empty.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/platform/MessageBoxHook.h"
#include "framework/render/opengl/GLDevice.h"
#include "framework/render/RendererFactory.h"

namespace {

// Provokes a pixel format failure on real windows and checks what a failed start leaves behind.
// The fixture registers a window class and puts RecordBox in place of the message box, so the
// error text lands in g_boxes and no box waits for a click. SetOtherFormat spoils a window in
// advance, and the test gives that window first to CreateRenderer and then to a GLDevice of its
// own. Where the system cannot produce the failure, the test is skipped.
std::vector<std::wstring> g_boxes;  // "title|text"

int RecordBox(HWND, const wchar_t* text, const wchar_t* title, UINT) {
    // Building a wstring from a null pointer is undefined, so a null title or text is recorded as
    // empty.
    g_boxes.push_back(std::wstring(title ? title : L"") + L"|" + (text ? text : L""));
    return IDOK;
}

class GLDeviceInit : public ::testing::Test {
protected:
    void SetUp() override {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"GLDeviceInit";
        RegisterClassW(&wc);
        g_boxes.clear();
        g_messageBoxFunction = RecordBox;
    }
    void TearDown() override {
        // The windows go first, because Windows refuses to unregister a class that still has
        // windows.
        for (HWND w : windows) DestroyWindow(w);
        UnregisterClassW(L"GLDeviceInit", GetModuleHandleW(nullptr));
        g_messageBoxFunction = nullptr;
    }
    HWND NewWindow() {
        HWND w = CreateWindowExW(0, L"GLDeviceInit", L"gl", WS_POPUP, 0, 0, 64, 64, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
        windows.push_back(w);
        return w;
    }
    // Gives the window a pixel format other than the one the device would choose; 0 when
    // the display has no second format.
    static int SetOtherFormat(HWND window) {
        HDC dc = GetDC(window);
        PIXELFORMATDESCRIPTOR wanted = EditorPixelFormat();
        const int chosen = ChoosePixelFormat(dc, &wanted);
        PIXELFORMATDESCRIPTOR pfd = {};
        const int count = DescribePixelFormat(dc, 1, sizeof(pfd), &pfd);
        int other = 0;
        // Format numbers start at 1, which leaves 0 free to mean that none was found. A format the
        // window refuses is passed over and the next one is tried.
        for (int f = 1; f <= count && !other; ++f)
            if (f != chosen && DescribePixelFormat(dc, f, sizeof(pfd), &pfd) && SetPixelFormat(dc, f, &pfd))
                other = f;
        ReleaseDC(window, dc);
        return other;
    }
    std::vector<HWND> windows;
};

TEST_F(GLDeviceInit, APixelFormatThatCannotBeSetFailsWithItsMessageAndReleasesTheContext) {
    // The probe is spent on finding out whether a second SetPixelFormat is refused here. The
    // renderer then gets a fresh window that has had only the other format set.
    HWND probe = NewWindow();
    if (!SetOtherFormat(probe)) GTEST_SKIP() << "the display offers one pixel format only";
    {
        HDC dc = GetDC(probe);
        PIXELFORMATDESCRIPTOR wanted = EditorPixelFormat();
        const bool switched = SetPixelFormat(dc, ChoosePixelFormat(dc, &wanted), &wanted);
        ReleaseDC(probe, dc);
        if (switched) GTEST_SKIP() << "this system lets a window change its pixel format";
    }
    HWND window = NewWindow();
    ASSERT_NE(SetOtherFormat(window), 0);
    Renderer renderer;
    EXPECT_FALSE(CreateRenderer(window, RENDER_MODE_OPENGL, &renderer));
    EXPECT_EQ(g_boxes, (std::vector<std::wstring>{L"ERROR|SetPixelFormat failed"}));
    EXPECT_EQ(renderer.device, nullptr);
    const RenderOps empty{};
    EXPECT_EQ(g_renderOps.Resize, empty.Resize);
    EXPECT_EQ(g_renderOps.DrawTexture, nullptr) << "the table stays untouched";
    EXPECT_EQ(g_renderOps.SaveBitmap, nullptr);

    GLDevice device;
    EXPECT_FALSE(device.Init(window));
    EXPECT_EQ(device.GetContext(), nullptr);
    EXPECT_NE(device.GetDc(), nullptr) << "held until the release the factory makes";
    device.Release();
    EXPECT_EQ(device.GetDc(), nullptr) << "the device context went back to the window";
    // One box came from CreateRenderer and one from the direct Init on the same window.
    EXPECT_EQ(g_boxes.size(), 2u);
}

}  // namespace
