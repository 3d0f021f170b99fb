// One HTTP exchange on a worker thread: resolve, connect, send, read the reply, all on a
// non-blocking socket that the worker watches in short slices for its deadline and a cancel.
#include <atomic>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>

#include "player/net/HttpExchange.h"
#include "player/net/HttpReply.h"

namespace {

// Carries out one HTTP request on a worker thread while the calling thread waits for an event with
// a time-out. RunHttpExchange starts Winsock, fills a shared Exchange and starts ExchangeThread,
// which runs Perform: resolve, open, connect, send and, when wanted, read. Waiting on the socket
// goes through WaitFor, which looks at the cancel flag and the deadline. Caller and worker each
// hold a reference to the Exchange, so the worker may outlive the call; the caller reads the
// result only after done is set.
constexpr DWORD WAIT_SLICE_MS = 20;

SOCKET WSAAPI OpenSocket(int family, int type, int protocol) {
    return socket(family, type, protocol);
}
int WSAAPI CloseSocket(SOCKET s) {
    return closesocket(s);
}
int WSAAPI ShutdownSocket(SOCKET s, int how) {
    return shutdown(s, how);
}

// Everything one exchange's worker and its caller share; freed by whichever lets go last.
struct Exchange {
    HttpExchangeRequest request;
    // Not owned. The table must outlive the worker, which can run on after RunHttpExchange has
    // returned; the static one of WinsockCalls does.
    const SocketCalls* calls = nullptr;
    HANDLE done = nullptr;  // manual-reset; set by the worker when its result is written
    bool winsockStarted = false;
    DWORD deadline = 0;

    std::mutex socketLock;  // guards socket, and the decision to create one after a cancel
    SOCKET socket = INVALID_SOCKET;
    std::atomic<bool> cancelled{false};

    HttpExchangeResult result;  // written by the worker before it sets done

    ~Exchange() {
        if (done) CloseHandle(done);
        if (winsockStarted) WSACleanup();
    }
    bool TimeLeft(DWORD& left) const {
        const DWORD now = GetTickCount();
        // The signed difference survives the wrap of the tick counter: deadline 0x00000010 and now
        // 0xFFFFFFF0 leave 0x20, that is 32 ms.
        if (static_cast<LONG>(deadline - now) <= 0) return false;
        left = deadline - now;
        return true;
    }
};

bool Resolve(const std::string& host, in_addr& address) {
    const unsigned long dotted = inet_addr(host.c_str());
    if (dotted != INADDR_NONE) {
        address.s_addr = dotted;
        return true;
    }
    // This call blocks and looks at neither the cancel flag nor the deadline. The entry it returns
    // is Winsock's own memory, so the address is copied out and nothing is freed.
    const hostent* entry = gethostbyname(host.c_str());
    if (entry == nullptr || entry->h_addrtype != AF_INET || entry->h_length != sizeof address ||
        entry->h_addr_list == nullptr || entry->h_addr_list[0] == nullptr) {
        return false;
    }
    std::memcpy(&address, entry->h_addr_list[0], sizeof address);
    return true;
}

// Waits until the socket can be written (or read), in slices; false on cancel, deadline or error.
bool WaitFor(Exchange& exchange, SOCKET s, bool forWriting) {
    for (;;) {
        DWORD left = 0;
        if (exchange.cancelled.load() || !exchange.TimeLeft(left)) return false;
        // Short slices bound how long a cancel can go unnoticed, even if the socket itself never
        // wakes.
        const DWORD slice = left < WAIT_SLICE_MS ? left : WAIT_SLICE_MS;
        fd_set ready;
        fd_set failed;
        FD_ZERO(&ready);
        FD_ZERO(&failed);
        FD_SET(s, &ready);
        // Winsock reports a failed non-blocking connect in this set and not in the write set, so
        // without it a refused connection would wait until the deadline.
        FD_SET(s, &failed);
        timeval wait{0, static_cast<long>(slice * 1000)};
        // Winsock ignores the first argument. A result of 0 means that the slice ran out, and the
        // loop checks the cancel flag and the deadline again.
        const int got =
            select(0, forWriting ? nullptr : &ready, forWriting ? &ready : nullptr, &failed, &wait);
        if (got == SOCKET_ERROR) return false;
        if (FD_ISSET(s, &failed)) return false;
        if (got > 0) return true;
    }
}

bool Connect(Exchange& exchange, SOCKET s, const in_addr& address) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<u_short>(exchange.request.port));
    to.sin_addr = address;
    if (connect(s, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0) return true;
    // On a non-blocking socket this error only says that the connect is still under way.
    if (WSAGetLastError() != WSAEWOULDBLOCK) return false;
    if (!WaitFor(exchange, s, true)) return false;
    // A socket that became ready is not yet proof of a connection; SO_ERROR holds the outcome of
    // the connect.
    int error = 0;
    int size = sizeof error;
    return getsockopt(s, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &size) == 0 && error == 0;
}

