// Letter case of the ASCII letters only, for protocol words, schemes and command-line forms in
// texts of either width; language text never goes through these. Platform-free.
#pragma once

#include <cstddef>
#include <string_view>

// The letter in lower case when it is an ASCII capital; any other character as it is.
template <class Char>
constexpr Char AsciiLower(Char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<Char>(c - 'A' + 'a') : c;
}

namespace ascii_case {

template <class Char>
bool StartsWith(std::basic_string_view<Char> text, std::basic_string_view<Char> lowerPrefix) {
    if (text.size() < lowerPrefix.size()) return false;
    for (size_t i = 0; i < lowerPrefix.size(); ++i) {
        if (AsciiLower(text[i]) != lowerPrefix[i]) return false;
    }
    return true;
}

template <class Char>
size_t WebSchemeLength(std::basic_string_view<Char> text) {
    static constexpr Char HTTP[] = {'h', 't', 't', 'p', ':', '/', '/'};
    static constexpr Char HTTPS[] = {'h', 't', 't', 'p', 's', ':', '/', '/'};
    if (StartsWith(text, std::basic_string_view<Char>(HTTP, 7))) return 7;
    if (StartsWith(text, std::basic_string_view<Char>(HTTPS, 8))) return 8;
    return 0;
}

}  // namespace ascii_case

// Whether text begins with lowerPrefix (given in lower case), the ASCII letters of text compared
// in either case.
inline bool StartsWithIgnoringAsciiCase(std::string_view text, std::string_view lowerPrefix) {
    return ascii_case::StartsWith(text, lowerPrefix);
}
inline bool StartsWithIgnoringAsciiCase(std::u16string_view text, std::u16string_view lowerPrefix) {
    return ascii_case::StartsWith(text, lowerPrefix);
}

// The length of a leading "http://" (7) or "https://" (8) in any ASCII case; 0 without one.
inline size_t WebSchemeLength(std::string_view text) { return ascii_case::WebSchemeLength(text); }
inline size_t WebSchemeLength(std::u16string_view text) { return ascii_case::WebSchemeLength(text); }
