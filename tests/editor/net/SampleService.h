// Test helper: the sample service (tools/servicesim, a Python program) started from a Wine test
// on a free port with its own store, and stopped again by removing its port file.
#pragma once

#include <string>

#include "framework/platform/Win32.h"
#include "tests/support/PythonPeer.h"

class SampleService : public PythonPeer {
public:
    // extraArguments are passed on as they stand (Unix paths, no blanks inside an argument).
    bool Start(const std::string& baseName, const std::string& extraArguments) {
        const std::string here = CurrentFolder();
        // A fresh store per run, so numbering starts again and nothing of an earlier run is seen.
        const std::string storeName = baseName + "-" + std::to_string(GetCurrentProcessId());
        const std::string portFile = here + "\\" + storeName + ".port";
        DeleteFileA(portFile.c_str());
        storeWindows_ = here + "\\" + storeName;
        CreateDirectoryA(storeWindows_.c_str(), nullptr);
        return Launch("tools/servicesim/servicesim.py",
                      "--port 0 --store " + UnixPath(storeWindows_) + " --port-file " + UnixPath(portFile) +
                          " --lifetime 240 " + extraArguments,
                      portFile, portFile, 15000, "the sample service");
    }

    // The store folder as this process sees it.
    const std::string& StoreFolder() const { return storeWindows_; }

private:
    std::string storeWindows_;
};
