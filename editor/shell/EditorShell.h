// EditorShell: what the editor's panels and dialogs ask of the application (MainApp) - its
// window, texts, folders and endpoints, and the few application-wide actions - so that they
// need not know the application object itself.
#pragma once

#include <cstdint>
#include <string>

#include "editor/shell/EditorEndpoints.h"
#include "framework/platform/Win32.h"
#include "framework/strings/StringTable.h"

// How the version reply was asked for: at start-up (1) or from the About panel (2, which
// shows a message also when there is no newer version).
constexpr uint8_t VERSION_CHECK_AT_START = 1;
constexpr uint8_t VERSION_CHECK_BY_USER = 2;
extern uint8_t versionCheckMode;

class NetMessage;

class EditorShell {
public:
    virtual ~EditorShell() = default;

    virtual HWND MainWindow() = 0;
    virtual StringTable& Strings() = 0;
    virtual const std::string& ProgramDir() const = 0;    // without a trailing backslash
    virtual const std::wstring& ProgramDirW() const = 0;  // the same, wide
    virtual const EditorEndpoints& Endpoints() const = 0;
    // The full path of the last snapshot (empty until one was written), for the Skype picture.
    virtual std::wstring& PhotoPath() = 0;
    // A new connection of the service client to the editor's service (of the command line, or
    // of the settings); false when it cannot be made.
    virtual bool ConnectService() = 0;
    // A built request asked for while another one waits for its reply (the service takes one
    // at a time) is kept and sent once that one has ended: true when it was kept. Its reply
    // reaches the main window as any reply does; when it cannot be sent then, the one message
    // 455 answers it, and a kept publish gets its reply message without a packet.
    virtual bool KeepWhileServiceBusy(const NetMessage& request) = 0;

    // The exit question; OK on it ends the editor.
    virtual void AskToQuit() = 0;
    // Hides the window and shows the tray icon.
    virtual void HideToTray() = 0;
    // After a language change: the fonts of the new language, the panels' texts again.
    virtual void ReloadFonts() = 0;
    virtual void RequestVersionInfo() = 0;
    virtual void RequestAvatarEdit(int64_t avatarId) = 0;
    // The editor panel's question whether to start a new avatar.
    virtual void AskNewAvatar() = 0;
};

// The application's shell, set once by the application before its first panel.
EditorShell& Shell();
void SetShell(EditorShell* shell);

// A text of the string table in the current language, as the toolkit takes it.
std::wstring UiText(uint32_t id);
