// The password digest rule.
#include "editor/publish/PasswordRule.h"

#include "editor/net/Md5.h"

// Decides whether a password's text goes out as it stands or as its MD5 digest.
bool IsHexDigest(std::string_view text) {
    if (text.size() != 32) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string PasswordDigestFor(const std::string& ansiText, bool uneditedRememberedDigest) {
    // A typed password that happens to be 32 hex digits comes without the flag and is hashed like
    // any other.
    if (uneditedRememberedDigest && IsHexDigest(ansiText)) return ansiText;
    Md5Hex digest;
    digest.Hash(ansiText.c_str());
    return digest.GetHex();
}
