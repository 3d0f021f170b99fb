// Test helper: the Skype simulator (build/win32/testbed/skypesim.exe, named by SKYPESIM_EXE)
// started in this Wine prefix on a free control port, and its control line.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "framework/platform/Winsock.h"

// Runs the simulator as a process of its own, learns from a small file which port it took, and
// drives it with text lines over a loopback TCP connection. Start has to succeed before a request
// is made. Requests and answers share one blocking socket without a lock, so they belong to one
// thread at a time. For some requests the answer holds a count of further lines, and those must be
// read before the next request or they would be taken for its answer. Stop releases the socket and
// the process, after which Start can run again.
class Simulator {
public:
    // One transcript line as Commands parses it. cbData counts the terminating zero too: SEARCH
    // FRIENDS has 14 characters and a cbData of 15.
    struct Command {
        int session;
        std::string user;
        unsigned dwData;
        unsigned cbData;
        std::string result;
        std::string text;  // the bytes up to the first zero or cbData
    };

    ~Simulator() { Stop(); }

    bool Start(const std::string& name = "skypesim") {
        WSADATA winsock;
        WSAStartup(MAKEWORD(2, 2), &winsock);
        char here[MAX_PATH] = {};
        GetCurrentDirectoryA(MAX_PATH, here);
        // The process id keeps test processes that share a folder apart. An old file of the same
        // name is deleted first, or its port would be read as the new one.
        const std::string portFile =
            std::string(here) + "\\" + name + "-" + std::to_string(GetCurrentProcessId()) + ".port";
        DeleteFileA(portFile.c_str());
        std::string command =
            "\"" + Executable() + "\" --port 0 --lifetime 600 --port-file \"" + portFile + "\"";
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                            &process)) {
            error_ = "cannot start " + Executable() + ": error " + std::to_string(GetLastError());
            return false;
        }
        CloseHandle(process.hThread);
        process_ = process.hProcess;
        int port = 0;
        // A missing or empty file leaves port at 0. The pause is a wait on the process, so an
        // early exit ends the loop at once; otherwise it gives up after 1000 waits of 20 ms, about
        // 20 seconds.
        for (int i = 0; i < 1000 && port == 0; ++i) {
            std::ifstream file(portFile);
            if (!(file >> port)) port = 0;
            if (port == 0 && WaitForSingleObject(process_, 20) == WAIT_OBJECT_0) break;
        }
        DeleteFileA(portFile.c_str());
        // process_ is already set, so Stop still ends a simulator that gave no port.
        if (port == 0) {
            error_ = "the simulator did not report its port";
            return false;
        }
        socket_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<u_short>(port));
        if (connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            error_ = "cannot reach the control port";
            return false;
        }
        return true;
    }

    // Ends the simulator and waits until its process is gone.
    void Stop() {
        // Both members are reset once released, so the destructor has nothing left to do after an
        // explicit Stop.
        if (socket_ != INVALID_SOCKET) {
            Request("quit");
            closesocket(socket_);
            socket_ = INVALID_SOCKET;
        }
        if (process_ != nullptr) {
            if (WaitForSingleObject(process_, 20000) != WAIT_OBJECT_0) TerminateProcess(process_, 1);
            CloseHandle(process_);
            process_ = nullptr;
        }
    }

    // One request; the answer line ("ok ..." or "error ...").
    std::string Request(const std::string& line) {
        std::string out = line + "\n";
        if (send(socket_, out.data(), static_cast<int>(out.size()), 0) != static_cast<int>(out.size()))
            return "error send";
        return ReadLine();
    }
    // A request that must succeed; what follows "ok".
    std::string Ok(const std::string& line) {
        std::string answer = Request(line);
        if (answer.compare(0, 2, "ok") != 0) {
            ADD_FAILURE() << "simulator request \"" << line.substr(0, 80) << "\" answered \"" << answer
                          << "\"";
            return {};
        }
        // "ok 1" gives "1"; a bare "ok" gives an empty string.
        return answer.size() > 3 ? answer.substr(3) : std::string();
    }

    std::vector<Command> Commands(size_t since = 0) {
        std::vector<Command> commands;
        // The leading "0" lets a failed request, whose answer is empty, count as 0 instead of
        // making stoi throw; "12" becomes "012", still 12.
        int n = std::stoi("0" + Ok("transcript " + std::to_string(since)));
        for (int i = 0; i < n; ++i) {
            std::istringstream line(ReadLine());
            Command c;
            int index;
            line >> index >> c.session >> c.user >> c.dwData >> c.cbData >> c.result;
            // Drops just the one blank after the result, so blanks that begin the command's text
            // are kept.
            line.get();
            std::string escaped;
            std::getline(line, escaped);
            c.text = Unescape(escaped);
            commands.push_back(c);
        }
        return commands;
    }
    size_t CommandCount() { return Commands().size(); }
    // Programs attached now.
    int AttachedSessions() {
        int n = std::stoi("0" + Ok("sessions"));
        int attached = 0;
        for (int i = 0; i < n; ++i) {
            if (ReadLine().find(" attached ") != std::string::npos) ++attached;
        }
        return attached;
    }

    const std::string& Error() const { return error_; }

    // Quotes bytes for a request line, which a raw newline would end early: it's becomes
    // 'it\x27s'.
    static std::string Quote(const std::string& bytes) {
        std::string out = "'";
        char hex[5];
        for (unsigned char c : bytes) {
            if (c == '\\' || c == '\'' || c < 0x20 || c > 0x7E) {
                std::snprintf(hex, sizeof hex, "\\x%02x", c);
                out += hex;
            } else {
                out += static_cast<char>(c);
            }
        }
        return out + "'";
    }

private:
    static std::string Executable() {
        char path[MAX_PATH] = {};
        if (!GetEnvironmentVariableA("SKYPESIM_EXE", path, MAX_PATH)) return "skypesim.exe";
        std::string exe = path;
        // Wine maps drive Z: to the Unix root, so /opt/skypesim.exe becomes Z:\opt\skypesim.exe.
        if (!exe.empty() && exe[0] == '/') exe = "Z:" + exe;
        for (char& c : exe) {
            if (c == '/') c = '\\';
        }
        return exe;
    }
    static std::string Unescape(const std::string& escaped) {
        std::string bytes;
        for (size_t i = 0; i < escaped.size(); ++i) {
            if (escaped[i] == '\\' && i + 1 < escaped.size() && escaped[i + 1] == '\\') {
                bytes += '\\';
                ++i;
            } else if (escaped[i] == '\\' && i + 3 < escaped.size() && escaped[i + 1] == 'x') {
                bytes += static_cast<char>(std::stoi(escaped.substr(i + 2, 2), nullptr, 16));
                // With the loop's own step this passes all four characters: in a\x20b the next one
                // read is b.
                i += 3;
            } else {
                bytes += escaped[i];
            }
        }
        return bytes;
    }
    // Reads byte by byte so that nothing of the following line is consumed. If the connection ends
    // first, the partial line is dropped.
    std::string ReadLine() {
        std::string line;
        char c;
        while (recv(socket_, &c, 1, 0) == 1) {
            if (c == '\n') return line;
            line += c;
        }
        return "error closed";
    }

    HANDLE process_ = nullptr;
    SOCKET socket_ = INVALID_SOCKET;
    std::string error_;
};

// Waits until done() holds, up to timeoutMs; whether it did.
inline bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 10000) {
    // done() is tested before the deadline, so it runs at least once even with a time-out of 0.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        Sleep(5);
    }
    return true;
}
