// The expected publisher of the installers: the signer's name and the SHA-256 thumbprint of its
// certificate. A signed installer is run only when its signer matches both; an empty expected
// thumbprint leaves the name alone to decide (for a publisher whose certificate is renewed,
// where the system's own trust in the certificate's issuer carries the check).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct ExpectedPublisher {
    std::u16string name;
    std::string thumbprint;  // as configured: hex digits, blanks and colons allowed
};

// The hex digits of a thumbprint in upper case, blanks and colons dropped; empty when anything
// else is in it.
std::string NormaliseThumbprint(std::string_view thumbprint);

// The upper-case hex form of bytes.
std::string HexDigits(const uint8_t* bytes, size_t count);

// Whether a signer (its certificate's simple name, its SHA-256 thumbprint in hex) is the
// expected publisher. No name, and a configured thumbprint that is malformed, match nothing.
bool PublisherMatches(const ExpectedPublisher& expected, std::u16string_view signerName,
                      std::string_view signerThumbprint);
