// The editor's service connection: each reply reaches the main window as a synchronous window
// message with wParam = the packet's length and lParam = its bytes (valid during the call).
// A request that ends without its reply is reported as that reply's message with wParam 0 and
// lParam 0 (no packet), so its handler parses nothing and just ends the request.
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
    void OnDisconnect() override { Shutdown(); }
    void OnFailure(uint32_t requestType, const std::string& why) override;

private:
    std::atomic<HWND> mainWindow_{nullptr};  // read by the dispatcher thread
};

// The editor's single client, constructed before the entry point and destroyed after it.
extern ServiceClient g_serviceClient;
