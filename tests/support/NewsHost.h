// Test helper: the sample news and download host (tools/servicesim/newshttp.py) started from a
// Wine test on a free port, and stopped again by removing its port file.
#pragma once

#include <cstdlib>
#include <fstream>
#include <string>

#include "framework/platform/Win32.h"

class NewsHost {
public:
    // downloads: the Unix folder of the sample installers (may be empty).
    bool Start(const std::string& downloads) {
        const char* source = std::getenv("PROJECT_SOURCE_DIR");
        if (!source) {
            error_ = "PROJECT_SOURCE_DIR is not set";
            return false;
        }
        char here[MAX_PATH] = {};
        GetCurrentDirectoryA(MAX_PATH, here);
        const std::string name =
            "newshost-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++serial_);
        portFile_ = std::string(here) + "\\" + name + ".port";
        DeleteFileA(portFile_.c_str());
        std::string command = "Z:\\usr\\bin\\python3 " + std::string(source) +
                              "/tools/servicesim/newshttp.py --port 0" + " --port-file " + UnixPath(here) +
                              "/" + name + ".port --lifetime 240 --gate-seconds 20";
        if (!downloads.empty()) command += " --downloads " + downloads;
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                            &process)) {
            error_ = "cannot start python3: error " + std::to_string(GetLastError());
            return false;
        }
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
        for (int i = 0; i < 300; ++i) {
            std::ifstream in(portFile_);
            if (in >> port_ && port_ > 0) return true;
            Sleep(50);
        }
        error_ = "the news host did not report its port";
        return false;
    }
    ~NewsHost() {
        if (!portFile_.empty()) DeleteFileA(portFile_.c_str());
    }

    std::string Address(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    const std::string& Error() const { return error_; }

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

private:
    static inline int serial_ = 0;
    std::string portFile_;
    std::string error_;
    int port_ = 0;
};
