// Test helper: a TCP server on a test thread, on 127.0.0.1 and a free port, that takes one
// connection at a time, reads one request frame and then plays a script of actions.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "framework/platform/Winsock.h"

struct ServerAction {
    enum Kind { SEND_BYTES, SEND_ONE_BY_ONE, SLEEP, CLOSE, WAIT_FOR_CLIENT_CLOSE } kind;
    std::vector<uint8_t> bytes;
    int milliseconds = 0;
};

inline ServerAction SendBytes(std::vector<uint8_t> bytes) { return {ServerAction::SEND_BYTES, std::move(bytes)}; }
inline ServerAction SendOneByOne(std::vector<uint8_t> bytes) {
    return {ServerAction::SEND_ONE_BY_ONE, std::move(bytes)};
}
inline ServerAction Pause(int milliseconds) { return {ServerAction::SLEEP, {}, milliseconds}; }
inline ServerAction CloseNow() { return {ServerAction::CLOSE, {}}; }
inline ServerAction WaitForClientClose() { return {ServerAction::WAIT_FOR_CLIENT_CLOSE, {}}; }

class TestServer {
public:
    // Serves `connections` connections with the same script, then stops.
    explicit TestServer(std::vector<ServerAction> script, int connections = 1) : script_(std::move(script)) {
        listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = inet_addr("127.0.0.1");
        address.sin_port = 0;
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener_, 4);
        int size = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this, connections] {
            for (int i = 0; i < connections; ++i) {
                if (!ServeOne()) break;
            }
        });
    }
    ~TestServer() {
        closesocket(listener_);
        if (thread_.joinable()) thread_.join();
    }
    int Port() const { return port_; }
    // The request frames received so far, in order.
    std::vector<std::vector<uint8_t>> Requests() {
        std::lock_guard<std::mutex> hold(lock_);
        return requests_;
    }
    // The request frames once at least `count` connections have been read (or the time is up):
    // the server thread records a connection only after the client has sent or closed.
    std::vector<std::vector<uint8_t>> WaitForRequests(size_t count, DWORD milliseconds = 5000) {
        const DWORD start = GetTickCount();
        for (;;) {
            std::vector<std::vector<uint8_t>> seen = Requests();
            if (seen.size() >= count || GetTickCount() - start > milliseconds) return seen;
            Sleep(5);
        }
    }

private:
    bool ServeOne() {
        SOCKET client = accept(listener_, nullptr, nullptr);
        if (client == INVALID_SOCKET) return false;
        BOOL noDelay = TRUE;
        setsockopt(client, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&noDelay), sizeof noDelay);
        std::vector<uint8_t> request;
        uint8_t buffer[4096];
        while (request.size() < 2 || request.size() < static_cast<size_t>(request[0] | (request[1] << 8))) {
            const int got = recv(client, reinterpret_cast<char*>(buffer), sizeof buffer, 0);
            if (got <= 0) break;
            request.insert(request.end(), buffer, buffer + got);
        }
        {
            std::lock_guard<std::mutex> hold(lock_);
            requests_.push_back(request);
        }
        for (const ServerAction& action : script_) {
            switch (action.kind) {
                case ServerAction::SEND_BYTES:
                    send(client, reinterpret_cast<const char*>(action.bytes.data()),
                         static_cast<int>(action.bytes.size()), 0);
                    break;
                case ServerAction::SEND_ONE_BY_ONE:
                    for (uint8_t byte : action.bytes) {
                        send(client, reinterpret_cast<const char*>(&byte), 1, 0);
                        Sleep(2);
                    }
                    break;
                case ServerAction::SLEEP: Sleep(action.milliseconds); break;
                case ServerAction::CLOSE:
                    closesocket(client);
                    client = INVALID_SOCKET;
                    break;
                case ServerAction::WAIT_FOR_CLIENT_CLOSE:
                    while (recv(client, reinterpret_cast<char*>(buffer), sizeof buffer, 0) > 0) {
                    }
                    break;
            }
            if (client == INVALID_SOCKET) break;
        }
        if (client != INVALID_SOCKET) {
            // Wait for the client's shutdown so its end of stream comes from the client.
            while (recv(client, reinterpret_cast<char*>(buffer), sizeof buffer, 0) > 0) {
            }
            closesocket(client);
        }
        return true;
    }

    std::vector<ServerAction> script_;
    SOCKET listener_ = INVALID_SOCKET;
    int port_ = 0;
    std::thread thread_;
    std::mutex lock_;
    std::vector<std::vector<uint8_t>> requests_;
};
