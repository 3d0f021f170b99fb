// Starts a program with an exact command line and ends with its exit code, so a test can give
// the editor a command line as the shell would (Wine quotes the arguments it is given):
//     launcher.exe PROGRAM TAIL      runs "PROGRAM" TAIL and waits at most a minute.
//     launcher.exe PROGRAM TAIL GATE  runs it and ends with 0 once the file GATE is gone (at
//                                     most a minute): a starter slow to end, as the updater
//                                     may be after starting the editor.
#include <string>

#include "framework/platform/Win32.h"

#include <shellapi.h>

int main() {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!arguments || count < 2) return 200;
    std::wstring commandLine = L"\"" + std::wstring(arguments[1]) + L"\"";
    if (count >= 3) commandLine += L" " + std::wstring(arguments[2]);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(arguments[1], &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return 201;
    const std::wstring gate = count >= 4 ? arguments[3] : L"";
    LocalFree(arguments);
    if (!gate.empty()) {
        for (int i = 0; i < 1200 && GetFileAttributesW(gate.c_str()) != INVALID_FILE_ATTRIBUTES; ++i) Sleep(50);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        return 0;
    }
    DWORD code = 202;
    if (WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0) GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
}
