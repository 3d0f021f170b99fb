// TextFormat: printf-style formatting of UTF-16 text with typed arguments, safe for formats
// that come from data files (a translated text used as a format).
//
// The rule:
// - A conversion is '%', then flags (- + space # 0), a width, a '.' and a precision (digits
//   only), a length (h hh l ll L I32 I64 j z t q) and one conversion letter. "%%" gives '%'.
// - The arguments are taken in order. The letters d i u x X o c take an integer argument;
//   f F e E g G a A a floating one; s (with or without l) a text argument: %s and %ls both
//   mean a UTF-16 string. There are no narrow strings.
// - A conversion whose letter does not fit the next argument's kind, one for which no
//   argument is left, and everything else that starts with '%' (%n, %p, '*' widths,
//   positional "%1$d", a stray '%' at the end) are written out literally as they stand in the
//   format and take no argument. So a format from data substitutes only the conversions the
//   caller expects and can never read an argument that was not passed.
// - Integers take the size their length says (h 16 bits, hh 8, none or l 32, ll I64 j q 64)
//   before they are written, as printf would; %c writes the value as one UTF-16 unit.
// - Widths and precisions above 511 count as 511.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct FormatArgument {
    enum Kind { INTEGER, FLOATING, TEXT };
    Kind kind = INTEGER;
    uint64_t integer = 0;  // the value's bits, sign-extended from signed types
    double floating = 0.0;
    std::u16string_view text;

    static FormatArgument Integer(int64_t value) {
        FormatArgument a;
        a.integer = static_cast<uint64_t>(value);
        return a;
    }
    static FormatArgument Unsigned(uint64_t value) {
        FormatArgument a;
        a.integer = value;
        return a;
    }
    static FormatArgument Floating(double value) {
        FormatArgument a;
        a.kind = FLOATING;
        a.floating = value;
        return a;
    }
    static FormatArgument Text(std::u16string_view value) {
        FormatArgument a;
        a.kind = TEXT;
        a.text = value;
        return a;
    }
};

constexpr int32_t FORMAT_FIELD_LIMIT = 511;

std::u16string FormatText(std::u16string_view format, const FormatArgument* arguments, size_t count);
