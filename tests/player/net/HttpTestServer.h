// Test helper: an HTTP server on a test thread, on 127.0.0.1 and a free port, that serves one
// connection at a time: it reads the request's header block and body, plays a script (send
// bytes, pause, wait for the test's release, close), then records every byte the client sent
// until the client closed.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "framework/platform/Winsock.h"
#include "tests/support/LoopbackSocket.h"

// Plays a fixed list of steps to a client over a real loopback socket and hands the bytes it
// received back to the test. The constructor opens the port and starts a thread that serves
// connections one after another: read the whole request, run the steps, read on until the client
// closes, store the bytes. The test thread and the server thread share the release flag, the
// script counter and the received list under one mutex, and one condition variable serves every
// wait. A script that waits for release stays there until the test calls Release or destroys the
// server.
struct HttpServerStep {
    enum Kind { SEND, PAUSE, WAIT_FOR_RELEASE, CLOSE } kind;
    std::string bytes;
    int milliseconds = 0;
};

inline HttpServerStep SendText(std::string bytes) {
    return {HttpServerStep::SEND, std::move(bytes)};
}
inline HttpServerStep PauseFor(int milliseconds) {
    return {HttpServerStep::PAUSE, {}, milliseconds};
}
inline HttpServerStep WaitForRelease() {
    return {HttpServerStep::WAIT_FOR_RELEASE, {}};
}
inline HttpServerStep CloseConnection() {
    return {HttpServerStep::CLOSE, {}};
}

// A port that refuses connections: bound but not listening, so while it lives no other
// program on the machine can start listening on it.
class RefusingPort {
public:
    RefusingPort() {
        WSADATA data;
        WSAStartup(MAKEWORD(1, 1), &data);
        socket_ = BindLoopbackSocket(port_);
    }
    ~RefusingPort() {
        closesocket(socket_);
        WSACleanup();
    }
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    SOCKET socket_ = INVALID_SOCKET;
    int port_ = 0;
};

class HttpTestServer {
public:
    explicit HttpTestServer(std::vector<HttpServerStep> script, int connections = 1)
        : script_(std::move(script)) {
        WSADATA data;
        WSAStartup(MAKEWORD(1, 1), &data);
        listener_ = BindLoopbackSocket(port_);
        listen(listener_, 4);
        thread_ = std::thread([this, connections] {
            for (int i = 0; i < connections && ServeOne(); ++i) {
            }
        });
    }
    ~HttpTestServer() {
        Release();
        closesocket(listener_);
        if (thread_.joinable()) thread_.join();
        WSACleanup();
    }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

    // Lets a WAIT_FOR_RELEASE step go on.
    void Release() {
        {
            std::lock_guard<std::mutex> hold(lock_);
            released_ = true;
        }
        changed_.notify_all();
    }
    // The bytes of each connection that has ended, once count have (or after 10 s).
    std::vector<std::string> WaitForConnections(size_t count) {
        std::unique_lock<std::mutex> hold(lock_);
        changed_.wait_for(hold, std::chrono::seconds(10), [&] { return received_.size() >= count; });
        return received_;
    }
    // Whether a whole request has been read from a connection (after 10 s: false).
    bool WaitForRequest() {
        std::unique_lock<std::mutex> hold(lock_);
        return changed_.wait_for(hold, std::chrono::seconds(10), [&] { return requestsRead_ > 0; });
    }
    // Whether the script of the current connection has played to its end.
    bool WaitForScriptEnd() {
        std::unique_lock<std::mutex> hold(lock_);
        return changed_.wait_for(hold, std::chrono::seconds(10), [&] { return scriptsDone_ > 0; });
    }

private:
    // A request is whole once the blank line and the announced body are there: with a length of 6,
    // the bytes must reach 4 + 6 past the start of the separator.
    static bool RequestComplete(const std::string& bytes) {
        const size_t end = bytes.find("\r\n\r\n");
        if (end == std::string::npos) return false;
        const size_t field = bytes.find("Content-Length: ");
        // A match beyond the header block is body text and counts as no length. The 16 skips the
        // field name, colon and blank, and stoul stops at the line end.
        const size_t length =
            (field == std::string::npos || field > end) ? 0 : std::stoul(bytes.substr(field + 16));
        return bytes.size() >= end + 4 + length;
    }

    bool ServeOne() {
        SOCKET client = accept(listener_, nullptr, nullptr);
        if (client == INVALID_SOCKET) return false;
        BOOL noDelay = TRUE;
        setsockopt(client, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&noDelay), sizeof noDelay);
        std::string bytes;
        char buffer[4096];
        while (!RequestComplete(bytes)) {
            const int got = recv(client, buffer, sizeof buffer, 0);
            if (got <= 0) break;
            bytes.append(buffer, static_cast<size_t>(got));
        }
        {
            std::lock_guard<std::mutex> hold(lock_);
            ++requestsRead_;
        }
        changed_.notify_all();
        bool open = true;
        for (const HttpServerStep& step : script_) {
            if (step.kind == HttpServerStep::SEND) {
                send(client, step.bytes.data(), static_cast<int>(step.bytes.size()), 0);
            } else if (step.kind == HttpServerStep::PAUSE) {
                Sleep(step.milliseconds);
            } else if (step.kind == HttpServerStep::WAIT_FOR_RELEASE) {
                std::unique_lock<std::mutex> hold(lock_);
                changed_.wait(hold, [this] { return released_; });
            } else {
                shutdown(client, SD_SEND);
                open = false;
                break;
            }
        }
        {
            std::lock_guard<std::mutex> hold(lock_);
            ++scriptsDone_;
        }
        changed_.notify_all();
        if (open) shutdown(client, SD_SEND);
        for (;;) {
            const int got = recv(client, buffer, sizeof buffer, 0);
            if (got <= 0) break;
            bytes.append(buffer, static_cast<size_t>(got));
        }
        closesocket(client);
        {
            std::lock_guard<std::mutex> hold(lock_);
            received_.push_back(bytes);
        }
        changed_.notify_all();
        return true;
    }

    std::vector<HttpServerStep> script_;
    SOCKET listener_ = INVALID_SOCKET;
    int port_ = 0;
    std::thread thread_;
    std::mutex lock_;
    std::condition_variable changed_;
    bool released_ = false;
    int requestsRead_ = 0;
    int scriptsDone_ = 0;
    std::vector<std::string> received_;
};
