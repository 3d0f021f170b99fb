// The application window: class registration, window and renderer creation, the frame loop
// and the routing of window messages to the top-level widgets.
#include "framework/ui/Application.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <stdexcept>

#include "framework/ui/FrameTiming.h"
#include "framework/platform/MessageBoxHook.h"
#include "framework/render/RenderOps.h"
#include "framework/render/RendererFactory.h"
#include "framework/text/FontCache.h"
#include "framework/ui/Widget.h"

Application* g_application = nullptr;
wchar_t g_windowClassName[64] = L"";
wchar_t g_windowTitle[64] = L"";

namespace {

// The text a fatal standard exception leaves the loop with; it outlives the exception.
std::string g_fatalMessage;

constexpr int MIN_TEXTURE_SIZE_WITHOUT_WARNING = 2048;

bool IsMouseMessage(UINT message) { return message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK; }

}  // namespace

LRESULT CALLBACK ApplicationWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Application* app = g_application;
    if (!app) return DefWindowProcW(hwnd, message, wParam, lParam);
    app->EnterDispatch();
    LRESULT result = 0;
    try {
        result = app->WindowProc(hwnd, message, wParam, lParam);
    } catch (...) {
        app->CaptureException(std::current_exception());
    }
    app->LeaveDispatch();
    return result;
}

Application::Application() {
    instance = GetModuleHandleW(nullptr);
    std::wcscpy(g_windowClassName, L"Ostrel");
    std::wcscpy(g_windowTitle, L"Ostrel");
    g_application = this;
}

Application::~Application() {
    DeletePending();
    // Each widget leaves the list before it is deleted, so a destructor that removes another
    // widget (a panel closing its dialog) finds the list as it is and nothing is deleted twice.
    frameWidget = nullptr;
    activeWidget = nullptr;
    while (!widgets.empty()) {
        Widget* widget = widgets.back();
        widgets.pop_back();
        delete widget;
        DeletePending();
    }
    if (g_application == this) g_application = nullptr;
}

bool Application::Create(int32_t rendererType) {
    if (!window) {
        WNDCLASSEXW wc = {};
        wc.cbSize = sizeof(wc);
        wc.style = APPLICATION_CLASS_STYLE;
        wc.lpfnWndProc = ApplicationWindowProc;
        wc.hInstance = instance;
        wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(APPLICATION_ICON_RESOURCE));
        wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // the standard arrow
        wc.lpszClassName = g_windowClassName;
        if (!RegisterClassExW(&wc)) return false;
    }

    if (fullscreen) {
        DEVMODEW mode = {};
        mode.dmSize = sizeof(mode);
        mode.dmPelsWidth = static_cast<DWORD>(width);
        mode.dmPelsHeight = static_cast<DWORD>(height);
        mode.dmBitsPerPel = 16;
        mode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
        if (ChangeDisplaySettingsW(&mode, CDS_FULLSCREEN) != DISP_CHANGE_SUCCESSFUL) {
            const int answer = ShowMessageBox(nullptr,
                                              L"The Requested Fullscreen Mode Is Not Supported By\nYour Video Card. "
                                              L"Use Windowed Mode Instead?",
                                              L"TessuDev", MB_YESNO | MB_ICONEXCLAMATION);
            if (answer == IDYES) {
                fullscreen = false;
            } else {
                ShowMessageBox(nullptr, L"Program Will Now Close.", L"Error", MB_OK | MB_ICONSTOP);
                return false;
            }
        }
    }

    style = WS_POPUP;
    exStyle = fullscreen ? WS_EX_APPWINDOW : (WS_EX_APPWINDOW | WS_EX_WINDOWEDGE);
    if (fullscreen) ShowCursor(FALSE);
    RECT adjusted = {0, 0, width, height};
    AdjustWindowRectEx(&adjusted, style, FALSE, exStyle);

    const DWORD createStyle = fullscreen ? WS_POPUP : (WS_POPUP | WS_MINIMIZEBOX);
    const int x = fullscreen ? 0 : 100;
    const int y = fullscreen ? 0 : 100;
    window = CreateWindowExW(exStyle, g_windowClassName, g_windowTitle, createStyle, x, y,
                             adjusted.right - adjusted.left, adjusted.bottom - adjusted.top, nullptr, menu, instance,
                             nullptr);
    if (!window) return false;
    RethrowCapturedException();

    g_renderer = new Renderer();
    bool created = false;
    bool fellBackToOpenGl = false;
    if (rendererType == RENDERER_TYPE_OPENGL) {
        created = CreateRenderer(window, RENDER_MODE_OPENGL, g_renderer);
    } else if (rendererType == RENDERER_TYPE_DIRECT3D8) {
        created = CreateRenderer(window, RENDER_MODE_DIRECT3D8, g_renderer);
    } else {
        created = CreateRenderer(window, RENDER_MODE_DIRECT3D8, g_renderer);
        if (!created) {
            created = CreateRenderer(window, RENDER_MODE_OPENGL, g_renderer);
            fellBackToOpenGl = created;
        }
    }
    if (!created) {
        delete g_renderer;
        g_renderer = nullptr;
        ShowMessageBox(window, L"Initial device failed", L"Error", MB_OK);
        return false;
    }
    if (fellBackToOpenGl) {
        GLint largest = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
        if (largest < MIN_TEXTURE_SIZE_WITHOUT_WARNING)
            ShowMessageBox(nullptr, L"please update your video driver", nullptr, MB_OK);
    }

    OnCreate();
    return true;
}

