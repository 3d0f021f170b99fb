// TextFormat: parses each conversion of the format, substitutes the ones that fit the next
// argument and copies everything else as it stands.
#include "framework/strings/TextFormat.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "framework/strings/Utf16Units.h"

namespace {

// Formats text by walking from one percent sign to the next. ParseConversion fills this record
// from the format, and FormatText substitutes it only if KindOf its letter matches the next
// argument. AppendArgument then pads texts and single characters itself, while other numbers are
// printed by snprintf from a specification that NarrowSpec rebuilds out of the parsed fields. The
// raw format therefore never reaches snprintf.
struct Conversion {
    std::string flags;
    int32_t width = -1;
    int32_t precision = -1;
    int lengthBits = 32;  // integers only
    char letter = 0;
    size_t end = 0;  // index just past the conversion in the format
};

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Digits at pos, capped; -1 when there are none.
int32_t ReadNumber(std::u16string_view format, size_t& pos) {
    if (pos >= format.size() || !IsDigit(format[pos])) return -1;
    int32_t value = 0;
    while (pos < format.size() && IsDigit(format[pos])) {
        // Capping at every digit keeps the sum at 511 x 10 + 9 = 5119 or less, so a long run of
        // digits cannot overflow. The digits are still consumed: 99999 reads as 511.
        value = std::min<int32_t>(value * 10 + (format[pos] - u'0'), FORMAT_FIELD_LIMIT);
        ++pos;
    }
    return value;
}

// Moves pos only on a match. substr shortens the token at the end of the format but throws for a
// pos beyond it, so pos must not exceed the size.
bool Accept(std::u16string_view format, size_t& pos, std::u16string_view token) {
    if (format.substr(pos, token.size()) != token) return false;
    pos += token.size();
    return true;
}

void ReadLength(std::u16string_view format, size_t& pos, Conversion& c) {
    // The longer tokens are tried before their own beginnings: if h were tried first, the second h
    // of hh would be taken for the conversion letter.
    if (Accept(format, pos, u"hh")) c.lengthBits = 8;
    else if (Accept(format, pos, u"h")) c.lengthBits = 16;
    else if (Accept(format, pos, u"ll") || Accept(format, pos, u"I64") || Accept(format, pos, u"j") ||
             Accept(format, pos, u"q"))
        c.lengthBits = 64;
    else if (Accept(format, pos, u"l") || Accept(format, pos, u"I32") || Accept(format, pos, u"z") ||
             Accept(format, pos, u"t") || Accept(format, pos, u"L"))
        c.lengthBits = 32;
}

// The conversion starting at format[start] == '%'; false when it is not one this formatter
// substitutes.
bool ParseConversion(std::u16string_view format, size_t start, Conversion& c) {
    size_t pos = start + 1;
    // Flags are read before the width, so the zero of "%05d" is a flag and the width is 5.
    while (pos < format.size() && std::u16string_view(u"-+ #0").find(format[pos]) != std::u16string_view::npos)
    {
        const char flag = static_cast<char>(format[pos++]);
        // Each flag is kept once, which bounds the rebuilt specification however often the format
        // repeats it.
        if (c.flags.find(flag) == std::string::npos) c.flags += flag;
    }
    c.width = ReadNumber(format, pos);
    if (pos < format.size() && format[pos] == u'.') {
        ++pos;
        // A point without digits means precision 0, as in printf; -1 stays reserved for no
        // precision at all.
        c.precision = std::max(ReadNumber(format, pos), 0);
    }
    ReadLength(format, pos, c);
    if (pos >= format.size()) return false;
    const char16_t letter = format[pos];
    // The letters n and p are not in the list, so they never get to snprintf. A '*' also ends up
    // here and is refused.
    if (std::u16string_view(u"diuxXocfFeEgGaAs").find(letter) == std::u16string_view::npos) return false;
    c.letter = static_cast<char>(letter);
    c.end = pos + 1;
    return true;
}

FormatArgument::Kind KindOf(char letter) {
    if (letter == 's') return FormatArgument::TEXT;
    if (std::string_view("fFeEgGaA").find(letter) != std::string_view::npos) return FormatArgument::FLOATING;
    return FormatArgument::INTEGER;
}

// A width or precision of -1 is left out. Flag '-', width 8, precision 2 and letter f give
// "%-8.2f".
std::string NarrowSpec(const Conversion& c, const char* length) {
    std::string spec = "%" + c.flags;
    if (c.width >= 0) spec += std::to_string(c.width);
    if (c.precision >= 0) spec += "." + std::to_string(c.precision);
    return spec + length + c.letter;
}

template <typename T>
void AppendPrinted(std::u16string& out, const std::string& spec, T value) {
    // The first call only measures and the second writes, with one more byte for the terminator.
    // An empty result, such as zero printed with "%.0d", appends nothing.
    const int needed = std::snprintf(nullptr, 0, spec.c_str(), value);
    if (needed <= 0) return;
    std::string buffer(static_cast<size_t>(needed) + 1, '\0');
    std::snprintf(&buffer[0], buffer.size(), spec.c_str(), value);
    // Going through unsigned char keeps a byte above 7F from being sign-extended into a unit such
    // as FFE9.
    for (int i = 0; i < needed; ++i) out += static_cast<char16_t>(static_cast<unsigned char>(buffer[i]));
}

void AppendPadded(std::u16string& out, std::u16string_view text, const Conversion& c) {
    // The width is compared before the subtraction, which would wrap for a longer text. It counts
    // UTF-16 units, and the padding is spaces even with the 0 flag.
    const size_t pad = c.width > 0 && static_cast<size_t>(c.width) > text.size() ? c.width - text.size() : 0;
    const bool left = c.flags.find('-') != std::string::npos;
    if (!left) out.append(pad, u' ');
    out += text;
    if (left) out.append(pad, u' ');
}

void AppendInteger(std::u16string& out, const Conversion& c, uint64_t bits) {
    if (c.letter == 'c') {
        const char16_t unit = static_cast<char16_t>(bits);
        AppendPadded(out, std::u16string_view(&unit, 1), c);
        return;
    }
    const bool isSigned = c.letter == 'd' || c.letter == 'i';
    int64_t value = 0;
    uint64_t unsignedValue = 0;
    // The casts cut the value to its stated size: 70000 with "%hd" becomes 4464, and -1 with
    // "%hhu" becomes 255.
    switch (c.lengthBits) {
    case 8: value = static_cast<int8_t>(bits); unsignedValue = static_cast<uint8_t>(bits); break;
    case 16: value = static_cast<int16_t>(bits); unsignedValue = static_cast<uint16_t>(bits); break;
    case 32: value = static_cast<int32_t>(bits); unsignedValue = static_cast<uint32_t>(bits); break;
    default: value = static_cast<int64_t>(bits); unsignedValue = bits; break;
    }
    // The value is already cut and widened again, so "ll" matches the type passed whatever length
    // the format gave.
    if (isSigned)
        AppendPrinted(out, NarrowSpec(c, "ll"), static_cast<long long>(value));
    else
        AppendPrinted(out, NarrowSpec(c, "ll"), static_cast<unsigned long long>(unsignedValue));
}

void AppendArgument(std::u16string& out, const Conversion& c, const FormatArgument& argument) {
    switch (argument.kind) {
    case FormatArgument::TEXT: {
        std::u16string_view text = argument.text;
        // The precision counts units; a pair it would split is left out whole.
        if (c.precision >= 0) text = text.substr(0, PairSafeCut(text, static_cast<size_t>(c.precision)));
        AppendPadded(out, text, c);
        break;
    }
    case FormatArgument::FLOATING: AppendPrinted(out, NarrowSpec(c, ""), argument.floating); break;
    case FormatArgument::INTEGER: AppendInteger(out, c, argument.integer); break;
    }
}

}  // namespace

std::u16string FormatText(std::u16string_view format, const FormatArgument* arguments, size_t count) {
    std::u16string out;
    size_t next = 0;
    size_t pos = 0;
    while (pos < format.size()) {
        const size_t percent = format.find(u'%', pos);
        if (percent == std::u16string_view::npos) {
            out += format.substr(pos);
            break;
        }
        out += format.substr(pos, percent - pos);
        // Tested before parsing, so "%%" takes no argument.
        if (percent + 1 < format.size() && format[percent + 1] == u'%') {
            out += u'%';
            pos = percent + 2;
            continue;
        }
        Conversion c;
        // next moves on only with a substitution. With a single text argument, "%d %s" keeps its
        // "%d" as written and the text goes to "%s".
        if (ParseConversion(format, percent, c) && next < count && arguments[next].kind == KindOf(c.letter)) {
            AppendArgument(out, c, arguments[next++]);
            pos = c.end;
            continue;
        }
        // Not substituted: the '%' is written and the rest is copied as ordinary text.
        out += u'%';
        // Only the '%' is passed over, so a conversion inside the refused part is still found:
        // "%5%d" writes "%5" and then substitutes "%d".
        pos = percent + 1;
    }
    return out;
}
