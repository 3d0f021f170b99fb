// The simulator's Win32 side: the API window that answers discover broadcasts and receives the
// programs' commands, the sender of the queued replies, and the control window through which
// the control connections reach the simulated client on its one thread.
#pragma once

#include <string>

#include "framework/platform/Win32.h"
#include "tools/skypesim/SimControl.h"
#include "tools/skypesim/SimWorld.h"

// A control request handed to the window thread.
struct SimControlRequest {
    std::string line;
    std::string answer;
    bool quit = false;
};

constexpr UINT WM_SIM_CONTROL = WM_APP + 1;  // lParam: SimControlRequest*, sent
constexpr UINT WM_SIM_FLUSH = WM_APP + 2;    // send what is queued, posted
constexpr UINT WM_SIM_QUIT = WM_APP + 3;     // end the message loop, posted

class SimApp final : public SimHost {
public:
    SimApp();
    bool Create(unsigned lifetimeSeconds);
    int Run();
    HWND ControlWindow() const { return controlWindow_; }
    SimWorld& World() { return world_; }

    void Die() override;
    bool ComeBack() override;
    void Quit() override { quitRequested_ = true; }
    void HangNextCommand(unsigned ms) override { hangMs_ = ms; }
    bool IsAlive() const override { return apiWindow_ != nullptr; }

private:
    static LRESULT CALLBACK StaticWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT ApiWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT ControlWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    bool CreateApiWindow();
    void AnnounceAvailable();
    LRESULT OnDiscover(HWND client);
    LRESULT OnCopyData(HWND client, const COPYDATASTRUCT* data);
    void OnControl(SimControlRequest& request);
    void Flush();
    void DropGoneSessions();
    void PostFlush() { PostMessageW(controlWindow_, WM_SIM_FLUSH, 0, 0); }

    SimWorld world_;
    SimControl control_;
    HWND controlWindow_ = nullptr;
    HWND foreignWindow_ = nullptr;
    HWND apiWindow_ = nullptr;
    UINT attachMessage_ = 0;
    UINT discoverMessage_ = 0;
    unsigned hangMs_ = 0;
    bool flushing_ = false;
    bool quitRequested_ = false;
};
