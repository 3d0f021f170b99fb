// Reads standard input on a thread of its own and hands over complete lines, so the driver's
// thread can keep dispatching messages while no request is there.
#pragma once

#include <deque>
#include <mutex>
#include <string>

#include "framework/platform/Win32.h"

class LineReader {
public:
    // Starts reading `input` at once.
    explicit LineReader(HANDLE input);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // Signalled while a line is waiting or the input has ended.
    HANDLE Ready() const { return ready_; }
    // The next line (without its "\n"); false when none is waiting.
    bool Next(std::string& line);
    // True once the input has ended and every line has been taken.
    bool Ended();

private:
    static DWORD WINAPI Run(void* self);
    void Read();

    HANDLE input_;
    HANDLE ready_;
    HANDLE thread_ = nullptr;
    std::mutex lock_;
    std::deque<std::string> lines_;
    bool ended_ = false;
};
