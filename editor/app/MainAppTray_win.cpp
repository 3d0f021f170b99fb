// The tray icon, its menu in the current language, hiding to the tray and showing again.
#include "editor/app/MainApp.h"

#include "editor/options/Options.h"
#include "framework/io/DiagnosticsLog.h"

#include <shellapi.h>

namespace {

// Moves the editor between its window and a tray icon: hiding adds the icon, showing removes it.
// Mouse messages on the icon come back as MSG_TRAY_NOTIFY and menu choices as WM_COMMAND, which
// WindowProc passes to OnTrayNotify and OnTrayCommand. The shell knows the icon by its window and
// TRAY_ICON_ID, so adding and deleting both build their data in TrayIconData.
constexpr int SHOW_BITMAP = 105;
constexpr int QUIT_BITMAP = 104;

NOTIFYICONDATAA TrayIconData(HWND window, HINSTANCE instance) {
    NOTIFYICONDATAA data{};
    // The size tells the shell which layout it gets; the first version's tip holds 64 characters,
    // the same limit as in the copy below.
    data.cbSize = NOTIFYICONDATAA_V1_SIZE;
    data.hWnd = window;
    data.uID = TRAY_ICON_ID;
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = MSG_TRAY_NOTIFY;
    data.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(APPLICATION_ICON_RESOURCE));
    lstrcpynA(data.szTip, "Ostrel", 64);
    return data;
}

}  // namespace

void MainApp::AddTrayIcon() {
    NOTIFYICONDATAA data = TrayIconData(window, instance);
    Shell_NotifyIconA(NIM_ADD, &data);
    DiagnosticsLog::Write("tray", {{"icon", 1}});
}

void MainApp::RemoveTrayIcon() {
    if (!window) return;
    NOTIFYICONDATAA data = TrayIconData(window, instance);
    // OnLoopEnded calls this too, often with no icon present; the deletion then fails and nothing
    // is logged.
    if (Shell_NotifyIconA(NIM_DELETE, &data)) DiagnosticsLog::Write("tray", {{"icon", 0}});
}

void MainApp::HideToTray() {
    active = false;
    ShowWindow(window, SW_HIDE);
    AddTrayIcon();
}

// Also what a second start asks for: a minimised window is restored, and the window (or the
// pop-up it last had) takes the foreground.
void MainApp::ShowFromTray() {
    active = true;
    ShowWindow(window, IsIconic(window) ? SW_RESTORE : SW_SHOW);
    SetForegroundWindow(window);
    SetForegroundWindow(GetLastActivePopup(window));
    RemoveTrayIcon();
}

void MainApp::OnTrayNotify(WPARAM iconId, LPARAM mouseMessage) {
    if (iconId != TRAY_ICON_ID) return;
    if (mouseMessage == WM_LBUTTONDBLCLK) {
        ShowFromTray();
    } else if (mouseMessage == WM_RBUTTONDOWN) {
        ShowTrayMenu();
    }
}

void MainApp::OnTrayCommand(UINT command) {
    if (command == COMMAND_SHOW) {
        ShowFromTray();
    } else if (command == COMMAND_QUIT) {
        // The window returns before the question is asked, and it stays visible if the user
        // cancels.
        ShowFromTray();
        AskToQuit();
    }
}

// The pop-up of the current language, with its two pictures; the chosen command comes back
// as WM_COMMAND while the menu is tracked.
void MainApp::ShowTrayMenu() {
    SetForegroundWindow(window);
    HMENU menu = LoadMenuA(instance, MAKEINTRESOURCEA(TRAY_MENU_RESOURCE));
    if (!menu) return;
    HMENU popup = GetSubMenu(menu, g_options.language);
    HBITMAP showPicture = LoadBitmapA(instance, MAKEINTRESOURCEA(SHOW_BITMAP));
    HBITMAP quitPicture = LoadBitmapA(instance, MAKEINTRESOURCEA(QUIT_BITMAP));
    if (popup) {
        SetMenuItemBitmaps(popup, COMMAND_SHOW, MF_BYCOMMAND, showPicture, showPicture);
        SetMenuItemBitmaps(popup, COMMAND_QUIT, MF_BYCOMMAND, quitPicture, quitPicture);
        POINT cursor{};
        GetCursorPos(&cursor);
        DiagnosticsLog::Write("menu", {{"language", g_options.language}});
        TrackPopupMenu(popup, 0, cursor.x, cursor.y, 0, window, nullptr);
        // A menu of a tray icon needs a message of its own window right after it, or on Windows
        // the next one may close as soon as it opens (or not close on a click outside it).
        PostMessageA(window, WM_NULL, 0, 0);
    }
    if (showPicture) DeleteObject(showPicture);
    if (quitPicture) DeleteObject(quitPicture);
    DestroyMenu(menu);
}
