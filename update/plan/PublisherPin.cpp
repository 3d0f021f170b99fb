// The signer comparison.
#include "update/plan/PublisherPin.h"

// Decides whether a signer is the expected publisher by an exact, case-sensitive name comparison
// and then, if one is configured, by thumbprint. Both thumbprints pass through
// NormaliseThumbprint, so "ab:cd" and "ABCD" compare equal.
std::string NormaliseThumbprint(std::string_view thumbprint) {
    std::string digits;
    for (char c : thumbprint) {
        if (c == ' ' || c == ':') continue;
        if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 32);
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return std::string();
        digits += c;
    }
    return digits;
}

std::string HexDigits(const uint8_t* bytes, size_t count) {
    static const char DIGITS[] = "0123456789ABCDEF";
    std::string out;
    for (size_t i = 0; i < count; ++i) {
        out += DIGITS[bytes[i] >> 4];
        out += DIGITS[bytes[i] & 15];
    }
    return out;
}

bool PublisherMatches(const ExpectedPublisher& expected, std::u16string_view signerName,
                      std::string_view signerThumbprint) {
    if (expected.name.empty() || signerName != expected.name) return false;
    // A value of only blanks and colons counts as not configured.
    const bool configured = expected.thumbprint.find_first_not_of(" :") != std::string::npos;
    if (!configured) return true;
    const std::string wanted = NormaliseThumbprint(expected.thumbprint);
    // SHA-256 gives 32 bytes, hence 64 digits. The length test also stops two malformed
    // thumbprints, both normalised to empty, from matching.
    return wanted.size() == 64 && wanted == NormaliseThumbprint(signerThumbprint);
}
