// One HTTP exchange on a short-lived worker thread that the caller waits for with a time-out.
// The worker owns its socket: it alone creates and closes it, under a lock that a cancelling
// caller takes to shut the socket down, so a cancel never touches a handle that was closed
// and reused. A worker that cannot be stopped in time (a name lookup does not end early) is
// left to finish on its own; it keeps its state alive and its late result is thrown away.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/platform/Winsock.h"

// The socket calls of the worker; tests substitute recording ones.
struct SocketCalls {
    SOCKET(WSAAPI* open)(int family, int type, int protocol);
    int(WSAAPI* close)(SOCKET socket);
    int(WSAAPI* shutdown)(SOCKET socket, int how);
};
const SocketCalls& WinsockCalls();

struct HttpExchangeRequest {
    std::string host;   // dotted IPv4 address or a name (resolved to its first address)
    int32_t port = 80;  // 1..65535
    std::string bytes;  // the whole request
    bool wantReply = false;
    size_t maxReplyBytes = 0;  // cap of the reply, header block included
    uint32_t timeoutMs = 1000;
    // An event that, once set, ends the exchange at once, as its time-out would; none when null.
    HANDLE stop = nullptr;
};

struct HttpExchangeResult {
    bool finished = false;  // sent, and the reply (when wanted) read whole with status 200
    std::string body;       // the reply's decoded body
    std::string failure;    // why not, for the log
};

// Starts the socket layer (version 1.1) for the exchange, runs it on a worker thread and waits
// for it at most timeoutMs, or until its stop event is set; then the exchange is cancelled and
// reported unfinished.
HttpExchangeResult RunHttpExchange(const HttpExchangeRequest& request, const SocketCalls& calls);

// How long a cancelled exchange's worker is waited for before it is left to end by itself.
constexpr uint32_t HTTP_CANCEL_WAIT_MS = 500;
