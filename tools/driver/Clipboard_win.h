// The clipboard's Unicode text, read and written.
#pragma once

#include <string>

// False when the clipboard cannot be opened (after retrying for a second) or holds no text.
bool ReadClipboardText(std::u16string& text);
bool WriteClipboardText(const std::u16string& text);
