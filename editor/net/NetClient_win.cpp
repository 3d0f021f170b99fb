// The Winsock side of the service connection: connect, send, and the receiver and dispatcher
// threads. The connection's shared state is owned jointly by the client and both threads;
// its socket is closed by the last of them to let go, so no thread ever acts on a socket
// handle that a newer connection may have been given.
#include "editor/net/NetClient.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <exception>
#include <thread>
#include <utility>
#include <vector>

#include "editor/net/ReceiveLoop.h"
#include "editor/net/ReplyQueue.h"
#include "editor/net/RequestState.h"

namespace {

constexpr LONG QUEUE_MAXIMUM = 1024;
// The last count is kept for the release that announces the end of the connection.
constexpr size_t QUEUE_CAPACITY = QUEUE_MAXIMUM - 1;
constexpr DWORD DISPATCH_SLICE_MS = 100;
constexpr long RECEIVE_SLICE_US = 100000;  // how often a waiting receive looks for a close
constexpr DWORD THREAD_END_WAIT_MS = 5000;

}  // namespace

// Everything one connection's threads share; freed when the last of client and threads lets go.
struct NetConnection {
    SOCKET socket = INVALID_SOCKET;
    HANDLE queued = nullptr;  // one count per queued message, and one at the end
    ReplyQueue queue{QUEUE_CAPACITY};
    RequestState request;
    std::atomic<bool> stopping{false};    // the receiver has ended
    std::atomic<bool> closing{false};     // the client is closing this connection
    std::atomic<bool> inDispatch{false};  // the dispatcher is inside OnMessage or OnFailure
    DWORD replyTimeoutMs = 0;
    ReceiveEnd end = ReceiveEnd::END_OF_STREAM;  // written by the receiver before stopping

    ~NetConnection() {
        if (socket != INVALID_SOCKET) closesocket(socket);
        if (queued) CloseHandle(queued);
    }
};

namespace {

struct ThreadStart {
    NetClient* client;
    std::shared_ptr<NetConnection> connection;
};

// Receives in slices, so a close is noticed without closing the socket under the receiver.
class SocketSource : public ReceiveSource {
public:
    explicit SocketSource(NetConnection& connection) : connection_(connection) {}
    int Receive(uint8_t* buffer, size_t size) override {
        for (;;) {
            if (connection_.closing.load()) {
                error_ = WSAEINTR;
                return -1;
            }
            fd_set readable;
            FD_ZERO(&readable);
            FD_SET(connection_.socket, &readable);
            timeval slice{0, RECEIVE_SLICE_US};
            const int ready = select(0, &readable, nullptr, nullptr, &slice);
            if (ready > 0) break;
            if (ready == SOCKET_ERROR) {
                error_ = WSAGetLastError();
                return -1;
            }
        }
        const int got = recv(connection_.socket, reinterpret_cast<char*>(buffer), static_cast<int>(size), 0);
        if (got == SOCKET_ERROR) {
            error_ = WSAGetLastError();
            return -1;
        }
        return got;
    }
    int LastError() override { return error_; }
    bool Closing() override { return connection_.closing.load(); }

private:
    NetConnection& connection_;
    int error_ = 0;
};

// A name lookup on a thread of its own, so a resolver that does not answer cannot hold the
// caller past its time limit; the thread keeps its own reference to what it fills.
struct Lookup {
    std::mutex lock;
    std::condition_variable done;
    bool finished = false;
    bool found = false;
    in_addr address{};
};

bool LookUpIpv4(const std::string& host, DWORD timeoutMs, in_addr& address, bool& timedOut) {
    auto lookup = std::make_shared<Lookup>();
    try {
        std::thread([lookup, host] {
            const hostent* entry = gethostbyname(host.c_str());
            std::lock_guard<std::mutex> hold(lookup->lock);
            if (entry && entry->h_addrtype == AF_INET && entry->h_addr_list && entry->h_addr_list[0]) {
                std::memcpy(&lookup->address, entry->h_addr_list[0], sizeof lookup->address);
                lookup->found = true;
            }
            lookup->finished = true;
            lookup->done.notify_all();
        }).detach();
    } catch (const std::exception&) {
        return false;
    }
    std::unique_lock<std::mutex> hold(lookup->lock);
    timedOut = !lookup->done.wait_for(hold, std::chrono::milliseconds(timeoutMs), [&] { return lookup->finished; });
    if (!lookup->found) return false;
    address = lookup->address;
    return true;
}

bool ParseDottedIpv4(const char* host, in_addr& address) {
    const unsigned long dotted = inet_addr(host);
    if (dotted == INADDR_NONE && std::strcmp(host, "255.255.255.255") != 0) return false;
    address.s_addr = dotted;
    return true;
}

// A connect that gives up after timeoutMs; the socket is blocking again afterwards.
bool ConnectWithin(SOCKET s, const sockaddr_in& address, DWORD timeoutMs, int& error) {
    u_long nonBlocking = 1;
    if (ioctlsocket(s, FIONBIO, &nonBlocking) != 0) {
        error = WSAGetLastError();
        return false;
    }
    bool connected = connect(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (!connected) {
        error = WSAGetLastError();
        if (error != WSAEWOULDBLOCK) return false;
        fd_set writable, failed;
        FD_ZERO(&writable);
        FD_ZERO(&failed);
        FD_SET(s, &writable);
        FD_SET(s, &failed);
        timeval limit{static_cast<long>(timeoutMs / 1000), static_cast<long>(timeoutMs % 1000) * 1000};
        const int ready = select(0, nullptr, &writable, &failed, &limit);
        if (ready == 0) {
            error = WSAETIMEDOUT;
            return false;
        }
        if (ready == SOCKET_ERROR) {
            error = WSAGetLastError();
            return false;
        }
        int soError = 0;
        int size = sizeof soError;
        getsockopt(s, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&soError), &size);
        if (soError != 0 || !FD_ISSET(s, &writable)) {
            error = soError != 0 ? soError : WSAECONNREFUSED;
            return false;
        }
        connected = true;
    }
    u_long blocking = 0;
    ioctlsocket(s, FIONBIO, &blocking);
    return connected;
}

}  // namespace

