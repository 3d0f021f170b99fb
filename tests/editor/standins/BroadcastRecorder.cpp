// A test double for a running player: a hidden top-level window that appends "ready" and each
// of the editor's two broadcasts it receives to the log named by its command line, and ends on
// "PimloVersionUpdateMsg" as the player does.
#include <cstdio>
#include <string>

#include "framework/platform/Win32.h"

namespace {

std::string g_logPath;
UINT g_updateMessage = 0;
UINT g_versionMessage = 0;

void Log(const char* line) {
    if (std::FILE* out = std::fopen(g_logPath.c_str(), "ab")) {
        std::fprintf(out, "%s\n", line);
        std::fclose(out);
    }
}

LRESULT CALLBACK RecorderProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != 0 && message == g_updateMessage) {
        Log("PimloUpdateMsg");
        return 0;
    }
    if (message != 0 && message == g_versionMessage) {
        Log("PimloVersionUpdateMsg");
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
    g_logPath = commandLine ? commandLine : "";
    if (g_logPath.empty()) return 1;
    g_updateMessage = RegisterWindowMessageA("PimloUpdateMsg");
    g_versionMessage = RegisterWindowMessageA("PimloVersionUpdateMsg");
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = RecorderProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = "BroadcastRecorder";
    if (!RegisterClassA(&windowClass)) return 1;
    // Hidden, but top-level: broadcasts reach top-level windows only.
    if (!CreateWindowExA(WS_EX_TOOLWINDOW, "BroadcastRecorder", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, instance,
                         nullptr))
        return 1;
    Log("ready");
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
    return 0;
}
