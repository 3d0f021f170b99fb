// The clipboard's text over the Win32 clipboard, held open by the application's window: with
// no owner, the system refuses the data put after emptying it. The memory belongs to the
// clipboard once it has taken it.
#include "framework/ui/Clipboard.h"

#include "framework/platform/Win32.h"
#include "framework/ui/Application.h"

namespace {

class ClipboardScope {
public:
    ClipboardScope() : opened(OpenClipboard(g_application ? g_application->GetWindow() : nullptr) != 0) {}
    ~ClipboardScope() {
        if (opened) CloseClipboard();
    }
    ClipboardScope(const ClipboardScope&) = delete;
    ClipboardScope& operator=(const ClipboardScope&) = delete;
    const bool opened;
};

}  // namespace

bool WriteClipboardText(std::u16string_view text) {
    ClipboardScope clipboard;
    if (!clipboard.opened || !EmptyClipboard()) return false;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    if (!block) return false;
    if (auto* units = static_cast<wchar_t*>(GlobalLock(block))) {
        text.copy(reinterpret_cast<char16_t*>(units), text.size());
        units[text.size()] = 0;
        GlobalUnlock(block);
        if (SetClipboardData(CF_UNICODETEXT, block)) return true;  // the block is the clipboard's now
    }
    GlobalFree(block);
    return false;
}

bool ReadClipboardText(std::wstring& out) {
    out.clear();
    ClipboardScope clipboard;
    if (!clipboard.opened) return false;
    HANDLE block = GetClipboardData(CF_UNICODETEXT);
    if (!block) return false;
    const size_t units = GlobalSize(block) / sizeof(wchar_t);
    const auto* text = static_cast<const wchar_t*>(GlobalLock(block));
    if (!text) return false;
    size_t length = 0;
    while (length < units && text[length] != 0) ++length;
    out.assign(text, length);
    GlobalUnlock(block);
    return true;
}
