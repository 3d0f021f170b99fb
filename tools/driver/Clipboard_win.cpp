// Clipboard access. Writing needs an owner window: a message-only window made on first use.
#include "tools/driver/Clipboard_win.h"

#include <cstring>

#include "framework/platform/Win32.h"
#include "tools/driver/MessagePump_win.h"

namespace {

// Moves UTF-16 text between the clipboard and strings. Both directions first get the clipboard
// through a retrying open and close it again before returning. Reading opens it without an owner;
// writing passes the window made here, since SetClipboardData fails after EmptyClipboard when the
// clipboard was opened with no window.
HWND OwnerWindow() {
    static HWND owner = CreateWindowExW(0, L"STATIC", L"driver clipboard", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                        nullptr, GetModuleHandleW(nullptr), nullptr);
    return owner;
}

// Another program may hold the clipboard open for a moment.
bool OpenClipboardSoon(HWND owner) {
    // A hundred attempts with 10 ms between them make up about a second.
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (OpenClipboard(owner)) return true;
        PumpingWait(10);
    }
    return false;
}

}  // namespace

bool ReadClipboardText(std::u16string& text) {
    text.clear();
    if (!OpenClipboardSoon(nullptr)) return false;
    bool found = false;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        const size_t bytes = GlobalSize(data);
        if (const auto* units = static_cast<const char16_t*>(GlobalLock(data))) {
            // The block's size bounds the scan too: 10 bytes without a terminator give at most 5
            // units.
            size_t length = 0;
            while (length < bytes / 2 && units[length]) ++length;
            text.assign(units, length);
            GlobalUnlock(data);
            found = true;
        }
    }
    CloseClipboard();
    return found;
}

bool WriteClipboardText(const std::u16string& text) {
    if (!OpenClipboardSoon(OwnerWindow())) return false;
    bool written = false;
    EmptyClipboard();
    const size_t bytes = (text.size() + 1) * sizeof(char16_t);
    if (HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        if (void* target = GlobalLock(data)) {
            std::memcpy(target, text.c_str(), bytes);
            GlobalUnlock(data);
            written = SetClipboardData(CF_UNICODETEXT, data) != nullptr;
        }
        // After a successful SetClipboardData the system owns the block, so it is freed here only
        // when the handover did not happen.
        if (!written) GlobalFree(data);
    }
    CloseClipboard();
    return written;
}
