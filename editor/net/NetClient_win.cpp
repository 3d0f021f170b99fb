// The Winsock side of the service connection: connect, send, and the receiver and dispatcher
// threads. The connection's shared state is owned jointly by the client and both threads.
#include "editor/net/NetClient.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <cstdio>
#include <exception>
#include <utility>
#include <vector>

#include "editor/net/ReceiveLoop.h"

namespace {

constexpr LONG QUEUE_MAXIMUM = 1024;
// The last count is kept for the release that announces the end of the connection.
constexpr size_t QUEUE_CAPACITY = QUEUE_MAXIMUM - 1;
constexpr DWORD DISPATCH_SLICE_MS = 100;
constexpr DWORD THREAD_END_WAIT_MS = 5000;

}  // namespace

// Everything one connection's threads share; freed when the last of client and threads lets go.
struct NetConnection {
    SOCKET socket = INVALID_SOCKET;
    HANDLE queued = nullptr;  // one count per queued message, and one at the end
    std::mutex queueLock;     // guards queue
    std::vector<NetMessage> queue;  // the newest at the back
    std::atomic<bool> stopping{false};  // the receiver has ended
    std::atomic<bool> closing{false};   // the client is closing this connection
    std::atomic<bool> failureReported{false};
    std::atomic<uint32_t> requestType{0};  // the request sent on this connection, 0 before
    std::atomic<bool> answered{false};
    std::atomic<DWORD> sentAt{0};
    DWORD replyTimeoutMs = 0;
    std::atomic<bool> inDispatch{false};  // the dispatcher is handing a message over
    ReceiveEnd end = ReceiveEnd::END_OF_STREAM;  // written by the receiver before stopping

    std::atomic<bool> socketClosed{false};

    // Closing the socket also wakes a receive that a shutdown alone leaves waiting.
    void CloseSocket() {
        if (socket != INVALID_SOCKET && !socketClosed.exchange(true)) closesocket(socket);
    }
    ~NetConnection() {
        CloseSocket();
        if (queued) CloseHandle(queued);
    }
    bool RequestOpen() const { return requestType.load() != 0 && !answered.load() && !failureReported.load(); }
};

