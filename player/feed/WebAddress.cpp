// Checking an address from outside before it reaches the browser.
#include "player/feed/WebAddress.h"

#include "framework/strings/AsciiCase.h"

// Checks an address and quotes it. IsWebAddress refuses blanks and double quotes, which would
// split or end the argument; QuotedArgument neither checks nor escapes, so the check has to come
// first.
bool IsWebAddress(std::u16string_view address) {
    const size_t start = WebSchemeLength(address);
    if (start == 0 || address.size() <= start || address.size() > WEB_ADDRESS_MAX) return false;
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
