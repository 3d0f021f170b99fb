// A test double for a program the editor starts (the updater): appends its command line to
// "<its own name>-command.log" beside itself and ends with 0.
#include <cstdio>
#include <string>

#include "framework/platform/Win32.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string log(path, length);
    const size_t dot = log.find_last_of('.');
    if (dot != std::string::npos) log.resize(dot);
    log += "-command.log";
    if (std::FILE* out = std::fopen(log.c_str(), "ab")) {
        std::fprintf(out, "%s\n", commandLine ? commandLine : "");
        std::fclose(out);
    }
    return 0;
}
