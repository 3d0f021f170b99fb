// Test helper: a TCP socket bound to 127.0.0.1 and a free port, for test servers and for a port
// that refuses connections (bound, never listening, so no other program can take it meanwhile).
#pragma once

#include "framework/platform/Winsock.h"

// Winsock must have been started. The port is returned in port.
inline SOCKET BindLoopbackSocket(int& port) {
    SOCKET bound = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = inet_addr("127.0.0.1");
    bind(bound, reinterpret_cast<sockaddr*>(&address), sizeof address);
    int size = sizeof address;
    getsockname(bound, reinterpret_cast<sockaddr*>(&address), &size);
    port = ntohs(address.sin_port);
    return bound;
}
