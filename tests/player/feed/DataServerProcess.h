// Test helper: the sample service (tools/servicesim) started from a Wine test with its data
// server on a free port and a store of its own, read back through its request log, and
// stopped again by removing its port file.
#pragma once

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "framework/platform/Win32.h"

class DataServerProcess {
public:
    bool Start(const std::string& baseName) {
        const char* source = std::getenv("PROJECT_SOURCE_DIR");
        if (source == nullptr) return Fail("PROJECT_SOURCE_DIR is not set");
        char here[MAX_PATH] = {};
        GetCurrentDirectoryA(MAX_PATH, here);
        const std::string name = baseName + "-" + std::to_string(GetCurrentProcessId());
        store_ = std::string(here) + "\\" + name;
        CreateDirectoryA(store_.c_str(), nullptr);
        portFile_ = store_ + "\\service.port";
        const std::string dataPortFile = store_ + "\\data.port";
        DeleteFileA(portFile_.c_str());
        DeleteFileA(dataPortFile.c_str());
        DeleteFileA(LogPath().c_str());
        const std::string unixStore = UnixPath(store_);
        std::string command = "Z:\\usr\\bin\\python3 " + std::string(source) +
                              "/tools/servicesim/servicesim.py" + " --port 0 --store " + unixStore +
                              " --port-file " + unixStore + "/service.port --data-port 0 --data-port-file " +
                              unixStore + "/data.port --lifetime 300";
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                            &process))
            return Fail("cannot start python3: error " + std::to_string(GetLastError()));
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
        for (int i = 0; i < 400; ++i) {
            std::ifstream in(dataPortFile);
            if (in >> port_ && port_ > 0) return true;
            Sleep(25);
        }
        return Fail("the data server did not report its port");
    }
    ~DataServerProcess() {
        if (!portFile_.empty()) DeleteFileA(portFile_.c_str());
    }

    // The base address of the data server, or of one of its fault variants ("doctype",
    // "late-1500").
    std::string Base(const std::string& variant = "") const {
        const std::string base = "http://127.0.0.1:" + std::to_string(port_) + "/";
        return variant.empty() ? base : base + "v/" + variant + "/";
    }
    const std::string& Error() const { return error_; }
    std::string LogText() const {
        std::ifstream in(LogPath(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Waits until the log holds text (at most 10 s).
    bool WaitForLog(const std::string& text) const {
        for (int i = 0; i < 1000; ++i) {
            if (LogText().find(text) != std::string::npos) return true;
            Sleep(10);
        }
        return false;
    }
    // How often text occurs in the log.
    size_t CountInLog(const std::string& text) const {
        const std::string log = LogText();
        size_t count = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++count;
        return count;
    }

private:
    std::string LogPath() const { return store_ + "\\requests.log"; }
    bool Fail(const std::string& why) {
        error_ = why;
        return false;
    }
    static std::string UnixPath(const std::string& windowsPath) {
        std::string path = windowsPath;
        if (path.size() >= 2 && (path[0] == 'Z' || path[0] == 'z') && path[1] == ':') path = path.substr(2);
        for (char& c : path) {
            if (c == '\\') c = '/';
        }
        return path;
    }
    std::string store_;
    std::string portFile_;
    std::string error_;
    int port_ = 0;
};