namespace {

struct ThreadStart {
    NetClient* client;
    std::shared_ptr<NetConnection> connection;
};

class SocketSource : public ReceiveSource {
public:
    explicit SocketSource(NetConnection& connection) : connection_(connection) {}
    int Receive(uint8_t* buffer, size_t size) override {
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

bool ResolveIpv4(const char* host, in_addr& address) {
    const unsigned long dotted = inet_addr(host);
    if (dotted != INADDR_NONE || std::string(host) == "255.255.255.255") {
        address.s_addr = dotted;
        return true;
    }
    const hostent* entry = gethostbyname(host);
    if (entry == nullptr || entry->h_addrtype != AF_INET || entry->h_addr_list == nullptr ||
        entry->h_addr_list[0] == nullptr) {
        return false;
    }
    std::memcpy(&address, entry->h_addr_list[0], sizeof address);
    return true;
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

bool NetClient::Connect(const char* host, int32_t port) {
    if (connection_ && connection_->RequestOpen()) {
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
    auto connection = std::make_shared<NetConnection>();
    connection->socket = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (connection->socket == INVALID_SOCKET) {
        SetLastError("no socket: error " + std::to_string(WSAGetLastError()));
        return false;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<u_short>(port));
    if (!ResolveIpv4(host, address.sin_addr)) {
        SetLastError(std::string("the service host ") + host + " is not known");
        return false;
    }
    if (connect(connection->socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        SetLastError(std::string("cannot connect to ") + host + ":" + std::to_string(port) + ": error " +
                     std::to_string(WSAGetLastError()));
        shutdown(connection->socket, SD_BOTH);
        return false;
    }
    connection->queued = CreateSemaphoreA(nullptr, 0, QUEUE_MAXIMUM, nullptr);
    if (connection->queued == nullptr) {
        SetLastError("no semaphore for the connection");
        return false;
    }
    connection->replyTimeoutMs = replyTimeoutMs_;
    connection_ = connection;
    HANDLE receiver = CreateThread(nullptr, 0, &NetClient::ReceiverThread, new ThreadStart{this, connection},
                                   CREATE_SUSPENDED, nullptr);
    HANDLE dispatcher = CreateThread(nullptr, 0, &NetClient::DispatcherThread,
                                     new ThreadStart{this, connection}, CREATE_SUSPENDED, nullptr);
    if (receiver == nullptr || dispatcher == nullptr) {
        // A thread that never ran never took its start record; end the other one cleanly.
        SetLastError("cannot start the connection's threads");
        connection->closing = true;
        shutdown(connection->socket, SD_BOTH);
        for (HANDLE thread : {receiver, dispatcher}) {
            if (thread == nullptr) continue;
            TerminateThread(thread, 0);
            CloseHandle(thread);
        }
        connection_.reset();
        return false;
    }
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
    // Requests are sent from one thread; the clock starts before the dispatcher sees the request.
    if (connection->requestType.load() != 0) {
        SetLastError("a request was already sent on this connection; one request at a time");
        return false;
    }
    connection->sentAt = GetTickCount();
    connection->requestType = message->GetType();
    char sendBuffer[NET_MAX_PACKET] = {};
    std::memcpy(sendBuffer, message->GetPacket(), message->GetLength());
    int sent = 0;
    while (sent < message->GetLength()) {
        const int now = send(connection->socket, sendBuffer + sent, message->GetLength() - sent, 0);
        if (now == SOCKET_ERROR || now == 0) {
            SetLastError("sending to the service failed: error " + std::to_string(WSAGetLastError()));
            shutdown(connection->socket, SD_BOTH);
            return false;
        }
        sent += now;
    }
    return true;
}

void NetClient::Shutdown() {
    const std::shared_ptr<NetConnection> connection = connection_;
    if (connection) shutdown(connection->socket, SD_BOTH);
}

bool NetClient::WaitForThreads(unsigned long milliseconds) {
    HANDLE threads[2];
    DWORD count = 0;
    if (receiverThread_) threads[count++] = receiverThread_;
    if (dispatcherThread_) threads[count++] = dispatcherThread_;
    const DWORD start = GetTickCount();
    while (count > 0) {
        const DWORD elapsed = GetTickCount() - start;
        if (elapsed >= milliseconds) return false;
        // The dispatcher may be waiting for this thread to take a reply it sent; take it.
        const DWORD r = MsgWaitForMultipleObjects(count, threads, FALSE, milliseconds - elapsed, QS_SENDMESSAGE);
        if (r < WAIT_OBJECT_0 + count) {
            threads[r - WAIT_OBJECT_0] = threads[count - 1];
            --count;
        } else if (r == WAIT_OBJECT_0 + count) {
            MSG message;
            PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        } else if (r == WAIT_TIMEOUT) {
            return false;
        } else {
            return false;
        }
    }
    return true;
}

void NetClient::Close() {
    const std::shared_ptr<NetConnection> connection = connection_;
    if (connection) {
        connection->closing = true;
        shutdown(connection->socket, SD_BOTH);
        connection->CloseSocket();
        ReleaseSemaphore(connection->queued, 1, nullptr);
    }
    if (connection && connection->inDispatch.load() && InSendMessage()) {
        // Close runs inside the handling of this connection's own reply, which the dispatcher
        // waits for: it cannot end before this returns. It keeps the connection alive itself
        // and touches nothing of this client once the reply has been handled.
        if (dispatcherThread_) CloseHandle(static_cast<HANDLE>(dispatcherThread_));
        dispatcherThread_ = nullptr;
    }
    if (!WaitForThreads(THREAD_END_WAIT_MS)) SetLastError("the connection's threads did not end in time");
    for (void** thread : {&receiverThread_, &dispatcherThread_}) {
        if (*thread) CloseHandle(static_cast<HANDLE>(*thread));
        *thread = nullptr;
    }
    connection_.reset();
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
        {
            std::lock_guard<std::mutex> hold(connection->queueLock);
            if (connection->queue.size() >= QUEUE_CAPACITY) return true;  // dropped, the queue is full
            connection->queue.push_back(std::move(message));
        }
        ReleaseSemaphore(connection->queued, 1, nullptr);
        return true;
    });
    connection->end = end;
    connection->stopping = true;
    ReleaseSemaphore(connection->queued, 1, nullptr);
    if (connection->closing.load()) return;
    try {
        OnDisconnect();
    } catch (...) {
    }
}

void NetClient::ReportFailure(NetConnection& connection, const std::string& why) {
    if (connection.requestType.load() == 0 || connection.answered.load()) return;
    if (connection.failureReported.exchange(true)) return;
    SetLastError(why);
    if (connection.closing.load()) return;
    try {
        OnFailure(connection.requestType.load(), why);
    } catch (...) {
    }
}

void NetClient::Dispatch(const std::shared_ptr<NetConnection>& connection) {
    const DWORD timeout = connection->replyTimeoutMs;
    for (;;) {
        if (connection->closing.load()) return;
        DWORD wait = INFINITE;
        if (connection->RequestOpen()) {
            const DWORD waited = GetTickCount() - connection->sentAt.load();
            if (waited >= timeout) {
                ReportFailure(*connection, "no reply from the service within " + std::to_string(timeout) + " ms");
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
        bool have = false;
        NetMessage newest;
        {
            std::lock_guard<std::mutex> hold(connection->queueLock);
            if (!connection->queue.empty()) {
                newest = std::move(connection->queue.back());
                connection->queue.pop_back();
                have = true;
            }
        }
        if (have) {
            // A reply queued before the end of the connection is still dispatched.
            if (newest.GetType() == connection->requestType.load() + 1) connection->answered = true;
            connection->inDispatch = true;
            try {
                OnMessage(&newest);
            } catch (...) {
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
