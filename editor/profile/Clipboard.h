// Putting a text on the clipboard for the user to paste elsewhere.
#pragma once

#include <string>

// The text as CF_UNICODETEXT; true only when the clipboard took it (false when it could not
// be opened or emptied, or the memory or the data could not be set).
bool CopyTextToClipboard(const std::wstring& text);
