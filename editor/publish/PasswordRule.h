// The one rule for the login password the publish request carries and the remembered login
// keeps: a typed password is always hashed, whatever its length; a remembered digest goes
// unchanged only while its box still shows it unedited. Platform-free.
#pragma once

#include <string>
#include <string_view>

// 32 lower-case hexadecimal digits.
bool IsHexDigest(std::string_view text);

// ansiText is the box's text in the 8-bit code page. With uneditedRememberedDigest set (the
// box was filled with the remembered digest and has not been edited since) and the text a
// digest, the text itself; otherwise the MD5 digest of the text.
std::string PasswordDigestFor(const std::string& ansiText, bool uneditedRememberedDigest);