int32_t Application::Run() {
    MSG msg = {};
    quitReceived = false;
    while (!quitReceived) {
        try {
            RunPass(msg);
        } catch (const std::exception& error) {
            g_fatalMessage = error.what();
            throw g_fatalMessage.c_str();
        } catch (...) {
            // Anything but a standard exception is ignored and the loop goes on.
        }
    }
    EndRun();
    return static_cast<int32_t>(msg.wParam);
}

// One pass: a waiting message is dispatched without drawing; otherwise one frame is drawn
// and the rest of the frame period waited out. WM_QUIT sets quitReceived. Messages sent from
// other threads run inside the peek; what they threw is rethrown only after the fetched
// message has been handled, so neither that message nor WM_QUIT is lost.
void Application::RunPass(MSG& msg) {
    frameTime = timeGetTime();
    const bool gotMessage = PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE) != FALSE;
    if (gotMessage) {
        if (msg.message == WM_QUIT) {
            quitReceived = true;
        } else {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        RethrowCapturedException();
        return;
    }
    RethrowCapturedException();
    RenderFrame();
    WaitFor(FrameWaitTime(GetTickCount() - frameStart, framePeriod));
}

void Application::RenderFrame() {
    frameStart = GetTickCount();
    RenderClear();
    RenderBeginFrame();
    EnterDispatch();
    try {
        Render();
    } catch (...) {
        LeaveDispatch();
        throw;
    }
    LeaveDispatch();
    if (RenderPresent() > 0) {
        // The device was lost: the fonts let go of what the device holds for them around its reset.
        NotifyFontsDeviceLost();
        RenderResetDevice(g_renderer);
        NotifyFontsDeviceReset();
    }
}

void Application::EndRun() {
    OnLoopEnded();
    if (fullscreen) {
        ChangeDisplaySettingsW(nullptr, 0);
        ShowCursor(TRUE);
    }
    UnregisterClassW(g_windowClassName, instance);
    DestroyRenderer(g_renderer);
    delete g_renderer;
    g_renderer = nullptr;
    OnExit();
}

void Application::WaitFor(uint32_t ms) {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < ms) Sleep(FrameWaitStep(active));
}

LRESULT Application::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (frameWidget && frameWidget->OnMessage(message, wParam, lParam)) return 1;
    if (activeWidget && activeWidget->enabled && activeWidget != frameWidget &&
        activeWidget->OnMessage(message, wParam, lParam))
        return 1;
    if (message > WM_USER) {
        const std::vector<Widget*> snapshot = widgets;
        for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
            Widget* widget = *it;
            if (widget == frameWidget || !IsListed(widget)) continue;
            if (widget->OnMessage(message, wParam, lParam)) return 1;
        }
    }
    if (IsMouseMessage(message) && RouteMouse(message, wParam, lParam)) return 1;

    OnMessageHook(hwnd, message, wParam, lParam);

    if (message == WM_SIZE) {
        if (!fullscreen) {
            RECT client = {};
            GetClientRect(hwnd, &client);
            clientRect = Rect{client.left, client.top, client.right, client.bottom};
            RenderResize(LOWORD(lParam), HIWORD(lParam));
        }
        active = !(wParam == SIZE_MINIMIZED || wParam == SIZE_MAXHIDE);
    } else if (message == WM_CLOSE) {
        PostQuitMessage(0);
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Mouse input goes to the panel under the cursor, which comes to the front on anything but a
// move. A click on the front-most panel was already offered to it as the active widget. A
// hidden panel is not hit, so it neither swallows nor takes a click.
bool Application::RouteMouse(UINT message, WPARAM wParam, LPARAM lParam) {
    const int32_t x = static_cast<int16_t>(LOWORD(lParam));
    const int32_t y = static_cast<int16_t>(HIWORD(lParam));
    if (activeWidget && activeWidget->enabled && activeWidget->visible && activeWidget != frameWidget &&
        activeWidget->HitTest(x, y))
        return true;
    Widget* target = HitTestWidgets(x, y);
    if (!target || !target->enabled) return false;
    if (message == WM_MOUSEMOVE) {
        target->OnMessage(message, wParam, lParam);
        return true;
    }
    if (target != activeWidget && target != frameWidget) BringToFront(target);
    return target->OnMessage(message, wParam, lParam);
}

int32_t Application::OnMessageHook(HWND, UINT, WPARAM, LPARAM) { return 0; }
void Application::ReservedOperation() {}
void Application::Render() {}
void Application::OnCreate() {}
void Application::OnExit() {}
void Application::OnLoopEnded() {}

bool Application::SetFontFile(const std::wstring& name) {
    wchar_t folder[MAX_PATH] = {};
    GetWindowsDirectoryW(folder, MAX_PATH);
    const std::wstring path = std::wstring(folder) + L"\\Fonts\\" + name;
    if (FILE* file = _wfopen(path.c_str(), L"rb")) {
        std::fclose(file);
        fontName = name;
        ReopenCachedFonts(g_renderer, name);  // the texts already made follow the new face
        return true;
    }
    const std::wstring message = path + L"\nFont does not exist";
    ShowMessageBox(nullptr, message.c_str(), nullptr, MB_OK);
    return false;
}
