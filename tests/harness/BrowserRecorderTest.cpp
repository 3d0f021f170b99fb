// Test bed self-check: "iexplore" started through the shell is the recorder, which logs its address.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "framework/platform/Win32.h"
#include <shellapi.h>

namespace {

// Takes the log's place from the environment, or a fixed path when the variable is not set. A Unix
// path is turned into its form on Wine's Z: drive: "/tmp/a.log" becomes "Z:\tmp\a.log".
std::string RecorderLogPath() {
    char path[MAX_PATH] = {};
    if (!GetEnvironmentVariableA("IEXPLORE_RECORD_LOG", path, MAX_PATH)) return "C:\\iexplore-record.log";
    std::string p = path;
    if (!p.empty() && p[0] == '/') {
        p = "Z:" + p;
        for (char& c : p) if (c == '/') c = '\\';
    }
    return p;
}

// A file that cannot be opened gives an empty text, so the caller can go on polling until the
// recorder has created it.
std::string ReadAll(const std::string& path) {
    std::string text;
    if (FILE* f = fopen(path.c_str(), "rb")) {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
        fclose(f);
    }
    return text;
}

TEST(TestBed, BrowserProgramIsTheRecorder) {
    const std::string log = RecorderLogPath();
    // The process id sets this run's address apart from lines that earlier runs left in the log,
    // which is not cleared here.
    const std::string address = "http://127.0.0.1:9/test-bed?pid=" + std::to_string(GetCurrentProcessId());
    const HINSTANCE result = ShellExecuteA(nullptr, nullptr, "iexplore", address.c_str(), nullptr, SW_SHOW);
    // ShellExecute reports success with a value above 32; smaller values are error codes.
    ASSERT_GT(reinterpret_cast<INT_PTR>(result), 32) << "ShellExecute could not start \"iexplore\"";
    bool seen = false;
    // The started program runs on its own, so its log line may come later. 100 tries with 50 ms
    // between them allow about five seconds.
    for (int i = 0; i < 100 && !seen; ++i) {
        seen = ReadAll(log).find(address) != std::string::npos;
        if (!seen) Sleep(50);
    }
    EXPECT_TRUE(seen) << "the recorder did not log " << address << " in " << log;
}

}  // namespace
