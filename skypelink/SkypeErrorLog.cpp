// The ERROR reply log, written with stdio in text mode.
#include "skypelink/SkypeErrorLog.h"

namespace {

std::string& ProcessLogPath() {
    static std::string path = "error_log.txt";
    return path;
}

}  // namespace

SkypeErrorLog::~SkypeErrorLog() {
    if (file_ != nullptr) std::fclose(file_);
}

bool SkypeErrorLog::Append(uint32_t dwData, std::string_view text) {
    // Held over opening and writing, so that lines from several threads do not mix.
    std::lock_guard<std::mutex> hold(lock_);
    if (!opened_) {
        // Set before the try, so a failed creation is not repeated or reported again.
        opened_ = true;
        file_ = std::fopen(path_.c_str(), "w");
        if (file_ == nullptr) std::fprintf(stderr, "skypelink: cannot create %s\n", path_.c_str());
    }
    if (file_ == nullptr) return false;
    std::string line = "Skype(" + std::to_string(dwData) + "): ";
    line.append(text.data(), text.size());
    line += '\n';
    bool written = std::fwrite(line.data(), 1, line.size(), file_) == line.size();
    // The flush comes first in the condition, so it runs even after a short write.
    return std::fflush(file_) == 0 && written;
}

SkypeErrorLog& SkypeErrorLog::Process() {
    // The path is copied at the first call; SetProcessLogPath has no effect on the log after that.
    static SkypeErrorLog log(ProcessLogPath());
    return log;
}

void SkypeErrorLog::SetProcessLogPath(std::string path) {
    ProcessLogPath() = std::move(path);
}
