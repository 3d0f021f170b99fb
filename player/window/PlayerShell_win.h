// The player's places in the system: the "Pimlo" address scheme, the tray icon, the editor's
// program file and the browser.
#pragma once

#include <string>

#include "framework/platform/Win32.h"

// Registers the "Pimlo" scheme to start "<folder>\Lunket.exe" "%1" (folder: the program
// folder, no trailing backslash). Results are not checked.
void RegisterUrlProtocol(const std::wstring& folder);
// The registered command text.
std::wstring UrlProtocolCommand(const std::wstring& folder);

// The tray icon of the window (icon resource 105, tip "Lunket", callback MSG_TRAY_NOTIFY);
// the shell's result.
bool AddTrayIcon(HWND window, HINSTANCE instance);
bool RemoveTrayIcon(HWND window, HINSTANCE instance);

// The editor's program: the folder HKEY_LOCAL_MACHINE "Software\Tessu\Pimlo\" "InstallPath"
// names, followed by "\Ostrel.exe"; true when that file can be opened for reading.
bool FindEditorPath(std::string& path);

// Starts the browser ("iexplore") with the parameters and show command; the result is not used.
void StartBrowser(const std::wstring& parameters, int show);
