// Enumerates top-level windows and reads what a test asks about them.
#include "tools/driver/WindowFinder_win.h"

#include "tools/driver/MessagePump_win.h"

namespace {

// Finds top-level windows by class, title and visibility, waits for them to appear or go, and
// describes one. FindWindows has EnumWindows call Visit, which collects matches in a Search. The
// two waiting functions poll and pause through PumpingWait, so this thread's own messages are
// still dispatched.
const DWORD POLL_MS = 10;

std::u16string ClassOf(HWND window) {
    wchar_t name[256] = {};
    const int length = GetClassNameW(window, name, 256);
    // A failed call has length 0 and gives an empty name.
    return std::u16string(reinterpret_cast<const char16_t*>(name), length > 0 ? length : 0);
}

std::u16string TitleOf(HWND window) {
    // Asked with a time-out, so a hung window does not hang the driver.
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 1000, &length)) return {};
    // One more than the length, for the terminator that WM_GETTEXT writes.
    std::u16string text(length + 1, u'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(&text[0]), SMTO_ABORTIFHUNG,
                        1000, &copied);
    // Cuts off the terminator and limits the size in case the title changed between the two
    // messages. If the second one fails, copied stays 0 and the title is empty.
    text.resize(copied <= length ? copied : length);
    return text;
}

struct Search {
    const WindowQuery* query;
    std::vector<HWND> found;
};

BOOL CALLBACK Visit(HWND window, LPARAM context) {
    Search& search = *reinterpret_cast<Search*>(context);
    const WindowQuery& query = *search.query;
    // Returning TRUE goes on to the next window. An empty class or title in the query matches any
    // window. The title is tested last because it sends messages to the window and may have to
    // wait.
    if (query.visibleOnly && !IsWindowVisible(window)) return TRUE;
    if (!query.className.empty() && ClassOf(window) != query.className) return TRUE;
    if (!query.title.empty() && TitleOf(window) != query.title) return TRUE;
    search.found.push_back(window);
    return TRUE;
}

}  // namespace

std::vector<HWND> FindWindows(const WindowQuery& query) {
    Search search{&query, {}};
    // EnumWindows returns only after the last callback, so the local Search outlives its use.
    EnumWindows(Visit, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND WaitForWindow(const WindowQuery& query, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        const std::vector<HWND> found = FindWindows(query);
        if (!found.empty()) return found.front();
        // Checked after the search, so a time-out of 0 still looks once. The unsigned difference
        // stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32 ms.
        if (GetTickCount() - start >= timeoutMs) return nullptr;
        PumpingWait(POLL_MS);
    }
}

bool WaitForWindowGone(HWND window, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    while (IsWindow(window)) {
        if (GetTickCount() - start >= timeoutMs) return false;
        PumpingWait(POLL_MS);
    }
    return true;
}

bool DescribeWindow(HWND window, WindowDescription& description) {
    if (!IsWindow(window)) return false;
    description = WindowDescription{};
    GetWindowRect(window, &description.window);
    RECT client{};
    GetClientRect(window, &client);
    // Converts the point in place, so it has to start from the fresh description and not from an
    // earlier result.
    ClientToScreen(window, &description.clientOrigin);
    description.clientSize = {client.right - client.left, client.bottom - client.top};
    description.style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
    description.exStyle = static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE));
    description.visible = IsWindowVisible(window) != FALSE;
    description.iconic = IsIconic(window) != FALSE;
    GetWindowThreadProcessId(window, &description.processId);
    description.className = ClassOf(window);
    description.title = TitleOf(window);
    // The window may be destroyed while it is being read; asking again rejects such a half-filled
    // description.
    return IsWindow(window) != FALSE;
}
