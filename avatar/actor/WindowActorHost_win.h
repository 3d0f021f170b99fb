// WindowActorHost: an ActorHost whose finish message goes to a window, synchronously with
// SendMessageW (wParam = the action's key, lParam = 0). The editor's MainApp derives from it.
#pragma once

#include "avatar/actor/ActorHost.h"
#include "framework/platform/Win32.h"

class WindowActorHost : public ActorHost {
public:
    // The window that receives MSG_ACTION_DONE.
    virtual HWND MainWindow() = 0;

    void SendActionDone(uint16_t key) override {
        if (HWND window = MainWindow()) SendMessageW(window, MSG_ACTION_DONE, key, 0);
    }
};
