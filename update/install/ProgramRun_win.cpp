// Process start and wait.
#include "update/install/ProgramRun.h"

#include "framework/platform/Win32.h"

#include <vector>

// The program path goes in twice: as the application name, so the system does not have to search
// for it, and quoted as the command line, so a path with spaces stays one argument.
bool RunAndWait(const std::wstring& program, const std::wstring& folder, void (*started)(void*),
                void* context, unsigned long* error) {
    std::wstring commandLine = L"\"" + program + L"\"";
    // CreateProcessW may write into its command line, so it gets a mutable, terminated copy.
    std::vector<wchar_t> writable(commandLine.begin(), commandLine.end());
    writable.push_back(L'\0');
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(program.c_str(), writable.data(), nullptr, nullptr, TRUE, NORMAL_PRIORITY_CLASS,
                        nullptr, folder.c_str(), &startup, &process)) {
        *error = GetLastError();
        return false;
    }
    // Called before the wait, since the wait lasts as long as the program runs.
    if (started) started(context);
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    *error = 0;
    return true;
}

std::wstring SystemErrorText(unsigned long error) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // A code without a system text still gives a readable message, such as "Error 1234".
    std::wstring message = length && text ? std::wstring(text, length) : L"Error " + std::to_wstring(error);
    if (text) LocalFree(text);
    return message;
}
