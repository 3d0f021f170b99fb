// The reading thread: blocks in ReadFile and queues each complete line.
#include "tools/driver/LineReader_win.h"

// A background thread cuts the input into lines while the consumer takes them with Next and checks
// Ended. Both sides share lines_ and ended_ under lock_. The manual-reset event ready_ stays
// signalled until Next finds the queue empty, and for good once the input has ended.
LineReader::LineReader(HANDLE input) : input_(input), ready_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    thread_ = CreateThread(nullptr, 0, Run, this, 0, nullptr);
    if (!thread_) {
        // Without a thread nobody else would signal the event, so a waiter would never wake.
        ended_ = true;
        SetEvent(ready_);
    }
}

LineReader::~LineReader() {
    // The thread may be blocked in ReadFile for good; the process ends right after this.
    if (thread_) CloseHandle(thread_);
    CloseHandle(ready_);
}

DWORD WINAPI LineReader::Run(void* self) {
    try {
        static_cast<LineReader*>(self)->Read();
    } catch (...) {
    }
    return 0;
}

void LineReader::Read() {
    std::string pending;
    char buffer[4096];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(input_, buffer, sizeof(buffer), &got, nullptr) || got == 0) break;
        // Keeps a partial line for the next block: "ab\ncd" queues "ab" and leaves "cd".
        pending.append(buffer, got);
        size_t end;
        while ((end = pending.find('\n')) != std::string::npos) {
            std::lock_guard<std::mutex> hold(lock_);
            lines_.push_back(pending.substr(0, end));
            pending.erase(0, end + 1);
            SetEvent(ready_);
        }
    }
    std::lock_guard<std::mutex> hold(lock_);
    ended_ = true;
    SetEvent(ready_);
}

bool LineReader::Next(std::string& line) {
    std::lock_guard<std::mutex> hold(lock_);
    if (lines_.empty()) {
        // Resetting under the lock cannot erase the signal of a line being queued at the same
        // moment.
        if (!ended_) ResetEvent(ready_);
        return false;
    }
    line = lines_.front();
    lines_.pop_front();
    return true;
}

bool LineReader::Ended() {
    std::lock_guard<std::mutex> hold(lock_);
    return ended_ && lines_.empty();
}
