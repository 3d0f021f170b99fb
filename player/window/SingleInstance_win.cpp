// Finding the running player.
#include "player/window/SingleInstance_win.h"

namespace {

constexpr DWORD SEARCH_STEP_MS = 50;

// The semaphore of the first instance, held until the process ends.
HANDLE g_instanceSemaphore = nullptr;

void BringToFront(HWND window) {
    ShowWindow(window, SW_RESTORE);
    SetForegroundWindow(window);
    SetForegroundWindow(GetLastActivePopup(window));
}

}  // namespace

HWND FindPlayerWindow() {
    for (HWND window = GetWindow(GetDesktopWindow(), GW_CHILD); window;
         window = GetWindow(window, GW_HWNDNEXT))
        if (GetPropA(window, PLAYER_INSTANCE_NAME)) return window;
    return nullptr;
}

void MarkPlayerWindow(HWND window) {
    SetPropA(window, PLAYER_INSTANCE_NAME, reinterpret_cast<HANDLE>(1));
}

InstanceSearch FindRunningInstance(HWND& found, DWORD waitMs) {
    found = nullptr;
    HANDLE semaphore = CreateSemaphoreA(nullptr, 1, 1, PLAYER_INSTANCE_NAME);
    const DWORD error = GetLastError();
    if (!semaphore) return InstanceSearch::FIRST;  // no way to tell: run
    if (error != ERROR_ALREADY_EXISTS) {
        g_instanceSemaphore = semaphore;
        return InstanceSearch::FIRST;
    }
    CloseHandle(semaphore);
    // The running player may still be starting: its window gets the property only once made.
    const DWORD start = GetTickCount();
    for (;;) {
        found = FindPlayerWindow();
        if (found) {
            BringToFront(found);
            return InstanceSearch::FOUND;
        }
        if (GetTickCount() - start >= waitMs) return InstanceSearch::NOT_FOUND;
        Sleep(SEARCH_STEP_MS);
    }
}
