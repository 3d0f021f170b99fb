// The control listener and one thread per connection, reading lines and sending back answers.
#include <string>

#include "tools/skypesim/ControlServer.h"
#include "tools/skypesim/SimApp.h"

namespace {

// Limit for a line still waiting for its line feed, checked once the complete lines have been
// taken out.
constexpr size_t LINE_MAX = 4 * 1024 * 1024;

struct Client {
    SOCKET socket;
    HWND controlWindow;
};

// send may take only part of the data, so the loop goes on from where it stopped: if 4 of 10 bytes
// went, the next call offers the other 6.
bool SendAll(SOCKET socket, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        int n = send(socket, text.data() + done, static_cast<int>(text.size() - done), 0);
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// One read may bring half a line or several, so bytes gather in pending until a line feed arrives.
// An unfinished last line is dropped when the connection ends.
void Serve(const Client& client) {
    std::string pending;
    char buffer[8192];
    for (;;) {
        int n = recv(client.socket, buffer, sizeof buffer, 0);
        if (n <= 0) return;
        pending.append(buffer, static_cast<size_t>(n));
        size_t end;
        while ((end = pending.find('\n')) != std::string::npos) {
            SimControlRequest request;
            request.line = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (!request.line.empty() && request.line.back() == '\r') request.line.pop_back();
            // SendMessageW returns only after the window thread has handled the request, so the
            // request can live on this stack and its answer is ready for the next line.
            SendMessageW(client.controlWindow, WM_SIM_CONTROL, 0, reinterpret_cast<LPARAM>(&request));
            if (!SendAll(client.socket, request.answer + "\n")) return;
            if (request.quit) {
                // Posted after the answer has been sent, so the client gets its reply before the
                // message loop is told to end.
                PostMessageW(client.controlWindow, WM_SIM_QUIT, 0, 0);
                return;
            }
        }
        if (pending.size() > LINE_MAX) {
            SendAll(client.socket, "error line too long\n");
            return;
        }
    }
}

}  // namespace

// Must succeed before Start, whose thread accepts on listener_.
int ControlServer::Listen(int port) {
    listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (listener_ == INVALID_SOCKET) return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<u_short>(port));
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return 0;
    if (listen(listener_, 8) != 0) return 0;
    int length = sizeof address;
    // Reads the port back, since binding to port 0 lets the system choose one.
    if (getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) return 0;
    return ntohs(address.sin_port);
}

bool ControlServer::Start(HWND controlWindow) {
    // Set before the thread exists, because the thread reads it. The object must outlive that
    // thread.
    controlWindow_ = controlWindow;
    HANDLE thread = CreateThread(nullptr, 0, AcceptThread, this, 0, nullptr);
    if (thread == nullptr) return false;
    CloseHandle(thread);
    return true;
}

DWORD WINAPI ControlServer::AcceptThread(void* argument) {
    auto* self = static_cast<ControlServer*>(argument);
    for (;;) {
        SOCKET socket = accept(self->listener_, nullptr, nullptr);
        if (socket == INVALID_SOCKET) return 0;
        // The new thread owns the Client and its socket; if it cannot be created, both are
        // released here and accepting goes on.
        auto* client = new Client{socket, self->controlWindow_};
        HANDLE thread = CreateThread(nullptr, 0, ClientThread, client, 0, nullptr);
        if (thread == nullptr) {
            closesocket(socket);
            delete client;
            continue;
        }
        CloseHandle(thread);
    }
}

DWORD WINAPI ControlServer::ClientThread(void* argument) {
    Client* client = static_cast<Client*>(argument);
    try {
        Serve(*client);
    } catch (...) {
        // Nothing may leave a thread procedure.
    }
    // Reached on a normal end and after an exception alike.
    closesocket(client->socket);
    delete client;
    return 0;
}
