// Checking an address from outside before it reaches the browser.
#include "player/feed/WebAddress.h"

namespace {

bool StartsWithNoCase(std::u16string_view text, std::u16string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char16_t c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char16_t>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool IsWebAddress(std::u16string_view address) {
    size_t start = 0;
    if (StartsWithNoCase(address, u"http://")) {
        start = 7;
    } else if (StartsWithNoCase(address, u"https://")) {
        start = 8;
    } else {
        return false;
    }
    if (address.size() <= start || address.size() > WEB_ADDRESS_MAX) return false;
    for (char16_t c : address) {
        if (c <= 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F) || c == u'"') return false;
    }
    return true;
}

std::u16string QuotedArgument(std::u16string_view address) {
    std::u16string quoted = u"\"";
    quoted += address;
    quoted += u'"';
    return quoted;
}
