// CopyTextToClipboard over the Win32 clipboard; the memory belongs to the clipboard once it
// has taken it.
#include <cstring>

#include "editor/profile/Clipboard.h"
#include "framework/platform/Win32.h"

namespace {

// Copies text into a movable global block and hands it to the clipboard, which the scope object
// closes on each return path if it was opened. The clipboard is emptied before data is set, and
// the block is unlocked before it is handed over.
class ClipboardScope {
public:
    ClipboardScope() : opened(OpenClipboard(nullptr) != 0) {}
    ~ClipboardScope() {
        if (opened) CloseClipboard();
    }
    ClipboardScope(const ClipboardScope&) = delete;
    ClipboardScope& operator=(const ClipboardScope&) = delete;
    const bool opened;
};

}  // namespace

bool CopyTextToClipboard(const std::wstring& text) {
    ClipboardScope clipboard;
    if (!clipboard.opened || !EmptyClipboard()) return false;
    // One extra unit carries the terminating NUL by which readers of CF_UNICODETEXT find the end.
    const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
    if (!memory) return false;
    void* target = GlobalLock(memory);
    if (!target) {
        GlobalFree(memory);
        return false;
    }
    std::memcpy(target, text.c_str(), bytes);
    GlobalUnlock(memory);
    if (!SetClipboardData(CF_UNICODETEXT, memory)) {
        GlobalFree(memory);
        return false;
    }
    return true;
}
