// Escaping, character references and the web-address check.
#include "update/page/HtmlText.h"

#include "framework/strings/AsciiCase.h"
#include "framework/strings/HtmlEscape.h"

namespace {

// NUL characters dropped, then the five references.
std::u16string Escape(std::u16string_view text) {
    // NULs go before the escaping, so the result never contains one, in text or in an attribute
    // value.
    std::u16string kept;
    kept.reserve(text.size());
    for (char16_t c : text) {
        if (c != u'\0') kept += c;
    }
    return HtmlEscaped(kept);
}

bool IsAsciiDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}
int HexValue(char16_t c) {
    if (IsAsciiDigit(c)) return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

void AppendCodePoint(std::u16string* out, char32_t code) {
    // Zero, surrogate halves and values above 0x10FFFF are not valid characters here and become
    // the replacement character U+FFFD.
    if (code == 0 || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) code = 0xFFFD;
    if (code < 0x10000) {
        *out += static_cast<char16_t>(code);
    } else {
        // Splits the code into a surrogate pair: 0x1F600 less 0x10000 is 0xF600, which gives
        // 0xD83D and 0xDE00.
        code -= 0x10000;
        *out += static_cast<char16_t>(0xD800 + (code >> 10));
        *out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
    }
}

// A numeric reference at text[i] ("&#..."): its length (to the ";" included, or to the last
// digit), or 0 when there are no digits.
size_t NumericReference(std::u16string_view text, size_t i, char32_t* code) {
    // Skips the "&#" that the caller has already seen.
    size_t j = i + 2;
    const bool hex = j < text.size() && (text[j] == u'x' || text[j] == u'X');
    if (hex) ++j;
    const size_t digits = j;
    char32_t value = 0;
    for (; j < text.size(); ++j) {
        const int digit = hex ? HexValue(text[j]) : (IsAsciiDigit(text[j]) ? text[j] - u'0' : -1);
        if (digit < 0) break;
        // The value stops growing once it is past the last code point, so a long run of digits
        // cannot overflow and wrap round to a valid character. The digits are still consumed.
        if (value <= 0x10FFFF) value = value * (hex ? 16 : 10) + digit;
    }
    if (j == digits) return 0;
    *code = value;
    // The ";" is optional, so "&#65" and "&#65;" both give "A", with lengths 4 and 5.
    if (j < text.size() && text[j] == u';') ++j;
    return j - i;
}

}  // namespace

std::u16string EscapeHtmlText(std::u16string_view text) {
    return Escape(text);
}
std::u16string EscapeHtmlAttribute(std::u16string_view text) {
    return Escape(text);
}

// Decodes in one pass and does not read its own output again: "&amp;lt;" becomes "&lt;", not "<".
std::u16string DecodeCharacterReferences(std::u16string_view text) {
    static const struct {
        std::u16string_view name;
        char16_t value;
    } NAMED[] = {{u"&amp;", u'&'},  {u"&lt;", u'<'},    {u"&gt;", u'>'},
                 {u"&quot;", u'"'}, {u"&apos;", u'\''}, {u"&nbsp;", 0x00A0}};
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (text[i] != u'&') {
            out += text[i++];
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == u'#') {
            char32_t code = 0;
            // Without digits, as in "&#;", the length is 0 and the "&" is copied below as an
            // ordinary character.
            if (const size_t length = NumericReference(text, i, &code)) {
                AppendCodePoint(&out, code);
                i += length;
                continue;
            }
        }
        bool named = false;
        for (const auto& one : NAMED) {
            // Named references need their ";" but match in either case. A name outside the table
            // stays as it was written.
            if (StartsWithIgnoringAsciiCase(text.substr(i), one.name)) {
                out += one.value;
                i += one.name.size();
                named = true;
                break;
            }
        }
        if (!named) out += text[i++];
    }
    return out;
}

std::u16string WebAddressOrEmpty(std::u16string_view address) {
    auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f'; };
    while (!address.empty() && blank(address.front())) address.remove_prefix(1);
    while (!address.empty() && blank(address.back())) address.remove_suffix(1);
    const size_t scheme = WebSchemeLength(address);
    // An address needs something after its scheme; a bare scheme counts as no address.
    if (scheme == 0 || address.size() == scheme) return std::u16string();
    for (char16_t c : address) {
        // Blanks at the ends were trimmed, but one of these characters inside refuses the whole
        // address. Nothing is removed or repaired, so the address returned is exactly the one that
        // was checked.
        if (c < 0x20 || c == 0x7F || c == u' ' || c == u'"' || c == u'\'' || c == u'<' || c == u'>' ||
            c == u'`' || c == u'\\') {
            return std::u16string();
        }
    }
    return std::u16string(address);
}
