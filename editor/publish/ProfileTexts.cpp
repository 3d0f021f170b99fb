// The profile panel's snippets, page address and account name.
#include "editor/publish/ProfileTexts.h"

#include <limits>

#include "framework/strings/Utf8Conversion.h"

namespace {

// Each byte becomes one UTF-16 unit, which is right for ASCII only. User names therefore pass
// through PercentEncoded before they get here.
std::u16string Widened(std::string_view ascii) {
    return std::u16string(ascii.begin(), ascii.end());
}

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

// Only the value is escaped; the name goes in as it stands, so pass fixed names.
std::u16string Attribute(std::u16string_view name, std::u16string_view value) {
    return u" " + std::u16string(name) + u"=\"" + HtmlEscaped(value) + u"\"";
}

// Reads a decimal number of digits only that fits the type from the front of text.
template <typename T>
bool ReadNumber(std::string_view& text, T& value) {
    size_t at = 0;
    T result = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        const T digit = static_cast<T>(text[at] - '0');
        // Tests before multiplying, so the result never overflows. For int32_t, 214748364 followed
        // by 7 passes (2147483647), while followed by 8 the limit is 214748363 and the number is
        // refused.
        if (result > (std::numeric_limits<T>::max() - digit) / 10) return false;
        result = static_cast<T>(result * 10 + digit);
    }
    // No digit at all is a failure, not zero. On either failure value and text are left as they
    // were.
    if (at == 0) return false;
    value = result;
    text.remove_prefix(at);
    return true;
}

bool Take(std::string_view& text, char c) {
    if (text.empty() || text[0] != c) return false;
    text.remove_prefix(1);
    return true;
}

}  // namespace

std::string PercentEncoded(std::u16string_view text) {
    static const char HEX[] = "0123456789ABCDEF";
    std::string out;
    // The unsigned type keeps both HEX indexes within 0 to 15 for bytes above 127. U+00E9 is the
    // bytes C3 A9 and comes out as %C3%A9.
    for (unsigned char c : WideToUtf8Lenient(text)) {
        if (IsUnreserved(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 15];
        }
    }
    return out;
}

std::u16string MiniPageSnippet(std::string_view webBase, std::u16string_view userName) {
    // The name is encoded for the address first; Attribute then escapes the whole address for
    // HTML.
    const std::string src = std::string(webBase) + "MiniPimlo/default_" + PercentEncoded(userName) + ".aspx";
    return u"<iframe" + Attribute(u"src", Widened(src)) + Attribute(u"allowTransparency", u"true") +
           Attribute(u"width", u"182") + Attribute(u"height", u"331") + Attribute(u"frameborder", u"0") +
           Attribute(u"scrolling", u"no") + u"></iframe>";
}

std::u16string EmbedSnippet(std::string_view apiHost, std::u16string_view userName) {
    const std::string src = std::string(apiHost) + PercentEncoded(userName) + "/recent.pimlo";
    return u"<embed" + Attribute(u"src", Widened(src)) +
           Attribute(u"type", u"application/x-shockwave-flash") + Attribute(u"wmode", u"transparent") +
           Attribute(u"width", u"176") + Attribute(u"height", u"256") + u"></embed>";
}

std::optional<AvatarPage> ParseAvatarPageAddress(std::string_view address, std::string_view webBase) {
    const std::string prefix = std::string(webBase) + "?c=show&f=";
    // An empty base is refused, as otherwise a bare "?c=show&f=1,2,3" would pass. An address
    // shorter than the prefix compares unequal, so the substr below never starts past its end.
    if (webBase.empty() || address.substr(0, prefix.size()) != prefix) return std::nullopt;
    std::string_view rest = address.substr(prefix.size());
    AvatarPage page;
    // Each step consumes what it read, so the order is the format: "12,3,4" gives 12, 3 and 4,
    // while "12,3" and "12,3,4," give none.
    if (!ReadNumber(rest, page.avatarId) || !Take(rest, ',') || !ReadNumber(rest, page.second) ||
        !Take(rest, ',') || !ReadNumber(rest, page.third) || !rest.empty())
        return std::nullopt;
    return page;
}

std::string CardLinkOf(std::string_view webBase, int64_t avatarId) {
    return std::string(webBase) + "Validation/LoginToCard.aspx?fid=" + std::to_string(avatarId);
}

std::string CutUtf8(std::string_view text, size_t maxBytes) {
    if (text.size() <= maxBytes) return std::string(text);
    // text[end] is the first byte left out, and it exists because the text is longer than
    // maxBytes. For "a" and U+00E9 (61 C3 A9) cut to 2 bytes, it is A9, so end steps back to C3
    // and only "a" is kept.
    size_t end = maxBytes;
    // Step back over continuation bytes to the start of the character that does not fit.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return std::string(text.substr(0, end));
}
