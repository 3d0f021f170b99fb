// Stands in for the editor in the updater's tests: a window of the editor's class "Ostrel" that
// appends its command line to editor.log beside it, and closes on WM_CLOSE or after two minutes.
#include "framework/platform/Win32.h"

#include <string>

namespace {

// Logs how it was started, then shows a small window until told to go. WinMain writes the log line
// before it creates the window, so the line is complete once the window can be found. WM_CLOSE
// reaches DefWindowProcW, which destroys the window, and the timer destroys it directly; both ways
// lead to WM_DESTROY, whose quit message ends the loop.
LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    if (message == WM_TIMER) {
        DestroyWindow(window);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring log = self;
    log = log.substr(0, log.find_last_of(L'\\')) + L"\\editor.log";
    // Append access puts each write at the end of the file, and OPEN_ALWAYS keeps the lines of
    // earlier starts.
    HANDLE file = CreateFileW(log.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        const std::string line = std::string(GetCommandLineA()) + "\n";
        DWORD written = 0;
        WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
        CloseHandle(file);
    }
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    windowClass.lpszClassName = L"Ostrel";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(0, L"Ostrel", L"Ostrel", WS_POPUP | WS_VISIBLE, 40, 40, 200, 160, nullptr,
                                  nullptr, instance, nullptr);
    if (!window) return 1;
    SetTimer(window, 1, 120000, nullptr);
    MSG message;
    // GetMessageW returns 0 for the quit message and -1 on an error, so both end the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
