// Top-level windows of this Wine prefix (or Windows session): found by class and title, and
// described by their rectangles, styles and owner process.
#pragma once

#include <string>
#include <vector>

#include "framework/platform/Win32.h"

struct WindowQuery {
    std::u16string className;  // empty: any class
    std::u16string title;      // empty: any title
    bool visibleOnly = false;
};

struct WindowDescription {
    RECT window{};         // screen coordinates
    POINT clientOrigin{};  // screen coordinates of the client area's top left corner
    SIZE clientSize{};
    DWORD style = 0;
    DWORD exStyle = 0;
    bool visible = false;
    bool iconic = false;
    DWORD processId = 0;
    std::u16string className;
    std::u16string title;
};

// Matching top-level windows, front-most first.
std::vector<HWND> FindWindows(const WindowQuery& query);
// The first match, waiting up to timeoutMs for one to appear; nullptr when none did.
HWND WaitForWindow(const WindowQuery& query, DWORD timeoutMs);
// Waits up to timeoutMs until the window is destroyed; false when it still exists.
bool WaitForWindowGone(HWND window, DWORD timeoutMs);
// False when the window does not exist.
bool DescribeWindow(HWND window, WindowDescription& description);
