// Replies of the service handed to the editor's main window.
#include "editor/net/ServiceClient.h"

// Turns the outcome of a request into a window message: a reply goes out with its length and
// bytes, a failure under the same message number with zeros. Both paths map the reply type first
// and send nothing when it maps to 0 or no window is set.
UINT ReplyWindowMessage(uint32_t replyType) {
    switch (replyType) {
        case NET_PUBLISH_REPLY: return MSG_PUBLISH_REPLY;
        case NET_VERSION_REPLY: return MSG_VERSION_REPLY;
        case NET_LOAD_REPLY: return MSG_LOAD_REPLY;
    }
    return 0;
}

// Closes while this class's overrides are still in place; once the base destructor runs, virtual
// calls no longer reach them.
ServiceClient::~ServiceClient() { Close(); }

void ServiceClient::OnMessage(NetMessage* message) {
    const UINT windowMessage = ReplyWindowMessage(message->GetType());
    const HWND window = mainWindow_.load();
    if (windowMessage == 0 || window == nullptr) return;  // other types are dropped
    SendMessageA(window, windowMessage, message->GetLength(),
                 reinterpret_cast<LPARAM>(message->GetPacket()));
}

void ServiceClient::OnFailure(uint32_t requestType, const std::string& why) {
    // A reply's type is its request's plus one, so a failed version request (259) maps through 260
    // to message 1226.
    const UINT windowMessage = ReplyWindowMessage(requestType + 1);
    const HWND window = mainWindow_.load();
    if (windowMessage == 0 || window == nullptr) return;
    SendMessageA(window, windowMessage, 0, 0);
}
