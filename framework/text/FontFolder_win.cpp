// Where the programs find their font files: the Fonts folder under the Windows folder.
#include "framework/text/FontFolder.h"

#include "framework/strings/AnsiConversion.h"
#include "framework/platform/Win32.h"

std::wstring FontFilePath(const std::wstring& faceFile) {
    wchar_t folder[MAX_PATH] = {};
    const UINT length = GetWindowsDirectoryW(folder, MAX_PATH);
    std::wstring path(folder, length < MAX_PATH ? length : 0);
    return path + L"\\Fonts\\" + faceFile;
}

std::string AnsiFontFilePath(const std::wstring& faceFile) {
    return WideToAnsi(FontFilePath(faceFile).c_str());
}
