// Checks and quoting of the addresses the editor passes on.
#include "editor/shell/WebAddress.h"

#include <cctype>

namespace {

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

bool IsWebAddress(std::string_view text, size_t maxLength) {
    if (text.size() > maxLength) return false;
    size_t scheme = 0;
    if (StartsWithIgnoringCase(text, "http://")) {
        scheme = 7;
    } else if (StartsWithIgnoringCase(text, "https://")) {
        scheme = 8;
    } else {
        return false;
    }
    if (text.size() == scheme) return false;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7F || c == '"') return false;
    }
    return true;
}

std::string UnquotedWebAddress(std::string_view text, size_t maxLength) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    return IsWebAddress(text, maxLength) ? std::string(text) : std::string();
}

std::string QuotedArgument(std::string_view address) { return "\"" + std::string(address) + "\""; }
