// CUpdateweb: the window of the dialog that hosts the system's web browser control, with the
// minimal OLE site it needs in place. The updater only asks it to navigate to a file. Where the
// control cannot be made, the window says that the news cannot be shown.
#pragma once

#include "framework/platform/Win32.h"

#include <string>

class BrowserSite;

class CUpdateweb {
public:
    // The window class "CUpdateweb" of the dialog's control 1005.
    static bool RegisterWindowClass(HINSTANCE instance);
    static CUpdateweb* FromWindow(HWND window);

    // Shows the file at path (a full path); false when the browser control is unavailable.
    bool Navigate(const std::wstring& path);

    ~CUpdateweb();

private:
    explicit CUpdateweb(HWND window);
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    bool CreateBrowser();
    void Resize();
    void Paint();
    void CloseBrowser();

    HWND window_;
    BrowserSite* site_ = nullptr;
    struct IOleObject* browser_ = nullptr;
    bool unavailable_ = false;
};
