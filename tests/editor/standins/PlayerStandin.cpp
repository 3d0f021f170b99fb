// A test double for the desktop player, put in a seat's stage as Lunket.exe: it writes
// "start" to the diagnostics log (with second=1 and ends when one already runs, as the
// player's single instance does), then "update" for each "PimloUpdateMsg" broadcast it hears.
#include "framework/io/DiagnosticsLog.h"
#include "framework/platform/Win32.h"

namespace {

constexpr const char* CLASS_NAME = "PlayerStandin";
UINT g_updateMessage = 0;

LRESULT CALLBACK StandinProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != 0 && message == g_updateMessage) {
        DiagnosticsLog::Write("update", {});
        return 1;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    DiagnosticsLog::SetProgram("Lunket");
    if (FindWindowA(CLASS_NAME, nullptr)) {
        DiagnosticsLog::Write("start", {{"second", 1}});
        return 0;
    }
    g_updateMessage = RegisterWindowMessageA("PimloUpdateMsg");
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = StandinProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = CLASS_NAME;
    if (!RegisterClassA(&windowClass)) return 1;
    // Hidden, but top-level: broadcasts reach top-level windows only.
    if (!CreateWindowExA(WS_EX_TOOLWINDOW, CLASS_NAME, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, instance,
                         nullptr))
        return 1;
    DiagnosticsLog::Write("start", {});
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
    return 0;
}
