// The input driver's own test window: paints four coloured quarters and writes every input it
// receives to the diagnostics log, so the driver's self-test can check what arrived.
//   drivertarget.exe [--title TEXT] [--at X Y WIDTH HEIGHT] [--topmost] [--layered] [--single]
// --single makes it a single-instance program the way the player is one: a second start in the
// same wineserver logs "refused" and ends with exit status 3.
#include <string>

#include "framework/io/DiagnosticsLog.h"
#include "framework/platform/Win32.h"
#include "framework/strings/Utf8Conversion.h"
// clang-format off
#include <shellapi.h>  // needs windows.h first
// clang-format on

namespace {

// Opens one pop-up window laid out by the command line and turns the messages it receives into log
// entries. WinMain parses the options, registers the ping message and the window class, shows the
// window and then logs "ready" with its handle, which tells a test where to send input. From then
// on the message loop feeds WindowProcedure, which logs mouse, wheel and character input itself
// and passes key presses on to OnKeyDown, from where the copy and the menu start. Destroying the
// window logs "closed" and ends the loop.
const wchar_t CLASS_NAME[] = L"DriverTargetWindow";
// The text Ctrl+C puts on the clipboard.
const wchar_t COPIED_TEXT[] = L"driver target \u4E2D\u6587 \u30C6\u30B9\u30C8";
// Top left, top right, bottom left, bottom right.
const COLORREF QUARTERS[4] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 255)};

// Set once in WinMain before the window exists, then only read by WindowProcedure.
UINT g_pingMessage = 0;

struct Options {
    std::wstring title = L"driver target";
    int x = 100, y = 100, width = 320, height = 240;
    bool topmost = false;
    bool layered = false;
    bool single = false;
};

Options ParseOptions() {
    Options options;
    int count = 0;
    LPWSTR* args = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!args) return options;
    // Starts at 1 to skip the program's own name. Unknown words are passed over, and so is an
    // option whose values are missing.
    for (int i = 1; i < count; ++i) {
        const std::wstring arg = args[i];
        if (arg == L"--title" && i + 1 < count) {
            options.title = args[++i];
        } else if (arg == L"--at" && i + 4 < count) {
            options.x = _wtoi(args[++i]);
            options.y = _wtoi(args[++i]);
            options.width = _wtoi(args[++i]);
            options.height = _wtoi(args[++i]);
        } else if (arg == L"--topmost") {
            options.topmost = true;
        } else if (arg == L"--layered") {
            options.layered = true;
        } else if (arg == L"--single") {
            options.single = true;
        }
    }
    // The array and its strings are one block; the title has been copied into the options by now.
    LocalFree(args);
    return options;
}

// The coordinates are signed 16-bit halves of lParam. Without the cast to short, a captured
// pointer 5 pixels left of the client area would be logged as 65531 instead of -5.
void LogMouse(const char* kind, const char* button, LPARAM lParam) {
    DiagnosticsLog::Write("mouse", {{"kind", kind},
                                    {"button", button},
                                    {"x", static_cast<int>(static_cast<short>(LOWORD(lParam)))},
                                    {"y", static_cast<int>(static_cast<short>(HIWORD(lParam)))}});
}

// The high bit means that the key is down. GetKeyState goes by the messages this thread has taken
// from its queue, so the answer fits the key message being handled.
bool Held(int key) {
    return (GetKeyState(key) & 0x8000) != 0;
}

void CopyText(HWND window) {
    if (!OpenClipboard(window)) return;
    EmptyClipboard();
    // The size of the array includes the terminating null that CF_UNICODETEXT requires.
    if (HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, sizeof(COPIED_TEXT))) {
        if (void* target = GlobalLock(data)) {
            memcpy(target, COPIED_TEXT, sizeof(COPIED_TEXT));
            GlobalUnlock(data);
            // The system takes over the block on success, so it is freed only on failure.
            if (!SetClipboardData(CF_UNICODETEXT, data)) GlobalFree(data);
        } else {
            GlobalFree(data);
        }
    }
    CloseClipboard();
    DiagnosticsLog::Write("copied", {});
}

void OnPaint(HWND window) {
    PAINTSTRUCT paint;
    // BeginPaint also marks the area as painted; without it Windows would go on sending WM_PAINT.
    HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    // An odd size gives its extra pixel to the right or bottom: a width of 321 splits into 160 and
    // 161.
    const int midX = client.right / 2;
    const int midY = client.bottom / 2;
    const RECT quarters[4] = {{0, 0, midX, midY},
                              {midX, 0, client.right, midY},
                              {0, midY, midX, client.bottom},
                              {midX, midY, client.right, client.bottom}};
    for (int i = 0; i < 4; ++i) {
        HBRUSH brush = CreateSolidBrush(QUARTERS[i]);
        FillRect(dc, &quarters[i], brush);
        DeleteObject(brush);
    }
    EndPaint(window, &paint);
}

