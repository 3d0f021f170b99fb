// Posting to the dialog; a message that cannot be posted (the dialog is gone) frees its text.
#include "update/dialog/UpdateMessages.h"

#include "update/dialog/UpdateDiagnostics.h"

void PostStatus(HWND dialog, const std::wstring& text) {
    auto* owned = new std::wstring(text);
    if (!PostMessageW(dialog, MSG_STATUS, 0, reinterpret_cast<LPARAM>(owned))) delete owned;
}

void PostPicture(HWND dialog, int control, int bitmap) {
    PostMessageW(dialog, MSG_PICTURE, control, bitmap);
}
void PostProgress(HWND dialog, int position) {
    PostMessageW(dialog, MSG_PROGRESS, position, 0);
}
void PostAnimation(HWND dialog, bool run) {
    PostMessageW(dialog, MSG_ANIMATION, run ? 1 : 0, 0);
}
void PostShowNews(HWND dialog) {
    PostMessageW(dialog, MSG_SHOW_NEWS, 0, 0);
}

void MinimiseEditor() {
    if (HWND editor = FindWindowW(L"Ostrel", nullptr)) {
        CloseWindow(editor);
        DiagnosticsLog::Write("editor", {{"minimised", 1}});
    }
}
