// Stands in for a downloaded installer in the updater's tests: appends its own file name, its
// command line and its current folder to installed.log beside it, and ends with exit code 0.
// While a file "hold-installer" lies beside it (at most a minute) it waits, so that a test can
// watch the updater while an installer runs.
#include "framework/platform/Win32.h"

#include <string>

namespace {

void AppendLine(const std::wstring& path, const std::wstring& line) {
    HANDLE file = CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    const int size = WideCharToMultiByte(CP_UTF8, 0, line.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(size > 0 ? size - 1 : 0, '\0');
    if (size > 1) WideCharToMultiByte(CP_UTF8, 0, line.c_str(), -1, &utf8[0], size, nullptr, nullptr);
    utf8 += "\n";
    DWORD written = 0;
    WriteFile(file, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
    CloseHandle(file);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring path = self;
    const size_t slash = path.find_last_of(L'\\');
    const std::wstring folder = path.substr(0, slash);
    wchar_t current[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, current);
    AppendLine(folder + L"\\" STAND_IN_LOG,
               path.substr(slash + 1) + L"|" + GetCommandLineW() + L"|" + current);
    const std::wstring hold = folder + L"\\hold-installer";
    for (int i = 0; i < 1200 && GetFileAttributesW(hold.c_str()) != INVALID_FILE_ATTRIBUTES; ++i) Sleep(50);
    return 0;
}
