// Test helper: the sample service (tools/servicesim) started from a Wine test with its data
// server on a free port and a store of its own, read back through its request log, and
// stopped again by removing its port file.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "framework/platform/Win32.h"
#include "tests/support/PythonPeer.h"

class DataServerProcess : public PythonPeer {
public:
    bool Start(const std::string& baseName) {
        store_ = CurrentFolder() + "\\" + baseName + "-" + std::to_string(GetCurrentProcessId());
        CreateDirectoryA(store_.c_str(), nullptr);
        const std::string portFile = store_ + "\\service.port";
        const std::string dataPortFile = store_ + "\\data.port";
        DeleteFileA(portFile.c_str());
        DeleteFileA(dataPortFile.c_str());
        DeleteFileA(LogPath().c_str());
        const std::string unixStore = UnixPath(store_);
        return Launch("tools/servicesim/servicesim.py",
                      "--port 0 --store " + unixStore + " --port-file " + unixStore +
                          "/service.port --data-port 0 --data-port-file " + unixStore + "/data.port --lifetime 300",
                      dataPortFile, portFile, 10000, "the data server");
    }

    // The base address of the data server, or of one of its fault variants ("doctype",
    // "late-1500").
    std::string Base(const std::string& variant = "") const {
        const std::string base = "http://127.0.0.1:" + std::to_string(Port()) + "/";
        return variant.empty() ? base : base + "v/" + variant + "/";
    }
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
    std::string store_;
};
