// Conversion through the system's ANSI code page (paths for FreeType, registry values,
// network texts), and the bridge between the Win32 wide strings and the core's UTF-16 strings.
#pragma once

#include <string>
#include <string_view>

// Characters the code page lacks become the system's default character.
std::string WideToAnsi(const wchar_t* text);
std::wstring AnsiToWide(const char* text);

// wchar_t is 16 bits on Windows, so these only change the string type.
std::wstring ToWString(std::u16string_view text);
std::u16string ToU16String(std::wstring_view text);