bool SendAll(Exchange& exchange, SOCKET s) {
    const std::string& bytes = exchange.request.bytes;
    size_t sent = 0;
    while (sent < bytes.size()) {
        // send may take only part of the bytes: if it takes 4096 of 5000, the next round starts at
        // offset 4096 with 904 left.
        const int n = send(s, bytes.data() + sent, static_cast<int>(bytes.size() - sent), 0);
        if (n > 0) {
            sent += static_cast<size_t>(n);
        } else if (n == SOCKET_ERROR && WSAGetLastError() == WSAEWOULDBLOCK) {
            if (!WaitFor(exchange, s, true)) return false;
        } else {
            return false;
        }
    }
    return true;
}

bool ReadReply(Exchange& exchange, SOCKET s) {
    HttpReplyReader reader(exchange.request.maxReplyBytes);
    char buffer[4096];
    while (reader.GetState() == HttpReplyReader::READING) {
        if (!WaitFor(exchange, s, false)) {
            exchange.result.failure = "no whole reply in time";
            return false;
        }
        const int n = recv(s, buffer, sizeof buffer, 0);
        if (n > 0) {
            reader.Add(std::string_view(buffer, static_cast<size_t>(n)));
        } else if (n == 0) {
            // The peer has closed its side. The reader decides whether what came so far is a whole
            // reply, and its state ends the loop or not.
            reader.End();
        } else if (WSAGetLastError() != WSAEWOULDBLOCK) {
            exchange.result.failure = "the connection failed while reading the reply";
            return false;
        }
    }
    if (reader.GetState() != HttpReplyReader::DONE) {
        exchange.result.failure = reader.Failure();
        return false;
    }
    exchange.result.body = reader.Body();
    return true;
}

