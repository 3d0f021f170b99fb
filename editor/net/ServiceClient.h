// The editor's service connection: each reply reaches the main window as a synchronous window
// message with wParam = the packet's length and lParam = its bytes (valid during the call).
//
// How a handler tells a failure. A request that Send accepted ends in exactly one message
// (the NetClient promise): its reply, or, when it ended without one (time-out, connection
// closed or lost, malformed frame), that reply's message with wParam 0 and lParam 0. The
// handler makes its reply object from wParam/lParam with NetMessage::SetBytes and calls its
// Parse, as always:
// - Parse returns true only for a whole, well-formed reply. False means the request failed:
//   a missing packet (the failure message) or a malformed one.
// - PublishReply and LoadReply then carry status NET_STATUS_NO_REPLY (255), which is none of
//   the service's statuses, so a handler that goes by the status alone (0 = success, 1-3 =
//   the service's refusals, anything else = nothing) never reads a failure as a success.
// - VersionReply has no status: its handler must check Parse and, on false, leave the stored
//   version and news address as they are.
// In every case the handler ends the request with Shutdown as usual (or Close). Send returning
// false means no message will come: the caller shows its connection error there and then.
// Both handlers may call Connect and Send again (a retry); the finished connection is let go.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "editor/net/NetClient.h"

constexpr UINT MSG_PUBLISH_REPLY = 1225;  // reply type 258
constexpr UINT MSG_VERSION_REPLY = 1226;  // reply type 260
constexpr UINT MSG_LOAD_REPLY = 1227;     // reply type 262

// The window message of a reply type, or 0 for a type that is not one of the three replies.
UINT ReplyWindowMessage(uint32_t replyType);

class ServiceClient : public NetClient {
public:
    ServiceClient() = default;
    ~ServiceClient() override;

    // The window the replies go to.
    void SetMainWindow(HWND window) { mainWindow_ = window; }

protected:
    void OnMessage(NetMessage* message) override;
    // The base has shut the ended connection down already; a Shutdown here could reach a
    // newer connection made meanwhile.
    void OnDisconnect() override {}
    void OnFailure(uint32_t requestType, const std::string& why) override;

private:
    std::atomic<HWND> mainWindow_{nullptr};  // read by the dispatcher thread
};

// The editor's single client, constructed before the entry point and destroyed after it.
extern ServiceClient g_serviceClient;