bool InitSockets() {
    WSADATA data;
    if (WSAStartup(MAKEWORD(1, 1), &data) != 0) {
        std::fputs(u8"\nwinsock初始化失败！\n", stdout);
        return false;
    }
    return true;
}

void StopSockets() { WSACleanup(); }

NetClient::NetClient() = default;

NetClient::~NetClient() { Close(); }

std::string NetClient::GetLastError() const {
    std::lock_guard<std::mutex> hold(errorLock_);
    return lastError_;
}

void NetClient::SetLastError(const std::string& why) {
    OutputDebugStringA(("service connection: " + why + "\n").c_str());
    std::lock_guard<std::mutex> hold(errorLock_);
    lastError_ = why;
}

uint32_t NetClient::WaitingRequestType() const {
    return connection_ && connection_->request.IsOpen() ? connection_->request.RequestType() : 0;
}

bool NetClient::Connect(const char* host, int32_t port) {
    if (connection_ && connection_->request.IsOpen()) {
        SetLastError("a request to the service is still waiting for its reply");
        return false;
    }
    Close();
    if (host == nullptr) {
        SetLastError("no service host");
        return false;
    }
    if (port <= 0 || port > 65535) {
        SetLastError("the service port " + std::to_string(port) + " is not a port");
        return false;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<u_short>(port));
    if (!ParseDottedIpv4(host, address.sin_addr)) {
        bool timedOut = false;
        if (!LookUpIpv4(host, connectTimeoutMs_, address.sin_addr, timedOut)) {
            SetLastError(std::string("the service host ") + host +
                         (timedOut ? " could not be looked up in time" : " is not known"));
            return false;
        }
    }
    auto connection = std::make_shared<NetConnection>();
    connection->socket = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (connection->socket == INVALID_SOCKET) {
        SetLastError("no socket: error " + std::to_string(WSAGetLastError()));
        return false;
    }
    int error = 0;
    if (!ConnectWithin(connection->socket, address, connectTimeoutMs_, error)) {
        SetLastError(std::string("cannot connect to ") + host + ":" + std::to_string(port) + ": error " +
                     std::to_string(error));
        shutdown(connection->socket, SD_BOTH);
        return false;
    }
    connection->queued = CreateSemaphoreA(nullptr, 0, QUEUE_MAXIMUM, nullptr);
    if (connection->queued == nullptr) {
        SetLastError("no semaphore for the connection");
        return false;
    }
    connection->replyTimeoutMs = replyTimeoutMs_;
    // A thread owns its start record once it runs; until both threads exist the records are
    // this function's, so a thread that cannot be made leaks neither them nor the connection.
    auto receiverStart = std::make_unique<ThreadStart>(ThreadStart{this, connection});
    auto dispatcherStart = std::make_unique<ThreadStart>(ThreadStart{this, connection});
    HANDLE receiver = StartThread(&NetClient::ReceiverThread, receiverStart.get());
    HANDLE dispatcher = StartThread(&NetClient::DispatcherThread, dispatcherStart.get());
    if (receiver == nullptr || dispatcher == nullptr) {
        SetLastError("cannot start the connection's threads");
        // The one that was made has not run yet: told that its connection closes, it ends at
        // once and frees its record. The connection goes with the last record.
        connection->closing = true;
        const std::pair<HANDLE, std::unique_ptr<ThreadStart>*> made[] = {{receiver, &receiverStart},
                                                                         {dispatcher, &dispatcherStart}};
        for (const auto& [thread, record] : made) {
            if (thread == nullptr) continue;
            record->release();
            ResumeThread(thread);
            WaitForSingleObject(thread, THREAD_END_WAIT_MS);
            CloseHandle(thread);
        }
        return false;
    }
    receiverStart.release();
    dispatcherStart.release();
    connection_ = connection;
    SetThreadPriority(receiver, THREAD_PRIORITY_ABOVE_NORMAL);
    SetThreadPriority(dispatcher, THREAD_PRIORITY_ABOVE_NORMAL);
    receiverThread_ = receiver;
    dispatcherThread_ = dispatcher;
    ResumeThread(receiver);
    ResumeThread(dispatcher);
    return true;
}

