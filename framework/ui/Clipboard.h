// The system clipboard's text (CF_UNICODETEXT), for the edit boxes and for the panels that copy
// a text for the user to paste elsewhere.
#pragma once

#include <string>
#include <string_view>

// Puts the text on the clipboard in place of what it held; true only when the clipboard took
// it (false when it could not be opened or emptied, or the memory or the data could not be
// set).
bool WriteClipboardText(std::u16string_view text);
// The clipboard's text: up to its first zero unit or, without one, to the end of its block
// (nothing is read past the size the clipboard gives); false when the clipboard cannot be
// opened or holds no text.
bool ReadClipboardText(std::wstring& out);
