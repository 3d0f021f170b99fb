// The dialog procedure hands each message to a named handler; nothing thrown leaves it.
#include "update/dialog/CUpdateDlg.h"

#include "update/dialog/CUpdateweb.h"
#include "update/dialog/UpdateDiagnostics.h"
#include "update/dialog/NewsPageFile.h"
#include "update/dialog/UpdateMessages.h"
#include "update/dialog/UpdateWorkers.h"
#include "update/dialog/UpdaterState.h"
#include "update/resources/UpdateResources.h"

#include <commctrl.h>
#include <shellapi.h>
#include <windowsx.h>

#include <memory>

namespace {

// Runs the updater's dialog on its UI thread: DialogProc finds the object stored with the window
// and HandleMessage passes each message to its handler. OnInitDialog builds what the handlers draw
// with and only then starts the check thread; results come back as MSG_ messages. Clicks arrive at
// the dialog itself and are matched against the buttons' hit rectangles. What the action button
// does depends on state_->updateState, read anew at each press, and the handlers that close the
// dialog do so through EndUpdater.
constexpr int DIALOG_WIDTH = 425;
constexpr int DIALOG_HEIGHT = 274;
constexpr int CORNER = 11;
constexpr int DRAG_STRIP_HEIGHT = 20;
constexpr UINT_PTR ANIMATION_TIMER = 1;
constexpr UINT ANIMATION_PERIOD_MS = 1000;
constexpr DWORD PRESSED_MS = 20;
// Left, top, right and bottom, unlike a Placement's width and height: rows 180 to 209 take in the
// status line at 187 to 201.
const RECT STATUS_REPAINT = {10, 180, 393, 210};

struct Placement {
    int id;
    int x, y, width, height;
};
const Placement PLACES[] = {
    {IDC_STATUS, 0, 187, 393, 15},         {IDC_PROGRESS, 14, 208, 397, 21},     {IDC_NEWS, 16, 31, 393, 144},
    {IDC_ACTION_BUTTON, 127, 239, 68, 20}, {IDC_CLOSE_BUTTON, 245, 239, 45, 20},
};
const int PICTURES[] = {IDB_CLOSE_PRESSED, IDB_CLOSE,           IDB_UPDATE_PRESSED,
                        IDB_UPDATE,        IDB_NOTHING_PRESSED, IDB_NOTHING};

}  // namespace

CUpdateDlg::~CUpdateDlg() {
    for (auto& [id, bitmap] : pictures_) DeleteObject(bitmap);
    if (background_) DeleteObject(background_);
    if (backgroundBitmap_) DeleteObject(backgroundBitmap_);
}

INT_PTR CUpdateDlg::DoModal(HINSTANCE instance) {
    // Set before the call, because WM_INITDIALOG is handled inside DialogBoxParamW and loads its
    // resources from instance_.
    instance_ = instance;
    return DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_UPDATE_DIALOG), nullptr, DialogProc,
                           reinterpret_cast<LPARAM>(this));
}

INT_PTR CALLBACK CUpdateDlg::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        reinterpret_cast<CUpdateDlg*>(lParam)->window_ = window;
    }
    CUpdateDlg* dialog = reinterpret_cast<CUpdateDlg*>(GetWindowLongPtrW(window, DWLP_USER));
    // Some messages, WM_SETFONT among them, come before WM_INITDIALOG, when no object is stored
    // yet.
    if (!dialog) return FALSE;
    try {
        return dialog->HandleMessage(message, wParam, lParam);
    } catch (...) {
        // An exception must not cross the system's frames that called this procedure; the message
        // then counts as not handled.
        DiagnosticsLog::Write("failed", {{"message", static_cast<unsigned>(message)}});
        return FALSE;
    }
}

INT_PTR CUpdateDlg::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            return OnInitDialog();
        // A second click soon after the first arrives as a double click: it is a press all the same.
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            OnLButtonDown(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return TRUE;
        case WM_LBUTTONUP:
            OnLButtonUp(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return TRUE;
        case WM_PAINT:
            OnPaint();
            return TRUE;
        case WM_ERASEBKGND:
            // Claims the background as erased, which leaves the painting to OnPaint and avoids a
            // flicker. A dialog procedure passes most results through DWLP_MSGRESULT and returns
            // TRUE.
            SetWindowLongPtrW(window_, DWLP_MSGRESULT, 1);
            return TRUE;
        case WM_TIMER:
            OnTimer(wParam);
            return TRUE;
        case WM_CTLCOLORSTATIC:
            // One of the few messages whose result is the procedure's return value itself, not
            // DWLP_MSGRESULT.
            return reinterpret_cast<INT_PTR>(
                OnCtlColorStatic(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)));
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK) EndUpdater();  // Enter ends the dialog; Escape does nothing
            return TRUE;
        case MSG_CLOSE_UPDATER:
            EndUpdater();
            return TRUE;
        case MSG_STATUS:
            OnStatus(reinterpret_cast<std::wstring*>(lParam));
            return TRUE;
        case MSG_PICTURE:
            OnPicture(static_cast<int>(wParam), static_cast<int>(lParam));
            return TRUE;
        case MSG_PROGRESS:
            OnProgress(static_cast<int>(wParam));
            return TRUE;
        case MSG_ANIMATION:
            OnAnimation(wParam != 0);
            return TRUE;
        case MSG_SHOW_NEWS:
            OnShowNews();
            return TRUE;
        default:
            return FALSE;
    }
}