bool NetClient::Send(const NetMessage* message) {
    if (message == nullptr) {
        SetLastError("no message to send");
        return false;
    }
    const std::shared_ptr<NetConnection> connection = connection_;
    if (!connection || connection->stopping.load() || connection->closing.load()) {
        SetLastError("not connected to the service");
        return false;
    }
    if (message->GetPacket() == nullptr || message->GetLength() < NET_HEADER_SIZE ||
        message->GetLength() > NET_MAX_PACKET) {
        SetLastError("the message was not built: " + message->GetError());
        return false;
    }
    // The clock starts before the dispatcher can see the request open; a refused second
    // request leaves the first one's clock as it runs.
    if (!connection->request.Open(message->GetType(), GetTickCount())) {
        SetLastError("a request was already sent on this connection; one request at a time");
        return false;
    }
    char sendBuffer[NET_MAX_PACKET] = {};
    std::memcpy(sendBuffer, message->GetPacket(), message->GetLength());
    int sent = 0;
    while (sent < message->GetLength()) {
        const int now = send(connection->socket, sendBuffer + sent, message->GetLength() - sent, 0);
        if (now == SOCKET_ERROR || now == 0) {
            SetLastError("sending to the service failed: error " + std::to_string(WSAGetLastError()));
            shutdown(connection->socket, SD_BOTH);
            // Taken back, unless the dispatcher already ended the request with its one message.
            return !connection->request.Withdraw();
        }
        sent += now;
    }
    return true;
}

void* NetClient::StartThread(ThreadProcedure procedure, void* start) {
    return CreateThread(nullptr, 0, procedure, start, CREATE_SUSPENDED, nullptr);
}

void NetClient::Shutdown() {
    if (connection_) shutdown(connection_->socket, SD_BOTH);
}

bool NetClient::WaitForThreads(void* receiver, void* dispatcher, unsigned long milliseconds) {
    HANDLE threads[2];
    DWORD count = 0;
    if (receiver) threads[count++] = receiver;
    if (dispatcher) threads[count++] = dispatcher;
    const DWORD start = GetTickCount();
    while (count > 0) {
        const DWORD elapsed = GetTickCount() - start;
        if (elapsed >= milliseconds) return false;
        // The dispatcher may be waiting for this thread to take a reply it sent; take it, also
        // when it came before this thread last looked at its queue.
        const DWORD r = MsgWaitForMultipleObjectsEx(count, threads, milliseconds - elapsed, QS_SENDMESSAGE,
                                                    MWMO_INPUTAVAILABLE);
        if (r < WAIT_OBJECT_0 + count) {
            threads[r - WAIT_OBJECT_0] = threads[count - 1];
            --count;
        } else if (r == WAIT_OBJECT_0 + count) {
            MSG message;
            PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        } else {
            return false;
        }
    }
    return true;
}

