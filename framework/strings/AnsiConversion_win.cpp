// ANSI code-page conversion. Short texts go through the fixed 512-unit buffers; a text that
// does not fit them is converted whole rather than cut off.
#include "framework/strings/AnsiConversion.h"

#include <vector>

#include "framework/platform/Win32.h"

namespace {
constexpr int FIXED_BUFFER_UNITS = 512;
}

std::string WideToAnsi(const wchar_t* text) {
    if (!text) return std::string();
    char fixed[FIXED_BUFFER_UNITS] = {};
    // -1: the terminator is converted too, so a result that fits ends in a zero byte.
    if (WideCharToMultiByte(CP_ACP, 0, text, -1, fixed, FIXED_BUFFER_UNITS, nullptr, nullptr) > 0)
        return std::string(fixed);
    const int needed = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (needed <= 0) return std::string();
    std::vector<char> buffer(static_cast<size_t>(needed) + 1, 0);
    WideCharToMultiByte(CP_ACP, 0, text, -1, buffer.data(), needed, nullptr, nullptr);
    return std::string(buffer.data());
}

std::wstring AnsiToWide(const char* text) {
    if (!text) return std::wstring();
    const int length = static_cast<int>(strlen(text));
    if (length == 0) return std::wstring();
    wchar_t fixed[FIXED_BUFFER_UNITS] = {};
    if (length < FIXED_BUFFER_UNITS &&
        MultiByteToWideChar(CP_ACP, 0, text, length, fixed, FIXED_BUFFER_UNITS - 1) > 0)
        return std::wstring(fixed);
    const int needed = MultiByteToWideChar(CP_ACP, 0, text, length, nullptr, 0);
    if (needed <= 0) return std::wstring();
    std::vector<wchar_t> buffer(static_cast<size_t>(needed) + 1, 0);
    MultiByteToWideChar(CP_ACP, 0, text, length, buffer.data(), needed);
    return std::wstring(buffer.data());
}

std::wstring ToWString(std::u16string_view text) {
    static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows wide characters are UTF-16 units");
    return std::wstring(reinterpret_cast<const wchar_t*>(text.data()), text.size());
}

std::u16string ToU16String(std::wstring_view text) {
    return std::u16string(reinterpret_cast<const char16_t*>(text.data()), text.size());
}