// The exchange on its own socket; the socket is closed here and nowhere else.
bool Perform(Exchange& exchange) {
    in_addr address{};
    if (!Resolve(exchange.request.host, address)) {
        exchange.result.failure = "the host " + exchange.request.host + " is not known";
        return false;
    }
    SOCKET s = INVALID_SOCKET;
    {
        std::lock_guard<std::mutex> hold(exchange.socketLock);
        // Tested under the lock that Cancel takes. Either the cancel came first and no socket is
        // opened, or it comes later and finds the socket stored below.
        if (exchange.cancelled.load()) return false;
        s = exchange.calls->open(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        if (s == INVALID_SOCKET) {
            exchange.result.failure = "no socket";
            return false;
        }
        exchange.socket = s;
    }
    u_long nonBlocking = 1;
    // From here on a failed step clears ok instead of returning, so that the closing block below
    // is still reached.
    bool ok = ioctlsocket(s, FIONBIO, &nonBlocking) == 0;
    if (ok && !Connect(exchange, s, address)) {
        exchange.result.failure = "cannot connect to " + exchange.request.host;
        ok = false;
    }
    if (ok && !SendAll(exchange, s)) {
        exchange.result.failure = "the request could not be sent";
        ok = false;
    }
    if (ok && exchange.request.wantReply) ok = ReadReply(exchange, s);
    {
        // Closing and clearing the field happen under one lock, so Cancel sees either an open
        // socket or INVALID_SOCKET.
        std::lock_guard<std::mutex> hold(exchange.socketLock);
        exchange.calls->shutdown(s, SD_BOTH);
        exchange.calls->close(s);
        exchange.socket = INVALID_SOCKET;
    }
    return ok;
}

DWORD WINAPI ExchangeThread(void* start) {
    // Takes over the reference that RunHttpExchange allocated for the thread and drops it when the
    // function returns.
    std::unique_ptr<std::shared_ptr<Exchange>> owner(static_cast<std::shared_ptr<Exchange>*>(start));
    Exchange& exchange = **owner;
    // An exception that left the thread function would end the process, and done would never be
    // set.
    try {
        exchange.result.finished = Perform(exchange);
    } catch (...) {
        exchange.result.finished = false;
        exchange.result.failure = "the exchange failed";
    }
    // The caller may read the result from this moment, so nothing may write to it afterwards.
    SetEvent(exchange.done);
    return exchange.result.finished ? 1 : 0;
}

void Cancel(Exchange& exchange) {
    std::lock_guard<std::mutex> hold(exchange.socketLock);
    // Set even when there is no socket yet: a worker still resolving its host finds the flag
    // before it opens one.
    exchange.cancelled = true;
    // Wakes a pending connect, send or receive on the worker's socket; only the worker closes it.
    if (exchange.socket != INVALID_SOCKET) exchange.calls->shutdown(exchange.socket, SD_BOTH);
}

}  // namespace

const SocketCalls& WinsockCalls() {
    static const SocketCalls calls{&OpenSocket, &CloseSocket, &ShutdownSocket};
    return calls;
}

HttpExchangeResult RunHttpExchange(const HttpExchangeRequest& request, const SocketCalls& calls) {
    HttpExchangeResult failed;
    WSADATA data;
    if (WSAStartup(MAKEWORD(1, 1), &data) != 0) {
        failed.failure = "the socket layer did not start";
        return failed;
    }
    auto exchange = std::make_shared<Exchange>();
    exchange->winsockStarted = true;  // released with the exchange, by whichever side ends last
    exchange->request = request;
    exchange->calls = &calls;
    // The caller cancels at the time-out; the worker's own deadline is only a backstop.
    exchange->deadline = GetTickCount() + request.timeoutMs + HTTP_CANCEL_WAIT_MS;
    exchange->done = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (exchange->done == nullptr) {
        failed.failure = "no event for the exchange";
        return failed;
    }
    auto* start = new std::shared_ptr<Exchange>(exchange);
    HANDLE thread = CreateThread(nullptr, 0, &ExchangeThread, start, 0, nullptr);
    if (thread == nullptr) {
        delete start;
        failed.failure = "no worker thread for the exchange";
        return failed;
    }
    const HANDLE ends[2] = {exchange->done, request.stop};
    const DWORD ended = WaitForMultipleObjects(request.stop ? 2 : 1, ends, FALSE, request.timeoutMs);
    if (ended != WAIT_OBJECT_0) {
        Cancel(*exchange);
        if (WaitForSingleObject(thread, HTTP_CANCEL_WAIT_MS) != WAIT_OBJECT_0) {
            OutputDebugStringA(
                "http: a cancelled exchange is still resolving its host; it ends on its own\n");
        }
        CloseHandle(thread);
        failed.failure = ended == WAIT_OBJECT_0 + 1
                             ? std::string("stopped")
                             : "no answer within " + std::to_string(request.timeoutMs) + " ms";
        return failed;
    }
    WaitForSingleObject(thread, HTTP_CANCEL_WAIT_MS);
    CloseHandle(thread);
    return exchange->result;
}