BOOL CUpdateDlg::OnInitDialog() {
    icon_ = LoadIconW(instance_, MAKEINTRESOURCEW(IDI_UPDATE));
    SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
    SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon_));
    SetWindowTextW(window_, L"Avatar Update");
    SendDlgItemMessageW(window_, IDC_PROGRESS, PBM_SETRANGE, 0, MAKELPARAM(0, 100));

    // 50 pixels up from the centred place, the fixed size and the rounded region.
    RECT placed;
    GetWindowRect(window_, &placed);
    // For a window first centred at (960, 540) the corner goes to 960 - 212 = 748 and 540 - 137 -
    // 50 = 353.
    const int centreX = (placed.left + placed.right) / 2;
    const int centreY = (placed.top + placed.bottom) / 2;
    MoveWindow(window_, centreX - DIALOG_WIDTH / 2, centreY - DIALOG_HEIGHT / 2 - 50, DIALOG_WIDTH,
               DIALOG_HEIGHT, FALSE);
    // The system owns the region once it is set, so it is not deleted here.
    SetWindowRgn(window_, CreateRoundRectRgn(0, 0, DIALOG_WIDTH, DIALOG_HEIGHT, CORNER, CORNER), FALSE);

    for (int id : PICTURES) {
        pictures_[id] =
            static_cast<HBITMAP>(LoadImageW(instance_, MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, 0));
    }
    // ShowPicture needs both the attached control and the loaded bitmap, so neither step may move
    // below the calls that follow.
    actionButton_.Attach(GetDlgItem(window_, IDC_ACTION_BUTTON));
    closeButton_.Attach(GetDlgItem(window_, IDC_CLOSE_BUTTON));
    ShowPicture(IDC_CLOSE_BUTTON, IDB_CLOSE);
    ShowPicture(IDC_ACTION_BUTTON, IDB_UPDATE);
    PlaceControls();

    backgroundBitmap_ =
        static_cast<HBITMAP>(LoadImageW(instance_, MAKEINTRESOURCEW(IDB_BACKGROUND), IMAGE_BITMAP, 0, 0, 0));
    background_ =
        backgroundBitmap_ ? CreatePatternBrush(backgroundBitmap_) : CreateSolidBrush(RGB(226, 234, 243));

    // Last, so that the controls, pictures and brush exist before the worker can have anything
    // shown.
    StartCheckThread(window_, state_);
    return TRUE;
}

void CUpdateDlg::PlaceControls() {
    for (const Placement& place : PLACES) {
        MoveWindow(GetDlgItem(window_, place.id), place.x, place.y, place.width, place.height, FALSE);
    }
    // The same numbers as the two button entries in PLACES; a button that moves needs both
    // changed, or clicks will miss its picture.
    actionButton_.SetHitRect(127, 239, 68, 20);
    closeButton_.SetHitRect(245, 239, 45, 20);
}

void CUpdateDlg::OnLButtonDown(POINT point) {
    RECT client;
    GetClientRect(window_, &client);
    // The top 20 rows stand in for a title bar: a caption press sent to the window starts the
    // system's move loop, which expects screen coordinates, hence the conversion.
    if (point.y >= 0 && point.y < DRAG_STRIP_HEIGHT && point.x >= 0 && point.x < client.right) {
        POINT screen = point;
        ClientToScreen(window_, &screen);
        SendMessageW(window_, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(screen.x, screen.y));
        return;
    }
    if (closeButton_.HitTest(point)) {
        ShowPicture(IDC_CLOSE_BUTTON, IDB_CLOSE_PRESSED);
        return;
    }
    if (!actionButton_.HitTest(point)) return;
    switch (state_->updateState.load()) {
        case UPDATE_AVAILABLE:
            // exchange sets the flag and returns the old value in one step, so a second click
            // finds true and starts no second thread.
            if (state_->updateRunning.exchange(true)) return;  // one update at a time
            ShowPressed(IDC_ACTION_BUTTON, IDB_UPDATE_PRESSED, IDB_UPDATE);
            StartUpdateThread(window_, state_);
            return;
        case UPDATE_NOTHING:
            ShowPressed(IDC_ACTION_BUTTON, IDB_NOTHING_PRESSED, IDB_NOTHING);
            if (state_->updateCompleted) {
                const std::wstring editor = state_->programFolder + L"\\Ostrel.exe";
                DiagnosticsLog::Write("start", {{"path", DiagnosticsText(editor)}, {"arguments", "goon"}});
                ShellExecuteW(nullptr, L"open", editor.c_str(), L"goon", nullptr, SW_SHOWNORMAL);
            }
            EndUpdater();
            return;
        default:
            return;  // still checking
    }
}