// The menu key opens a two-item pop-up menu at the client's (10, 10); the item chosen (0 for
// none) is logged once the menu has closed.
void ShowMenu(HWND window) {
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, 101, L"First");
    AppendMenuW(menu, MF_STRING, 102, L"Second \u4E2D\u6587");
    POINT at{10, 10};
    ClientToScreen(window, &at);
    // Logged before the call below, which does not return until the menu has closed.
    DiagnosticsLog::Write("menu", {{"kind", "open"}});
    // TPM_RETURNCMD makes the chosen item's number the return value, 101 or 102.
    const int chosen = static_cast<int>(
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN, at.x, at.y, 0, window, nullptr));
    DestroyMenu(menu);
    DiagnosticsLog::Write("menu", {{"kind", "closed"}, {"command", chosen}});
}

void OnKeyDown(HWND window, WPARAM key) {
    // Modifiers get no entry of their own; their state is logged with the next other key.
    if (key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU) return;
    DiagnosticsLog::Write("key", {{"vk", static_cast<int>(key)},
                                  {"ctrl", Held(VK_CONTROL)},
                                  {"shift", Held(VK_SHIFT)},
                                  {"alt", Held(VK_MENU)}});
    if (key == 'C' && Held(VK_CONTROL)) CopyText(window);
    if (key == VK_APPS) ShowMenu(window);
}

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The test for 0 matters if the registration failed: WM_NULL is 0 as well and would be taken
    // for a ping.
    if (message == g_pingMessage && g_pingMessage != 0) {
        DiagnosticsLog::Write("message", {{"name", "ping"},
                                          {"wparam", static_cast<long long>(wParam)},
                                          {"lparam", static_cast<long long>(lParam)}});
        // The sum shows the sender that both values arrived: 2 and 3 are answered with 5.
        return static_cast<LRESULT>(wParam + lParam);
    }
    switch (message) {
        case WM_PAINT:
            OnPaint(window);
            return 0;
        case WM_LBUTTONDOWN:
            // With the capture, moves and the release still arrive when a left drag leaves the
            // window.
            SetCapture(window);
            LogMouse("down", "left", lParam);
            return 0;
        case WM_LBUTTONUP:
            ReleaseCapture();
            LogMouse("up", "left", lParam);
            return 0;
        case WM_LBUTTONDBLCLK:
            LogMouse("double", "left", lParam);
            return 0;
        case WM_RBUTTONDOWN:
            LogMouse("down", "right", lParam);
            return 0;
        case WM_RBUTTONUP:
            LogMouse("up", "right", lParam);
            return 0;
        case WM_RBUTTONDBLCLK:
            LogMouse("double", "right", lParam);
            return 0;
        case WM_MOUSEMOVE:
            // Plain moves are not logged. With both buttons held the move counts as a left one.
            if (wParam & (MK_LBUTTON | MK_RBUTTON))
                LogMouse("move", wParam & MK_LBUTTON ? "left" : "right", lParam);
            return 0;
        case WM_MOUSEWHEEL:
            DiagnosticsLog::Write("wheel", {{"delta", static_cast<int>(GET_WHEEL_DELTA_WPARAM(wParam))}});
            return 0;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            OnKeyDown(window, wParam);
            // Leaves the switch instead of returning, so that DefWindowProcW still gets the key,
            // as Alt+F4 needs.
            break;
        case WM_CHAR:
            DiagnosticsLog::Write("char", {{"code", static_cast<int>(wParam)}});
            return 0;
        case WM_DESTROY:
            DiagnosticsLog::Write("closed", {});
            PostQuitMessage(0);
            return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    DiagnosticsLog::SetProgram("drivertarget");
    const Options options = ParseOptions();
    g_pingMessage = RegisterWindowMessageW(L"DriverTargetPing");
    if (options.single) {
        // Held until the process ends.
        CreateSemaphoreW(nullptr, 1, 1, L"DriverTargetSingleInstance");
        // A semaphore that already exists is opened without an error, so only the last error tells
        // a second start from the first. It must be read before another call can change it.
        if (GetLastError() == ERROR_ALREADY_EXISTS) {
            DiagnosticsLog::Write("refused", {});
            return 3;
        }
    }

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    // Without CS_DBLCLKS the second press of a double click would arrive as another plain press.
    // The redraw styles repaint the whole window when its size changes, since all quarters depend
    // on it.
    windowClass.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = WindowProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.lpszClassName = CLASS_NAME;
    if (!RegisterClassExW(&windowClass)) return 1;

    const DWORD exStyle = (options.topmost ? WS_EX_TOPMOST : 0) | (options.layered ? WS_EX_LAYERED : 0);
    HWND window =
        CreateWindowExW(exStyle, CLASS_NAME, options.title.c_str(), WS_POPUP | WS_BORDER, options.x,
                        options.y, options.width, options.height, nullptr, nullptr, instance, nullptr);
    if (!window) return 1;
    // A layered window stays invisible until its attributes are set; 255 makes it fully opaque.
    if (options.layered) SetLayeredWindowAttributes(window, 0, 255, LWA_ALPHA);
    ShowWindow(window, SW_SHOW);
    // Paints at once, so the quarters are drawn before "ready" is logged.
    UpdateWindow(window);
    DiagnosticsLog::Write("ready",
                          {{"window", static_cast<long long>(reinterpret_cast<uintptr_t>(window))},
                           {"title", WideToUtf8(reinterpret_cast<const char16_t*>(options.title.c_str()))}});

    MSG message;
    // GetMessageW returns 0 for WM_QUIT and -1 on an error; comparing with 0 ends the loop for
    // both.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
