// Where the programs find their font files: the Fonts folder under the Windows folder.
#pragma once

#include <string>

// The Windows folder as the system reports it, "\Fonts\" and the face file name.
std::wstring FontFilePath(const std::wstring& faceFile);
// The same path in the ANSI code page, the form FreeType opens.
std::string AnsiFontFilePath(const std::wstring& faceFile);
