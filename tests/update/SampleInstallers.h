// Test helper: the build's signed sample installers and stand-ins (tests/update/CMakeLists.txt)
// and the publisher they were signed by, as the Wine tests of the updater find them.
#pragma once

#include <cstdlib>
#include <fstream>
#include <string>

#include "update/plan/PublisherPin.h"

namespace sample_installers {

inline std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

inline std::wstring WindowsPath(const std::string& unixPath) {
    std::wstring path = L"Z:";
    for (char c : unixPath) path += c == '/' ? L'\\' : static_cast<wchar_t>(c);
    return path;
}

// A file of the sample host's downloads (signed.exe, full.exe, older.exe, unsigned.exe, ...).
inline std::wstring Download(const wchar_t* name) {
    return WindowsPath(Environment("UPDATE_TEST_DOWNLOADS")) + L"\\" + name;
}

// A stand-in program (merge_standin.exe, editor_standin.exe, ...).
inline std::wstring StandIn(const wchar_t* name) {
    return WindowsPath(Environment("UPDATE_TEST_STANDINS")) + L"\\" + name;
}

// The build's publisher: its name and the thumbprint make_keys.sh wrote into the header.
inline ExpectedPublisher BuildPublisher() {
    std::string path = "Z:" + Environment("UPDATE_PIN_HEADER");
    for (char& c : path) c = c == '/' ? '\\' : c;
    std::ifstream header(path);
    ExpectedPublisher publisher{u"Tessu Avatar Updates", ""};
    std::string line;
    while (std::getline(header, line)) {
        const size_t at = line.find("THUMBPRINT \"");
        if (at != std::string::npos) publisher.thumbprint = line.substr(at + 12, 64);
    }
    return publisher;
}

}  // namespace sample_installers
