// The ERROR reply log, written with stdio in text mode.
#include "skypelink/SkypeErrorLog.h"

namespace {

const char* const FULL_LINE = "Skype: the log is full; later errors are not written\n";

std::string& ProcessLogPath() {
    static std::string path = "error_log.txt";
    return path;
}

// Skype's text with its control characters as \xNN: a CR or LF cannot start a line.
std::string Printable(std::string_view text) {
    static const char HEX[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            out += c;
            continue;
        }
        out += "\\x";
        out += HEX[byte >> 4];
        out += HEX[byte & 0xF];
    }
    return out;
}

}  // namespace

SkypeErrorLog::~SkypeErrorLog() {
    if (file_ != nullptr) std::fclose(file_);
}

bool SkypeErrorLog::Append(uint32_t dwData, std::string_view text) {
    std::lock_guard<std::mutex> hold(lock_);
    if (!opened_) {
        opened_ = true;
        file_ = std::fopen(path_.c_str(), "w");
        if (file_ == nullptr) std::fprintf(stderr, "skypelink: cannot create %s\n", path_.c_str());
    }
    if (file_ == nullptr || full_) return false;
    std::string line = "Skype(" + std::to_string(dwData) + "): " + Printable(text) + '\n';
    // A request repeated while nothing changes gets the same answer every time: one line.
    if (line == lastLine_) return true;
    if (written_ + line.size() + std::char_traits<char>::length(FULL_LINE) > maxBytes_) {
        full_ = true;
        Write(FULL_LINE);
        return false;
    }
    lastLine_ = line;
    return Write(line);
}

bool SkypeErrorLog::Write(const std::string& bytes) {
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size();
    written_ += bytes.size();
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
