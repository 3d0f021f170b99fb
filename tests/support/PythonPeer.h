// Test helper: a sample server of tools/servicesim (a Python program) started from a Wine test.
// It writes the port it listens on into a file; removing its stop file ends it.
#pragma once

#include <cstdlib>
#include <fstream>
#include <string>

#include "framework/platform/Win32.h"

class PythonPeer {
public:
    PythonPeer() = default;
    PythonPeer(const PythonPeer&) = delete;
    PythonPeer& operator=(const PythonPeer&) = delete;
    ~PythonPeer() { Stop(); }

    void Stop() {
        if (!stopFile_.empty()) DeleteFileA(stopFile_.c_str());
    }
    int Port() const { return port_; }
    const std::string& Error() const { return error_; }

    // This process's current folder, as Windows and as Unix name it.
    static std::string CurrentFolder() {
        char here[MAX_PATH] = {};
        GetCurrentDirectoryA(MAX_PATH, here);
        return here;
    }
    static std::string UnixPath(const std::string& windowsPath) {
        std::string path = windowsPath;
        if (path.size() >= 2 && (path[0] == 'Z' || path[0] == 'z') && path[1] == ':') path = path.substr(2);
        for (char& c : path) {
            if (c == '\\') c = '/';
        }
        return path;
    }
    static std::string WindowsPath(const std::string& unixPath) {
        std::string path = "Z:" + unixPath;
        for (char& c : path) {
            if (c == '/') c = '\\';
        }
        return path;
    }

protected:
    // Runs python3 with `script` (a path below the source tree) and `arguments` as they stand
    // (Unix paths, no blanks inside an argument), then waits up to timeoutMs for portFile (a
    // Windows path) to hold a port. stopFile is the file whose removal ends the program.
    bool Launch(const std::string& script, const std::string& arguments, const std::string& portFile,
                const std::string& stopFile, DWORD timeoutMs, const std::string& what) {
        const char* source = std::getenv("PROJECT_SOURCE_DIR");
        if (source == nullptr) return Fail("PROJECT_SOURCE_DIR is not set");
        stopFile_ = stopFile;
        std::string command = "Z:\\usr\\bin\\python3 " + std::string(source) + "/" + script + " " + arguments;
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                            &process))
            return Fail("cannot start python3: error " + std::to_string(GetLastError()));
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
        const DWORD start = GetTickCount();
        do {
            std::ifstream in(portFile);
            if (in >> port_ && port_ > 0) return true;
            Sleep(25);
        } while (GetTickCount() - start < timeoutMs);
        return Fail(what + " did not report its port");
    }
    bool Fail(const std::string& why) {
        error_ = why;
        return false;
    }

private:
    std::string stopFile_;
    std::string error_;
    int port_ = 0;
};
