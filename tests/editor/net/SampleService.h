// Test helper: the sample service (tools/servicesim, a Python program) started from a Wine test
// on a free port with its own store, and stopped again by removing its port file.
#pragma once

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "framework/platform/Win32.h"

class SampleService {
public:
    // extraArguments are passed on as they stand (Unix paths, no blanks inside an argument).
    bool Start(const std::string& baseName, const std::string& extraArguments) {
        const char* source = std::getenv("PROJECT_SOURCE_DIR");
        if (source == nullptr) {
            error_ = "PROJECT_SOURCE_DIR is not set";
            return false;
        }
        char here[MAX_PATH] = {};
        GetCurrentDirectoryA(MAX_PATH, here);
        // A fresh store per run, so numbering starts again and nothing of an earlier run is seen.
        const std::string storeName = baseName + "-" + std::to_string(GetCurrentProcessId());
        store_ = UnixPath(here) + "/" + storeName;
        portFileWindows_ = std::string(here) + "\\" + storeName + ".port";
        DeleteFileA(portFileWindows_.c_str());
        CreateDirectoryA((std::string(here) + "\\" + storeName).c_str(), nullptr);
        storeWindows_ = std::string(here) + "\\" + storeName;
        std::string command = "Z:\\usr\\bin\\python3 " + std::string(source) + "/tools/servicesim/servicesim.py" +
                              " --port 0 --store " + store_ + " --port-file " + UnixPath(here) + "/" +
                              storeName + ".port --lifetime 240 " + extraArguments;
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
            error_ = "cannot start python3: error " + std::to_string(GetLastError());
            return false;
        }
        if (process.hProcess) CloseHandle(process.hProcess);
        if (process.hThread) CloseHandle(process.hThread);
        for (int i = 0; i < 300; ++i) {
            std::ifstream portFile(portFileWindows_);
            if (portFile >> port_ && port_ > 0) return true;
            Sleep(50);
        }
        error_ = "the sample service did not report its port";
        return false;
    }
    void Stop() {
        if (!portFileWindows_.empty()) DeleteFileA(portFileWindows_.c_str());
    }
    ~SampleService() { Stop(); }

    int Port() const { return port_; }
    const std::string& Error() const { return error_; }
    // The store folder as this process sees it.
    const std::string& StoreFolder() const { return storeWindows_; }

private:
    static std::string UnixPath(const std::string& windowsPath) {
        std::string path = windowsPath;
        if (path.size() >= 2 && (path[0] == 'Z' || path[0] == 'z') && path[1] == ':') path = path.substr(2);
        for (char& c : path) {
            if (c == '\\') c = '/';
        }
        return path;
    }
    std::string store_;
    std::string storeWindows_;
    std::string portFileWindows_;
    std::string error_;
    int port_ = 0;
};
