// CUpdateDlg: the updater's dialog. It shows the status line, the progress bar, the news and
// the two picture buttons, starts the check thread when it opens and the update thread on the
// action button, and applies what the workers post. Only its UI thread touches the controls.
#pragma once

#include "framework/platform/Win32.h"

#include <map>
#include <string>

#include "update/dialog/CBtnStatic.h"

struct UpdaterState;

class CUpdateDlg {
public:
    explicit CUpdateDlg(UpdaterState* state) : state_(state) {}
    ~CUpdateDlg();
    CUpdateDlg(const CUpdateDlg&) = delete;
    CUpdateDlg& operator=(const CUpdateDlg&) = delete;

    // Shows the dialog modally; returns when it ends.
    INT_PTR DoModal(HINSTANCE instance);

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    BOOL OnInitDialog();
    void OnLButtonDown(POINT point);
    void OnLButtonUp(POINT point);
    void OnPaint();
    void OnTimer(UINT_PTR id);
    HBRUSH OnCtlColorStatic(HDC dc, HWND control);
    void OnStatus(std::wstring* text);
    void OnPicture(int control, int bitmap);
    void OnProgress(int position);
    void OnAnimation(bool run);
    void OnShowNews();

    void PlaceControls();
    void SetStatus(const std::wstring& text);
    void ShowPicture(int control, int bitmap);
    void ShowPressed(int control, int pressed, int released);
    void EndUpdater();
    CBtnStatic* Button(int control);

    UpdaterState* state_;
    HINSTANCE instance_ = nullptr;
    HWND window_ = nullptr;
    CBtnStatic actionButton_;
    CBtnStatic closeButton_;
    HBITMAP backgroundBitmap_ = nullptr;
    HBRUSH background_ = nullptr;
    HICON icon_ = nullptr;  // shared (LoadIconW): never destroyed
    std::map<int, HBITMAP> pictures_;
};
