// Application: the main window and its class, the renderer choice, the frame loop that draws
// whenever no message waits, and the top-level widgets (panels) with the routing of window
// messages to them. One instance per process, reachable through g_application.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "framework/render/Rect.h"
#include "framework/platform/Win32.h"

class Widget;

// Renderer types that Create accepts: OpenGL only, Direct3D 8 only, anything else tries
// Direct3D 8 first and falls back to OpenGL.
constexpr int32_t RENDERER_TYPE_DIRECT3D8 = 1;
constexpr int32_t RENDERER_TYPE_OPENGL = 2;

constexpr int32_t DEFAULT_CLIENT_WIDTH = 640;
constexpr int32_t DEFAULT_CLIENT_HEIGHT = 480;
constexpr uint32_t APPLICATION_CLASS_STYLE = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_OWNDC;
constexpr int APPLICATION_ICON_RESOURCE = 101;

// Window class name and title of the main window, both "Ostrel".
extern wchar_t g_windowClassName[64];
extern wchar_t g_windowTitle[64];

class Application {
public:
    Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Virtual operations, in their fixed slot order.
    virtual ~Application();
    virtual bool Create(int32_t rendererType);
    // The frame loop until WM_QUIT; returns its exit code. A standard exception escaping a
    // pass (from a window procedure or from Render) ends the loop by throwing its message as
    // a narrow C string; any other exception is ignored.
    virtual int32_t Run();
    virtual LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    virtual int32_t OnMessageHook(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    virtual void ReservedOperation();
    virtual void Render();
    virtual void OnCreate();
    virtual void OnExit();
    // After the operations of the fixed slots: called by Run once the loop has ended, while
    // the window and the renderer still exist, so a program stops its threads and releases
    // its widgets and textures before the renderer goes. Empty in the base.
    virtual void OnLoopEnded();

    void SetSize(int32_t newWidth, int32_t newHeight) {
        width = newWidth;
        height = newHeight;
    }
    int32_t GetWidth() const { return width; }
    int32_t GetHeight() const { return height; }
    HWND GetWindow() const { return window; }
    std::wstring GetFontName() const { return fontName; }
    // Takes the face file when it exists in the Windows font folder, and moves the fonts of
    // the texts already made to it; otherwise a message box names the missing path and the
    // font name stays.
    bool SetFontFile(const std::wstring& name);

    // Top-level widgets. Removal inside a dispatch unlinks at once and deletes the widget
    // after the outermost dispatch has returned.
    Widget* AddWidget(Widget* parentWidget, const wchar_t* name, const Rect* area, bool isModal, Widget* widget);
    void RemoveWidget(Widget* widget);
    void BringToFront(Widget* widget);
    Widget* FindWidget(int32_t widgetId);
    Widget* HitTestWidgets(int32_t x, int32_t y);
    void DrawWidgets();
    void DeleteWidgets();
    bool IsListed(const Widget* widget) const;

    // Sleeps until ms have passed: 1 ms steps while active, 10 ms steps otherwise.
    void WaitFor(uint32_t ms);

    // Used by the class's window procedure: every call runs inside a dispatch scope, and an
    // exception is kept for the loop instead of crossing into the system.
    void EnterDispatch() { ++dispatchDepth; }
    void LeaveDispatch();
    void CaptureException(std::exception_ptr error);
    void RethrowCapturedException();

    HINSTANCE instance = nullptr;
    HWND window = nullptr;
    HMENU menu = nullptr;
    bool fullscreen = false;
    bool active = false;
    uint32_t style = WS_POPUP;
    uint32_t exStyle = WS_EX_APPWINDOW | WS_EX_WINDOWEDGE;
    Rect clientRect;
    uint32_t frameStart = 0;
    uint32_t framePeriod = 20;
    int32_t width = DEFAULT_CLIENT_WIDTH;
    int32_t height = DEFAULT_CLIENT_HEIGHT;
    uint32_t frameTime = 0;
    Widget* frameWidget = nullptr;
    Widget* activeWidget = nullptr;
    std::vector<Widget*> widgets;  // back-most first
    std::wstring fontName = L"mingliu.ttc";

private:
    void RunPass(MSG& msg);
    void RenderFrame();
    void EndRun();
    void DeleteOrDefer(Widget* widget);
    void DeletePending();
    bool RouteMouse(UINT message, WPARAM wParam, LPARAM lParam);

    int dispatchDepth = 0;
    bool quitReceived = false;
    std::vector<Widget*> pendingDeletes;
    std::exception_ptr capturedException;
};

extern Application* g_application;

// The window procedure registered with the class: forwards to g_application->WindowProc.
LRESULT CALLBACK ApplicationWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
