// The one check for text from outside (Skype handles, peers' handles) that is about to name a
// file: it must be a plain file name that cannot leave its folder or name a device.
#pragma once

#include <string>
#include <string_view>

constexpr size_t SAFE_FILE_NAME_MAX = 128;  // UTF-16 units

// Not empty, at most SAFE_FILE_NAME_MAX units, no path separator, no "..", none of <>:"|?*
// or control characters, no trailing dot or blank, and no device name (CON, PRN, AUX, NUL,
// CONIN$, CONOUT$, CLOCK$, COM1-9, LPT1-9 and COM/LPT with a superscript 1-3) with or
// without an extension.
bool IsSafeFileName(std::u16string_view name);
// The same for UTF-8 text; text that is not well-formed UTF-8 is not safe.
bool IsSafeFileNameUtf8(std::string_view name);
