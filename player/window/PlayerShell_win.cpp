// The player's places in the system.
#include "player/window/PlayerShell_win.h"

#include <shellapi.h>

#include <cstdio>

#include "framework/io/DiagnosticsLog.h"
#include "framework/io/RegistrySettings.h"
#include "player/app/PlayerConstants.h"

namespace {

// Opens a key under HKEY_CLASSES_ROOT, creating it when it is missing.
HKEY OpenOrCreateClassKey(const wchar_t* name) {
    // Deals with the Windows shell and registry: writes the address scheme's keys, adds and
    // removes the tray icon, finds the editor and starts the browser. Adding and removing go
    // through the same TrayIcon and TrayIconData, so both name the icon by the same window and id,
    // the pair by which the shell knows it. A key that cannot be opened or created comes back as
    // null, and its values are then skipped.
    HKEY key = nullptr;
    if (RegOpenKeyW(HKEY_CLASSES_ROOT, name, &key) != ERROR_SUCCESS &&
        RegCreateKeyW(HKEY_CLASSES_ROOT, name, &key) != ERROR_SUCCESS)
        return nullptr;
    // The caller owns the key and must close it with RegCloseKey.
    return key;
}

void SetText(HKEY key, const wchar_t* name, const std::wstring& text, bool withTerminator) {
    // The registry counts bytes, not characters: "ab" with its terminator is (2 + 1) * 2 = 6.
    const DWORD bytes = static_cast<DWORD>((text.size() + (withTerminator ? 1 : 0)) * sizeof(wchar_t));
    RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()), bytes);
}

NOTIFYICONDATAW TrayIconData(HWND window, HINSTANCE instance) {
    NOTIFYICONDATAW data = {};
    data.cbSize = NOTIFYICONDATAW_V1_SIZE;  // the original 152-byte layout with a 64-character tip
    data.hWnd = window;
    data.uID = TRAY_ICON_ID;
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = MSG_TRAY_NOTIFY;
    data.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(TRAY_ICON_ID));
    wcscpy(data.szTip, L"Lunket");
    return data;
}

bool TrayIcon(DWORD operation, HWND window, HINSTANCE instance) {
    NOTIFYICONDATAW data = TrayIconData(window, instance);
    const bool done = Shell_NotifyIconW(operation, &data) != FALSE;
    DiagnosticsLog::Write("tray", {{"op", operation == NIM_ADD ? "add" : "delete"}, {"ok", done ? 1 : 0}});
    return done;
}

}  // namespace

std::wstring UrlProtocolCommand(const std::wstring& folder) {
    // The quotes keep a folder with blanks in one piece; the shell puts the opened address in
    // place of %1.
    return L"\"" + folder + L"\\Lunket.exe\" \"%1\"";
}

void RegisterUrlProtocol(const std::wstring& folder) {
    if (HKEY key = OpenOrCreateClassKey(L"Pimlo")) {
        SetText(key, nullptr, L"URL: Pimlo Protocol", true);
        // Windows takes the class for an address scheme because this value exists; it needs no
        // data.
        RegSetValueExW(key, L"URL Protocol", 0, REG_SZ, nullptr, 0);
        RegCloseKey(key);
    }
    // Creating the deepest key also creates the missing ones above it, so shell and open need no
    // step of their own.
    if (HKEY key = OpenOrCreateClassKey(L"Pimlo\\shell\\open\\command")) {
        SetText(key, nullptr, UrlProtocolCommand(folder), true);
        RegCloseKey(key);
    }
}

bool AddTrayIcon(HWND window, HINSTANCE instance) {
    return TrayIcon(NIM_ADD, window, instance);
}
bool RemoveTrayIcon(HWND window, HINSTANCE instance) {
    return TrayIcon(NIM_DELETE, window, instance);
}

bool FindEditorPath(std::string& path) {
    const RegistrySettings settings(HKEY_LOCAL_MACHINE, "Software\\Tessu\\Pimlo\\");
    // The path is set whether or not the file opens, so callers must go by the result.
    path = settings.ReadString("InstallPath", std::string()) + "\\Ostrel.exe";
    if (FILE* file = std::fopen(path.c_str(), "r")) {
        std::fclose(file);
        return true;
    }
    return false;
}

void StartBrowser(const std::wstring& parameters, int show) {
    ShellExecuteW(nullptr, nullptr, L"iexplore", parameters.c_str(), nullptr, show);
}
