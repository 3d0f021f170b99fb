// The framework's message box entry point.
#include "framework/platform/MessageBoxHook.h"

namespace {

// Passes message boxes through a replaceable function pointer that starts out at this MessageBoxW
// wrapper; when the pointer is null, no box appears and callers get 0.
int SystemMessageBox(HWND owner, const wchar_t* text, const wchar_t* title, UINT flags) {
    return MessageBoxW(owner, text, title, flags);
}

}  // namespace

MessageBoxFunction g_messageBoxFunction = SystemMessageBox;

int ShowMessageBox(HWND owner, const wchar_t* text, const wchar_t* title, UINT flags) {
    return g_messageBoxFunction ? g_messageBoxFunction(owner, text, title, flags) : 0;
}
