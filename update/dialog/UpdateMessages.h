// The dialog's window messages, and how the worker threads post status changes to it.
#pragma once

#include "framework/platform/Win32.h"

#include <string>

enum : UINT {
    MSG_CLOSE_UPDATER = 0x465,   // ends the dialog as if OK had been chosen
    MSG_STATUS = WM_APP + 1,     // lParam: a new std::wstring the dialog takes over
    MSG_PICTURE = WM_APP + 2,    // wParam: button control id, lParam: bitmap number
    MSG_PROGRESS = WM_APP + 3,   // wParam: position 0..100
    MSG_ANIMATION = WM_APP + 4,  // wParam: 1 starts the progress animation, 0 stops it
    MSG_SHOW_NEWS = WM_APP + 5,  // the news page is ready to be shown
};

void PostStatus(HWND dialog, const std::wstring& text);
void PostPicture(HWND dialog, int control, int bitmap);
void PostProgress(HWND dialog, int position);
void PostAnimation(HWND dialog, bool run);
void PostShowNews(HWND dialog);

// Minimises the editor's window when it is open.
void MinimiseEditor();
