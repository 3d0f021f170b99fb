// Test helper: the sample news and download host (tools/servicesim/newshttp.py) started from a
// Wine test on a free port, and stopped again by removing its port file.
#pragma once

#include <string>

#include "framework/platform/Win32.h"
#include "tests/support/PythonPeer.h"

class NewsHost : public PythonPeer {
public:
    // downloads: the Unix folder of the sample installers (may be empty).
    bool Start(const std::string& downloads) {
        const std::string here = CurrentFolder();
        const std::string name =
            "newshost-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++serial_);
        const std::string portFile = here + "\\" + name + ".port";
        DeleteFileA(portFile.c_str());
        std::string arguments = "--port 0 --port-file " + UnixPath(portFile) + " --lifetime 240 --gate-seconds 20";
        if (!downloads.empty()) arguments += " --downloads " + downloads;
        return Launch("tools/servicesim/newshttp.py", arguments, portFile, portFile, 15000, "the news host");
    }

    std::string Address(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(Port()) + path;
    }

private:
    static inline int serial_ = 0;
};
