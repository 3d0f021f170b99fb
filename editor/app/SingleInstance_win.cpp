// The semaphore, the window property and the search for the running editor.
#include "editor/app/SingleInstance.h"

#include "editor/shell/EditorMessages.h"
#include "framework/ui/Application.h"

const char* const INSTANCE_MARK = "Tessu Avatar";

namespace {

constexpr DWORD POLL_MS = 50;

// The semaphore of the first start, held until the process ends.
HANDLE g_instanceSemaphore = nullptr;

HWND FindMarkedWindow() {
    for (HWND window = GetWindow(GetDesktopWindow(), GW_CHILD); window && IsWindow(window);
         window = GetWindow(window, GW_HWNDNEXT)) {
        if (GetPropA(window, INSTANCE_MARK)) return window;
    }
    return nullptr;
}

// Restoring the window from here would show it but leave the editor's tray icon and its idle
// state: the editor is asked to show itself, and allowed to take the foreground to do so.
void BringForward(HWND window) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    AllowSetForegroundWindow(process);
    PostMessageA(window, WM_COMMAND, COMMAND_SHOW, 0);
}

// Creates the semaphore; true when this start is the first (the handle is then kept).
bool ClaimSemaphore() {
    HANDLE semaphore = CreateSemaphoreA(nullptr, 1, 1, INSTANCE_MARK);
    const bool existed = semaphore && GetLastError() == ERROR_ALREADY_EXISTS;
    if (!existed) {
        g_instanceSemaphore = semaphore;
        return true;
    }
    CloseHandle(semaphore);
    return false;
}

}  // namespace

InstanceState FindRunningInstance(HWND& running, DWORD waitMs) {
    running = nullptr;
    if (ClaimSemaphore()) {
        running = FindWindowW(g_windowClassName, g_windowTitle);
        return running ? InstanceState::RUNNING : InstanceState::FIRST;
    }
    const DWORD start = GetTickCount();
    for (;;) {
        running = FindMarkedWindow();
        if (running) {
            BringForward(running);
            return InstanceState::RUNNING;
        }
        if (GetTickCount() - start >= waitMs) return InstanceState::STARTING;
        Sleep(POLL_MS);
        // The first start ended without a window: this one is the editor now.
        if (ClaimSemaphore()) return InstanceState::FIRST;
    }
}

void MarkRunningInstance(HWND window) { SetPropA(window, INSTANCE_MARK, reinterpret_cast<HANDLE>(1)); }
