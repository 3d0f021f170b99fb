// Checks and quoting of the addresses the editor passes on.
#include "editor/shell/WebAddress.h"

#include "framework/strings/AsciiCase.h"

namespace {

// Checks addresses and quotes them for use as a program's argument. QuotedArgument escapes nothing
// and relies on IsWebAddress having refused double quotes, so the check must come first.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

bool IsWebAddress(std::string_view text, size_t maxLength) {
    if (text.size() > maxLength) return false;
    const size_t scheme = WebSchemeLength(text);
    if (scheme == 0 || text.size() == scheme) return false;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7F || c == '"') return false;
    }
    return true;
}

std::string UnquotedWebAddress(std::string_view text, size_t maxLength) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    // The length test keeps a lone quote from counting as both ends, where size() - 2 would wrap
    // around. Blanks inside the quotes are not trimmed, so IsWebAddress refuses them.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    return IsWebAddress(text, maxLength) ? std::string(text) : std::string();
}

std::optional<std::string> WebBaseAddress(std::string_view text) {
    std::string base(text);
    if (!base.empty() && base.back() != '/') base += '/';
    if (!IsWebAddress(base)) return std::nullopt;
    return base;
}

std::string QuotedArgument(std::string_view address) { return "\"" + std::string(address) + "\""; }
