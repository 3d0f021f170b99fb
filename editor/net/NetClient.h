// The service connection: one TCP connection per request, with its own receiver and
// dispatcher threads sharing a queue of received messages. NetClient is the reusable base;
// a derived class turns each reply into what its program needs (ServiceClient: window messages).
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "editor/net/NetMessage.h"
#include "framework/platform/Winsock.h"

// Starts the socket layer, version 1.1; on failure writes the start-up message to standard
// output and returns false.
bool InitSockets();
void StopSockets();

constexpr unsigned long NET_DEFAULT_REPLY_TIMEOUT_MS = 20000;

struct NetConnection;

class NetClient {
public:
    NetClient();
    // A derived class calls Close in its own destructor, before its overrides go away.
    virtual ~NetClient();
    NetClient(const NetClient&) = delete;
    NetClient& operator=(const NetClient&) = delete;

    // Connects to host (dotted IPv4 address, else a name resolved to its first address) and
    // starts the connection's threads. Refused while a request of the last connection still
    // waits for its reply; a finished earlier connection is closed first.
    bool Connect(const char* host, int32_t port);
    // Sends one built request. One request per connection: a second one is refused, as is a
    // message without a packet or over 4096 bytes. A send error ends the connection, so the
    // request is then reported as failed.
    bool Send(const NetMessage* message);
    // Ends both directions of the current connection; its threads then end by themselves.
    void Shutdown();
    // Shuts down and waits for the connection's threads, then frees the connection.
    void Close();

    // How long a sent request waits for its reply before it is reported as failed.
    void SetReplyTimeout(unsigned long milliseconds) { replyTimeoutMs_ = milliseconds; }
    // The reason of the last refusal or failure, for the caller's message and the log.
    std::string GetLastError() const;

protected:
    // Each received message, on the dispatcher thread.
    virtual void OnMessage(NetMessage* message) = 0;
    // The receiver saw the connection end, on the receiver thread.
    virtual void OnDisconnect() = 0;
    // A sent request of requestType ended without its reply (time-out, connection closed or
    // lost, malformed frame), on the dispatcher thread. Reported once per request.
    virtual void OnFailure(uint32_t requestType, const std::string& why) = 0;

    void SetLastError(const std::string& why);

private:
    static unsigned long __stdcall ReceiverThread(void* start);
    static unsigned long __stdcall DispatcherThread(void* start);
    void Receive(const std::shared_ptr<NetConnection>& connection);
    void Dispatch(const std::shared_ptr<NetConnection>& connection);
    void ReportFailure(NetConnection& connection, const std::string& why);
    bool WaitForThreads(unsigned long milliseconds);

    std::shared_ptr<NetConnection> connection_;
    void* receiverThread_ = nullptr;
    void* dispatcherThread_ = nullptr;
    unsigned long replyTimeoutMs_ = NET_DEFAULT_REPLY_TIMEOUT_MS;
    mutable std::mutex errorLock_;
    std::string lastError_;
};
