// The log of Skype's ERROR replies: "error_log.txt" in the current directory, created anew at
// the first ERROR of the process and kept open until the process ends. Each line is written
// whole, however long the reply, and flushed at once. The log stays small while nothing
// changes: an error that repeats the line before it is not written again, and the file stops
// at a fixed size. Control characters of Skype's text are written escaped, so a reply cannot
// forge a line of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>

constexpr size_t ERROR_LOG_MAX_BYTES = 1024 * 1024;

class SkypeErrorLog {
public:
    explicit SkypeErrorLog(std::string path, size_t maxBytes = ERROR_LOG_MAX_BYTES)
        : path_(std::move(path)), maxBytes_(maxBytes) {}
    ~SkypeErrorLog();
    SkypeErrorLog(const SkypeErrorLog&) = delete;
    SkypeErrorLog& operator=(const SkypeErrorLog&) = delete;

    // Writes "Skype(<dwData>): <text>\n", creating the file at the first call; every byte of
    // text below 0x20 and 0x7F is written as \xNN. True when the line is in the log (written
    // now, or the same as the line before it); false when the file cannot be created or
    // written (reported once on standard error) or is full (noted once in the log itself).
    bool Append(uint32_t dwData, std::string_view text);

    // The log of the process, at "error_log.txt" unless SetProcessLogPath named another file
    // before its first line (the fuzzer sends its lines to the null device).
    static SkypeErrorLog& Process();
    static void SetProcessLogPath(std::string path);

private:
    bool Write(const std::string& bytes);

    std::mutex lock_;
    std::string path_;
    const size_t maxBytes_;
    FILE* file_ = nullptr;
    bool opened_ = false;
    bool full_ = false;
    size_t written_ = 0;
    std::string lastLine_;
};
