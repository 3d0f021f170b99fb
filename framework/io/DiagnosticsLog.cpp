// The diagnostics log's writer: formats the line and appends it to the file the environment
// names, under one lock so that lines of different threads never interleave.
#include "framework/io/DiagnosticsLog.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace {

std::mutex& LogLock() {
    static std::mutex lock;
    return lock;
}

std::string& ProgramName() {
    static std::string name = "-";
    return name;
}

void AppendEscaped(std::string& out, const std::string& word) {
    static const char HEX[] = "0123456789ABCDEF";
    for (unsigned char c : word) {
        if (c == '%' || c == ' ' || c == '=' || c < 0x20 || c == 0x7F) {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
}

}  // namespace

namespace DiagnosticsLog {

void SetProgram(const std::string& program) noexcept {
    try {
        std::lock_guard<std::mutex> hold(LogLock());
        ProgramName() = program.empty() ? "-" : program;
    } catch (...) {
    }
}

std::string FormatLine(const std::string& program, const std::string& event,
                       std::initializer_list<DiagnosticsField> fields) {
    std::string line;
    AppendEscaped(line, program);
    line += ' ';
    AppendEscaped(line, event);
    for (const DiagnosticsField& field : fields) {
        line += ' ';
        AppendEscaped(line, field.key);
        line += '=';
        AppendEscaped(line, field.value);
    }
    return line;
}

void Write(const std::string& event, std::initializer_list<DiagnosticsField> fields) noexcept {
    try {
        const char* path = std::getenv(DIAGNOSTICS_LOG_VARIABLE);
        if (!path || !*path) return;
        std::lock_guard<std::mutex> hold(LogLock());
        const std::string line = FormatLine(ProgramName(), event, fields) + "\n";
        FILE* file = std::fopen(path, "ab");
        if (!file) return;
        std::fwrite(line.data(), 1, line.size(), file);
        std::fclose(file);
    } catch (...) {
        // A diagnostics line is never worth a failure of the program that writes it.
    }
}

void Dialog(int textId, int titleId, int mode) noexcept {
    Write("dialog", {{"text", textId}, {"title", titleId}, {"mode", mode}});
}

void Page(int index) noexcept {
    Write("page", {{"index", index}});
}

}  // namespace DiagnosticsLog
