// MainApp: the editor's application object and the avatar's host. It holds the editor's
// process-wide state (string table, the bubble service and fonts, service endpoint, program
// folder, the quit question), builds everything in its create step, takes the window
// messages that belong to the application as a whole (the version reply and the update
// hand-over, the edit request of a second start, the tray and its menu, the answer to the
// exit question), and releases everything at exit.
#pragma once

#include <cstdint>
#include <string>

#include "avatar/actor/ActorTextFont_win.h"
#include "avatar/actor/BubbleRenderer.h"
#include "avatar/actor/WindowActorHost_win.h"
#include "editor/app/PendingRequests.h"
#include "editor/shell/EditorEndpoints.h"
#include "editor/shell/EditorMessages.h"
#include "editor/shell/EditorShell.h"
#include "framework/strings/StringTable.h"
#include "framework/ui/Application.h"

constexpr int32_t EDITOR_WIDTH = 654;
constexpr int32_t EDITOR_HEIGHT = 537;
constexpr int EDITOR_CORNER = 11;

constexpr UINT TRAY_ICON_ID = 101;
constexpr UINT TRAY_MENU_RESOURCE = 103;
// The owner value the exit question answers with, so that no other dialog's answer ends the
// editor and no panel takes the exit question's answer for its own.
constexpr int32_t EXIT_QUESTION_VALUE = 0x45584954;  // "EXIT"

class MainApp : public Application, public WindowActorHost, public EditorShell {
public:
    MainApp();
    ~MainApp() override;

    LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    void Render() override;
    void OnCreate() override;
    void OnExit() override;
    void OnLoopEnded() override;

    // ActorHost (MainWindow also serves the shell).
    HWND MainWindow() override { return window; }
    BubbleRenderer* Bubbles() override { return &bubbles; }
    ActorFont* BubbleFont() override { return &actorFont; }

    // EditorShell.
    StringTable& Strings() override { return strings; }
    const std::string& ProgramDir() const override { return programDir; }
    const std::wstring& ProgramDirW() const override { return programDirW; }
    const EditorEndpoints& Endpoints() const override { return endpoints; }
    std::wstring& PhotoPath() override { return photoPath; }
    bool ConnectService() override;
    bool KeepWhileServiceBusy(const NetMessage& request) override;
    void AskToQuit() override;
    void HideToTray() override;
    void ReloadFonts() override;
    void RequestVersionInfo() override;
    void RequestAvatarEdit(int64_t avatarId) override;
    void AskNewAvatar() override;

    void AddTrayIcon();
    void RemoveTrayIcon();

    StringTable strings;
    BubbleRenderer bubbles;  // the bubble sprites and the name-tag fonts of 11, 12 and 13
    std::string serviceHost;
    int32_t servicePort = 0;
    std::string programDir;
    std::wstring programDirW;
    ActorTextFont actorFont;
    std::wstring photoPath;
    int32_t quitPending = 0;
    EditorEndpoints endpoints;
    // Set when the updater was started: the loop then ends the editor.
    bool handedOver = false;
    bool firstFrameDrawn = false;
    // Set once the frame loop has ended: a reply still delivered while the client closes is
    // not handled any more.
    bool loopEnded = false;
    // Requests asked for while another one waited for its reply.
    PendingRequests pendingRequests;

private:
    // The create step in three parts.
    void LoadProgramData();
    void OpenFonts();
    void BuildFirstAvatar();
    // Window messages.
    LRESULT OnVersionReply(WPARAM length, LPARAM bytes);
    LRESULT HandOverToUpdater(const struct VersionHandover& plan);
    void OnTrayNotify(WPARAM iconId, LPARAM mouseMessage);
    void OnTrayCommand(UINT command);
    bool IsExitAnswer(WPARAM owner, LPARAM value) const;
    void ShowFromTray();
    void ShowTrayMenu();
    // Service requests. One asked for while another waits for its reply is kept and sent when
    // that one has been answered or has failed.
    bool KeptForLater(const PendingRequest& request);
    void SendPendingRequest();
    // Answers the kept requests that cannot be sent: the one message 455, or, with a publish
    // among them, that publish's failure (its flow says 455 and leaves its busy state).
    void EndUnsent(const PendingRequest& first);
    // A new connection and the request on it; false when the service cannot be asked.
    bool SendNow(const NetMessage& request);
    // The same; false with message 455 shown.
    bool SendRequest(const NetMessage& request);
    // A reply (or failure) of the service, handled while the editor still runs; then the next
    // kept request.
    LRESULT OnServiceReply(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
};

extern MainApp g_mainApp;

// The folder of the running program, without its last backslash, as an 8-bit and a wide path.
std::string ProgramFolder();
std::wstring ProgramFolderW();
// The editor's string table in a program folder.
std::string StringTablePath(const std::string& folder);
