// The service connection: one TCP connection per request, with its own receiver and
// dispatcher threads sharing a queue of received messages. NetClient is the reusable base;
// a derived class turns each reply into what its program needs (ServiceClient: window messages).
//
// The promise to the caller: a request that Send accepts (returns true for) ends in exactly
// one OnMessage with its reply or one OnFailure, unless the caller closes the connection
// first. A Send that returns false reports nothing later. Only the reply type that answers
// the open request is handed on, once; any other message, a second reply and a reply that
// arrives after the failure was reported are dropped.
//
// Connect, Send, Shutdown and Close are called from one thread (the program's UI thread),
// also from inside OnMessage and OnFailure while they run there.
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
constexpr unsigned long NET_DEFAULT_CONNECT_TIMEOUT_MS = 5000;

struct NetConnection;

class NetClient {
public:
    NetClient();
    // A derived class calls Close in its own destructor, before its overrides go away.
    virtual ~NetClient();
    NetClient(const NetClient&) = delete;
    NetClient& operator=(const NetClient&) = delete;

    // Connects to host (a dotted IPv4 address is used as it is, without a lookup; anything
    // else is looked up by name and its first address used) and starts the connection's
    // threads. The lookup and the connection each give up after the connect time-out.
    // Refused while a request of the last connection still waits for its reply; a finished
    // earlier connection is closed first.
    bool Connect(const char* host, int32_t port);
    // Sends one built request. One request per connection: a second one is refused, as is a
    // message without a packet or over 4096 bytes. A send error ends the connection and
    // returns false, and nothing more is reported for the request.
    bool Send(const NetMessage* message);
    // Ends both directions of the current connection; its threads then end by themselves.
    void Shutdown();
    // Shuts down and waits for the connection's threads, then lets the connection go. Inside
    // OnMessage or OnFailure it does not wait for the dispatcher that is calling them: that
    // thread ends by itself once the call returns, without touching this client again. While
    // it waits it takes the messages sent to its thread, so a reply already on its way to the
    // caller's window is handled inside Close.
    void Close();

    // The type of the sent request that still waits for its reply (Connect is then refused), or
    // 0 when none does; it is 0 again while its reply or failure is being handled.
    uint32_t WaitingRequestType() const;

    // How long a sent request waits for its reply before it is reported as failed.
    void SetReplyTimeout(unsigned long milliseconds) { replyTimeoutMs_ = milliseconds; }
    // How long Connect waits for the name lookup and for the connection.
    void SetConnectTimeout(unsigned long milliseconds) { connectTimeoutMs_ = milliseconds; }
    // The reason of the last refusal or failure, for the caller's message and the log.
    std::string GetLastError() const;

protected:
    // The reply that answers the open request, on the dispatcher thread.
    virtual void OnMessage(NetMessage* message) = 0;
    // The receiver saw the connection end, on the receiver thread; that connection has
    // already been shut down (the current one may be a newer connection).
    virtual void OnDisconnect() = 0;
    // A sent request of requestType ended without its reply (time-out, connection closed or
    // lost, malformed frame), on the dispatcher thread.
    virtual void OnFailure(uint32_t requestType, const std::string& why) = 0;

    void SetLastError(const std::string& why);

    using ThreadProcedure = unsigned long(__stdcall*)(void* start);
    // Creates one of a connection's threads, suspended; null when it cannot be made (a test
    // replaces it to see that case).
    virtual void* StartThread(ThreadProcedure procedure, void* start);

private:
    static unsigned long __stdcall ReceiverThread(void* start);
    static unsigned long __stdcall DispatcherThread(void* start);
    void Receive(const std::shared_ptr<NetConnection>& connection);
    void Dispatch(const std::shared_ptr<NetConnection>& connection);
    // False when the dispatcher is to end (the client is closing).
    bool ReportFailure(NetConnection& connection, const std::string& why);
    bool WaitForThreads(void* receiver, void* dispatcher, unsigned long milliseconds);

    std::shared_ptr<NetConnection> connection_;
    void* receiverThread_ = nullptr;
    void* dispatcherThread_ = nullptr;
    unsigned long replyTimeoutMs_ = NET_DEFAULT_REPLY_TIMEOUT_MS;
    unsigned long connectTimeoutMs_ = NET_DEFAULT_CONNECT_TIMEOUT_MS;
    mutable std::mutex errorLock_;
    std::string lastError_;
};
