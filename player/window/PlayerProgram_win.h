// PlayerProgram: the player Lunket - its single instance, its main window and the window's
// procedure, the start-up in guarded groups, the message loop and the shutdown. The rules of
// the window live in PlayerCore; this is the Win32 glue around it (PlayerStart_win.cpp: the
// entry and start-up; PlayerWindow_win.cpp: the window procedure).
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/platform/Win32.h"
#include "player/app/PlayerCommands.h"
#include "player/app/PlayerCore.h"
#include "player/app/PlayerLinkWork.h"
#include "player/app/PlayerState.h"
#include "player/feed/AdvertiserFeed.h"
#include "player/link/PlayerSkypeLink.h"
#include "player/net/HttpPostRequest.h"
#include "player/net/ReportQueue.h"
#include "player/outfit/OutfitLookup.h"
#include "player/scene/PlayerScene.h"
#include "player/window/LayeredOutput_win.h"
#include "player/window/PlayerSettings_win.h"

// The environment variable that, when set, names a file that receives every frame the window
// hands to the system (FRAME_BYTES, as handed over), for tests that compare the screen.
constexpr const char* FRAME_FILE_VARIABLE = "LUNKET_FRAME_FILE";

class PlayerProgram : public PlayerLinkWindow, public PlayerWindowControl {
public:
    explicit PlayerProgram(HINSTANCE instance);
    ~PlayerProgram() override;
    PlayerProgram(const PlayerProgram&) = delete;
    PlayerProgram& operator=(const PlayerProgram&) = delete;

    // The entry point's work; the exit code (0 on every path).
    int Run(const char* commandLine, int show);

    // PlayerLinkWindow, called on the link's thread.
    void UserHandleKnown() override;
    void UiLanguageKnown() override;
    bool LinkEventsWaiting() override;
    void ChatMessage(const SkypeMessage& message) override;

    // PlayerWindowControl, for the menu's commands (PlayerWindow_win.cpp).
    void SetTopmost(bool topmost) override;
    void SetVisible(bool visible) override;
    void Quit() override;
    void StartEditor() override;

private:
    // Start-up (PlayerStart_win.cpp).
    bool CreateMainWindow(int show);
    bool PlayerInit();
    bool ReadProgramFolders();
    void MessageLoop();
    void Shutdown();
    void ShowBox(const char* text, const char* caption);

    // The window (PlayerWindow_win.cpp).
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void OnTimer(WPARAM id);
    void OnRenderError();
    void OnHotKey(WPARAM id);
    void OnTrayNotify(WPARAM id, LPARAM mouse);
    void OnChatMessage(LPARAM record);
    void OnShowWindow(bool shown);
    void TakeWaitingWork();
    void OnCommand(WPARAM id);
    void ShowMenu();
    void OutputFrame();
    void WriteFrameFile();
    // Runs a handler's work; a failure ends that work only, with a diagnostics line.
    template <typename Work>
    void Quietly(const char* what, Work&& work);

    HINSTANCE instance;
    HWND window = nullptr;
    UINT updateMsg = 0;
    UINT versionUpdateMsg = 0;
    bool timersRunning = false;
    bool trayIconAdded = false;
    std::atomic<bool> closing{false};
    std::string folder8;        // the program folder, 8-bit
    std::u16string folderWide;  // the program folder
    std::string frameFile;      // FRAME_FILE_VARIABLE's value

    PlayerSettings settings;
    PlayerState state;
    PlayerScene scene;
    HttpPostRequest lookupClient;
    OutfitLookup lookup;
    HttpPostRequest reportClient;
    ReportQueue reports;
    AdvertiserFeed feed;
    LayeredOutput output;
    std::unique_ptr<PlayerCore> core;
    std::unique_ptr<PlayerCommands> commands;
    std::unique_ptr<PlayerLinkWork> linkWork;
    PlayerSkypeLink link;  // last: its thread ends first, in its destructor at the latest
};
