// Formatting with typed arguments: what is substituted, what is written out as it stands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/strings/TextFormat.h"
#include "framework/strings/Utf8Conversion.h"

namespace {

using Args = std::vector<FormatArgument>;

std::string Format(const std::u16string& format, const Args& args) {
    return WideToUtf8(FormatText(format, args.data(), args.size()));
}

TEST(TextFormat, SubstitutesConversionsThatFitTheirArguments) {
    const std::u16string wide = u"\u540d\u524d";
    const struct {
        const char16_t* format;
        Args args;
        const char* expected;
    } cases[] = {
        {u"[%s]", {FormatArgument::Text(u"wide")}, "[wide]"},
        {u"[%ls]", {FormatArgument::Text(wide)}, "[\xe5\x90\x8d\xe5\x89\x8d]"},
        {u"%d of %d, %.1f", {FormatArgument::Integer(3), FormatArgument::Integer(120), FormatArgument::Floating(1.4)},
         "3 of 120, 1.4"},
        {u"Version %.1f (%d)", {FormatArgument::Floating(1.4), FormatArgument::Integer(40)}, "Version 1.4 (40)"},
        {u"%03d|%-4d|%+d|% d|%5s|%-5s|%.2s", {FormatArgument::Integer(7), FormatArgument::Integer(7),
          FormatArgument::Integer(7), FormatArgument::Integer(7), FormatArgument::Text(u"ab"),
          FormatArgument::Text(u"ab"), FormatArgument::Text(u"abc")},
         "007|7   |+7| 7|   ab|ab   |ab"},
        {u"%x %X %o %#x %u", {FormatArgument::Integer(255), FormatArgument::Integer(255), FormatArgument::Integer(8),
          FormatArgument::Integer(255), FormatArgument::Integer(-1)},
         "ff FF 10 0xff 4294967295"},
        {u"%d %I64d %lld %hd %hhu", {FormatArgument::Integer(-5000000000LL), FormatArgument::Integer(-5000000000LL),
          FormatArgument::Unsigned(18446744073709551615ULL), FormatArgument::Integer(70000),
          FormatArgument::Integer(257)},
         "-705032704 -5000000000 -1 4464 1"},
        {u"%c%c", {FormatArgument::Integer(0x41), FormatArgument::Integer(0x540d)}, "A\xe5\x90\x8d"},
        {u"%e %g %.0f", {FormatArgument::Floating(1500.0), FormatArgument::Floating(0.5), FormatArgument::Floating(2.75)},
         "1.500000e+03 0.5 3"},
        {u"100%% sure", {}, "100% sure"},
        // A precision counts units but never keeps half of a pair.
        {u"%.3s|%.4s|%-5.3s|%.1s|", {FormatArgument::Text(u"ab\U0001F600c"), FormatArgument::Text(u"ab\U0001F600c"),
          FormatArgument::Text(u"ab\U0001F600c"), FormatArgument::Text(u"\U0001F600")},
         "ab|ab\xF0\x9F\x98\x80|ab   ||"},
    };
    for (const auto& c : cases) EXPECT_EQ(Format(c.format, c.args), c.expected) << WideToUtf8(c.format);
}

// Formats as a data file might hold them: only what the caller passed is substituted.
TEST(TextFormat, ConversionsTheCallerDidNotExpectAreShownAsTheyStand) {
    const Args aboutArgs = {FormatArgument::Floating(1.4), FormatArgument::Integer(40)};
    const struct {
        const char16_t* format;
        const char* expected;
    } cases[] = {
        {u"%s %n %p", "%s %n %p"},                  // no text argument, never written through, no pointers
        {u"%d then %.1f", "%d then 1.4"},            // an integer conversion does not take the double
        {u"%.1f %d %d %s", "1.4 40 %d %s"},          // nothing is left for the last two
        {u"%*d %1$d %.*f", "%*d %1$d %.*f"},         // starred and positional forms
        {u"%", "%"},                                 // a stray percent at the end
        {u"50% %q %5", "50% %q %5"},
        {u"%S %hs", "%S %hs"},                      // %hs is a text conversion too: none passed
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format(c.format, aboutArgs), c.expected) << WideToUtf8(c.format);

    // Widths and precisions from data are capped, so no format asks for a huge result.
    EXPECT_EQ(FormatText(u"%999999999d", aboutArgs.data() + 1, 1).size(), 511u);
    EXPECT_EQ(FormatText(u"%.99999999f", aboutArgs.data(), 1).size(), 513u) << "1, '.', 511 digits";
    EXPECT_EQ(FormatText(u"%------------------8s|", nullptr, 0), u"%------------------8s|");
}

}  // namespace
