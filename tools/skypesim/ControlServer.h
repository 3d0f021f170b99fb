// The control connections: a TCP listener on 127.0.0.1 whose request lines are handed, one at
// a time, to the simulator's window thread.
#pragma once

#include "framework/platform/Winsock.h"

class ControlServer {
public:
    // Listens on 127.0.0.1:port (0: a free port); the port it got, or 0.
    int Listen(int port);
    // Accepts connections on a thread of its own; each request goes to controlWindow.
    bool Start(HWND controlWindow);

private:
    static DWORD WINAPI AcceptThread(void* argument);
    static DWORD WINAPI ClientThread(void* argument);

    SOCKET listener_ = INVALID_SOCKET;
    HWND controlWindow_ = nullptr;
};
