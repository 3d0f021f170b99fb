// Starts a program with an exact command line and ends with its exit code, so a test can give
// the editor a command line as the shell would (Wine quotes the arguments it is given):
//     launcher.exe PROGRAM TAIL      runs "PROGRAM" TAIL and waits at most a minute.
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
    LocalFree(arguments);
    DWORD code = 202;
    if (WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0) GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
}