void CUpdateDlg::OnLButtonUp(POINT point) {
    // The pointer may have left the button since the press, so the pictures are put back before
    // the point is looked at.
    ShowPicture(IDC_CLOSE_BUTTON, IDB_CLOSE);
    const int state = state_->updateState.load();
    if (state == UPDATE_AVAILABLE) ShowPicture(IDC_ACTION_BUTTON, IDB_UPDATE);
    if (state == UPDATE_NOTHING) ShowPicture(IDC_ACTION_BUTTON, IDB_NOTHING);
    // Closing acts on the release, so moving off the button before letting go cancels it.
    if (closeButton_.HitTest(point)) {
        MinimiseEditor();
        EndUpdater();
    }
}

void CUpdateDlg::OnPaint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window_, &paint);
    if (IsIconic(window_)) {
        RECT client;
        GetClientRect(window_, &client);
        DrawIcon(dc, (client.right - GetSystemMetrics(SM_CXICON)) / 2,
                 (client.bottom - GetSystemMetrics(SM_CYICON)) / 2, icon_);
    } else {
        RECT client;
        GetClientRect(window_, &client);
        SetBrushOrgEx(dc, 0, 0, nullptr);
        FillRect(dc, &client, background_);
    }
    EndPaint(window_, &paint);
}

void CUpdateDlg::OnTimer(UINT_PTR id) {
    if (id != ANIMATION_TIMER) return;
    // Stopped here and set anew after the step, so the next full period is counted from the end of
    // the work.
    KillTimer(window_, ANIMATION_TIMER);
    const int position = static_cast<int>(SendDlgItemMessageW(window_, IDC_PROGRESS, PBM_GETPOS, 0, 0));
    const int next = NextAnimationPosition(position);
    OnProgress(next);
    DiagnosticsLog::Write("animation", {{"position", next}});
    SetTimer(window_, ANIMATION_TIMER, ANIMATION_PERIOD_MS, nullptr);
}

HBRUSH CUpdateDlg::OnCtlColorStatic(HDC dc, HWND control) {
    // The statics draw over the dialog's own background: the pattern brush, aligned with it.
    RECT place;
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&place), 2);
    // The status line sits at (0, 187), so its brush origin becomes (0, -187) and its first row
    // shows the background's row 187.
    SetBrushOrgEx(dc, -place.left, -place.top, nullptr);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    return background_;
}

void CUpdateDlg::OnStatus(std::wstring* text) {
    // The string's ownership comes with the message: it is freed here even if SetStatus throws,
    // and a null pointer is ignored.
    const std::unique_ptr<std::wstring> owned(text);
    if (owned) SetStatus(*owned);
}

void CUpdateDlg::SetStatus(const std::wstring& text) {
    // The text is transparent: the status strip is painted anew before and after it changes.
    InvalidateRect(window_, &STATUS_REPAINT, TRUE);
    UpdateWindow(window_);
    SetDlgItemTextW(window_, IDC_STATUS, text.c_str());
    RedrawWindow(window_, &STATUS_REPAINT, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void CUpdateDlg::OnPicture(int control, int bitmap) {
    ShowPicture(control, bitmap);
}

void CUpdateDlg::OnProgress(int position) {
    SendDlgItemMessageW(window_, IDC_PROGRESS, PBM_SETPOS, position, 0);
}

void CUpdateDlg::OnAnimation(bool run) {
    // The timer belongs to the UI thread, which alone may start it for its window.
    if (run) {
        SetTimer(window_, ANIMATION_TIMER, ANIMATION_PERIOD_MS, nullptr);
    } else {
        KillTimer(window_, ANIMATION_TIMER);
    }
}

void CUpdateDlg::OnShowNews() {
    if (CUpdateweb* news = CUpdateweb::FromWindow(GetDlgItem(window_, IDC_NEWS))) {
        news->Navigate(NewsPagePath(state_->programFolder));
    }
}

CBtnStatic* CUpdateDlg::Button(int control) {
    if (control == IDC_ACTION_BUTTON) return &actionButton_;
    if (control == IDC_CLOSE_BUTTON) return &closeButton_;
    return nullptr;
}

void CUpdateDlg::ShowPicture(int control, int bitmap) {
    CBtnStatic* button = Button(control);
    const auto picture = pictures_.find(bitmap);
    // An unknown control or bitmap is ignored, so a stray MSG_PICTURE changes nothing.
    if (!button || picture == pictures_.end()) return;
    button->SetPicture(picture->second);
    DiagnosticsLog::Write("picture", {{"control", control}, {"bitmap", bitmap}});
}

// The UI thread sleeps here and handles no messages, so UpdateWindow has to paint the pressed
// picture before the pause. The control must be one of the two that Button knows.
void CUpdateDlg::ShowPressed(int control, int pressed, int released) {
    ShowPicture(control, pressed);
    UpdateWindow(Button(control)->Window());
    Sleep(PRESSED_MS);
    ShowPicture(control, released);
}

void CUpdateDlg::EndUpdater() {
    KillTimer(window_, ANIMATION_TIMER);
    // EndDialog only marks the dialog as ending; the current handler still finishes before DoModal
    // returns 0.
    EndDialog(window_, 0);
}