void NetClient::Close() {
    // Detached first, so a handler run while this waits finds no connection to close again.
    const std::shared_ptr<NetConnection> connection = std::move(connection_);
    connection_.reset();
    HANDLE receiver = static_cast<HANDLE>(receiverThread_);
    HANDLE dispatcher = static_cast<HANDLE>(dispatcherThread_);
    receiverThread_ = nullptr;
    dispatcherThread_ = nullptr;
    if (connection) {
        connection->closing = true;
        shutdown(connection->socket, SD_BOTH);
        ReleaseSemaphore(connection->queued, 1, nullptr);
        if (connection->inDispatch.load() && InSendMessage() && dispatcher) {
            // Close runs inside the handling of this connection's own reply or failure, which
            // the dispatcher waits for: it cannot end before this returns. It holds the
            // connection itself and touches nothing of this client once the call returns.
            CloseHandle(dispatcher);
            dispatcher = nullptr;
        }
    }
    if (!WaitForThreads(receiver, dispatcher, THREAD_END_WAIT_MS))
        SetLastError("the connection's threads did not end in time");
    for (HANDLE thread : {receiver, dispatcher})
        if (thread) CloseHandle(thread);
}

unsigned long __stdcall NetClient::ReceiverThread(void* start) {
    std::unique_ptr<ThreadStart> owned(static_cast<ThreadStart*>(start));
    try {
        owned->client->Receive(owned->connection);
    } catch (...) {
        owned->connection->stopping = true;
        ReleaseSemaphore(owned->connection->queued, 1, nullptr);
    }
    return 0;
}

unsigned long __stdcall NetClient::DispatcherThread(void* start) {
    std::unique_ptr<ThreadStart> owned(static_cast<ThreadStart*>(start));
    try {
        owned->client->Dispatch(owned->connection);
    } catch (...) {
    }
    return 0;
}

void NetClient::Receive(const std::shared_ptr<NetConnection>& connection) {
    SocketSource source(*connection);
    const ReceiveEnd end = RunReceiveLoop(source, [&](const uint8_t* frame, size_t length) {
        if (connection->closing.load()) return false;
        NetMessage message;
        if (!message.SetBytes(frame, length)) return true;  // dropped
        if (!connection->queue.Push(std::move(message))) return true;  // dropped, the queue is full
        ReleaseSemaphore(connection->queued, 1, nullptr);
        return true;
    });
    connection->end = end;
    shutdown(connection->socket, SD_BOTH);
    connection->stopping = true;
    ReleaseSemaphore(connection->queued, 1, nullptr);
    if (connection->closing.load()) return;
    try {
        OnDisconnect();
    } catch (...) {
    }
}

// Nothing of the client is touched once it is closing: it may be gone.
bool NetClient::ReportFailure(NetConnection& connection, const std::string& why) {
    if (!connection.request.Fail()) return !connection.closing.load();
    connection.inDispatch = true;
    if (!connection.closing.load()) {
        SetLastError(why);
        try {
            OnFailure(connection.request.RequestType(), why);
        } catch (...) {
        }
    }
    connection.inDispatch = false;
    return !connection.closing.load();
}

// After each call into the derived class the dispatcher looks at closing before anything
// else: a client that closed meanwhile may be gone.
void NetClient::Dispatch(const std::shared_ptr<NetConnection>& connection) {
    const DWORD timeout = connection->replyTimeoutMs;
    for (;;) {
        if (connection->closing.load()) return;
        DWORD wait = INFINITE;
        if (connection->request.IsOpen()) {
            const DWORD waited = GetTickCount() - connection->request.SentAt();
            if (waited >= timeout) {
                if (!ReportFailure(*connection, "no reply from the service within " + std::to_string(timeout) + " ms"))
                    return;
                shutdown(connection->socket, SD_BOTH);
                continue;
            }
            wait = std::min<DWORD>(timeout - waited, DISPATCH_SLICE_MS);
        } else if (!connection->stopping.load()) {
            wait = DISPATCH_SLICE_MS;  // a request may be sent at any moment; look at its clock
        }
        const DWORD r = WaitForSingleObject(connection->queued, wait);
        if (connection->closing.load()) return;
        if (r == WAIT_TIMEOUT) continue;
        if (r != WAIT_OBJECT_0) {
            Sleep(10);
            continue;
        }
        NetMessage newest;
        if (connection->queue.TakeNewest(newest)) {
            // A reply queued before the end of the connection is still dispatched; anything
            // but the one answer of the open request is dropped.
            if (!connection->request.Answer(newest.GetType())) continue;
            connection->inDispatch = true;
            if (!connection->closing.load()) {
                try {
                    OnMessage(&newest);
                } catch (...) {
                }
            }
            connection->inDispatch = false;
            continue;
        }
        if (connection->stopping.load()) {
            ReportFailure(*connection, ReceiveEndText(connection->end));
            return;
        }
    }
}
