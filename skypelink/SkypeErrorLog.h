// The log of Skype's ERROR replies: "error_log.txt" in the current directory, created anew at
// the first ERROR of the process and kept open until the process ends. Each line is written
// whole, however long the reply, and flushed at once.
#pragma once

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>

class SkypeErrorLog {
public:
    explicit SkypeErrorLog(std::string path) : path_(std::move(path)) {}
    ~SkypeErrorLog();
    SkypeErrorLog(const SkypeErrorLog&) = delete;
    SkypeErrorLog& operator=(const SkypeErrorLog&) = delete;

    // Writes "Skype(<dwData>): <text>\n", creating the file at the first call. False when the
    // file cannot be created or written (reported once on standard error).
    bool Append(uint32_t dwData, std::string_view text);

    // The log of the process, at "error_log.txt" unless SetProcessLogPath named another file
    // before its first line (the fuzzer sends its lines to the null device).
    static SkypeErrorLog& Process();
    static void SetProcessLogPath(std::string path);

private:
    std::mutex lock_;
    std::string path_;
    FILE* file_ = nullptr;
    bool opened_ = false;
};
