// The UTF-8 / UTF-16 conversions: well-formed text converts exactly both ways; the strict ones
// throw on anything else, the lenient ones write U+FFFD in its place and never throw.
#include <gtest/gtest.h>

#include <string>

#include "framework/strings/Utf8Conversion.h"

namespace {

// One row of well-formed text in both encodings, which the parameterized test sends through the
// strict and the lenient converters in each direction. The tests after it give malformed input to
// the same four functions, then call the pointer-based converters beneath a result code, and last
// the byte sequence check alone. Expected values are written out as bytes and units, so an error
// made alike in both directions cannot cancel out.
struct Utf8Case {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

class Utf8RoundTrip : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8RoundTrip, ConvertsBothWaysExactly) {
    const Utf8Case& c = GetParam();
    EXPECT_EQ(Utf8ToWide(c.utf8), c.utf16) << c.name;
    EXPECT_EQ(WideToUtf8(c.utf16), c.utf8) << c.name;
    // The lenient forms must agree with the strict ones on good text; a replacement character may
    // appear only where the strict form would throw.
    EXPECT_EQ(Utf8ToWideLenient(c.utf8), c.utf16) << c.name << ": lenient";
    EXPECT_EQ(WideToUtf8Lenient(c.utf16), c.utf8) << c.name << ": lenient";
}

// The rows sit on the edges where the encoded length or the rules change: U+D7FF and U+E000 lie on
// either side of the surrogates, and U+10FFFF is the last code point, DBFF DFFF as a pair.
INSTANTIATE_TEST_SUITE_P(
    WellFormed, Utf8RoundTrip,
    ::testing::Values(
        Utf8Case{"empty", "", u""},
        Utf8Case{"ascii", "hello", u"hello"},
        Utf8Case{"two-byte", "h\xC3\xA9", std::u16string{0x0068, 0x00E9}},
        Utf8Case{"euro", "\xE2\x82\xAC", std::u16string{0x20AC}},
        Utf8Case{"emoji pair", "\xF0\x9F\x98\x80", std::u16string{0xD83D, 0xDE00}},
        Utf8Case{"highest", "\xF4\x8F\xBF\xBF", std::u16string{0xDBFF, 0xDFFF}},
        Utf8Case{"embedded nul", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        Utf8Case{"cjk", "\xE4\xB8\xAD\xE6\x96\x87", u"\u4E2D\u6587"},
        Utf8Case{"last before surrogates", "\xED\x9F\xBF", std::u16string{0xD7FF}},
        Utf8Case{"first after surrogates", "\xEE\x80\x80", std::u16string{0xE000}}),
    [](const ::testing::TestParamInfo<Utf8Case>& info) {
        std::string n = info.param.name;
        // GoogleTest accepts only letters, digits and underscores in these names, so "two-byte"
        // becomes "two_byte". Names must stay distinct after the change. The cast is needed
        // because isalnum is undefined for negative char values.
        for (char& ch : n) if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(Utf8ToWide, ResultHoldsExactlyTheConvertedUnits) {
    // Three bytes give two units: the size must be that of the text, with no spare room or
    // terminator counted.
    EXPECT_EQ(Utf8ToWide("h\xC3\xA9").size(), 2u);
    EXPECT_EQ(WideToUtf8(std::u16string{0x20AC}).size(), 3u);
}

TEST(Utf8ToWide, MalformedInputThrows) {
    const std::string bad[] = {
        "\xC0\x80",          // overlong
        "\xED\xA0\x80",      // surrogate code point
        "\xF5\x80\x80\x80",  // above U+10FFFF
        "\x80",              // lone trailing byte
        "\xC3",              // ends inside a sequence
        "ab\xE2\x82",        // ends inside a sequence after text
        "\xE0\x80\x80",      // overlong three-byte
        "\xF0\x80\x80\x80",  // overlong four-byte
        "\xF4\x90\x80\x80",  // above U+10FFFF via F4
        "\xC3\x28",          // bad trailing byte
        "\xF8\x88\x80\x80\x80",  // obsolete five-byte form
        "\xFF",
        "\x03\xED\x03\xAD",  // ED with an ASCII second byte
    };
    for (const std::string& s : bad) {
        // ADD_FAILURE records the failure and goes on, so one run lists every input that was
        // wrongly accepted. PrintToString escapes the bytes, which could not be printed as text.
        try {
            Utf8ToWide(s);
            ADD_FAILURE() << "no throw for " << ::testing::PrintToString(s);
        } catch (const std::exception& e) {
            // The message is compared whole, so changing its wording in the converter breaks this
            // test.
            EXPECT_STREQ(e.what(), "La falla!") << ::testing::PrintToString(s);
        }
    }
}

TEST(WideToUtf8, MalformedInputThrows) {
    const std::u16string bad[] = {
        std::u16string{0xD83D},          // high surrogate as the last unit
        std::u16string{0xD83D, 0x0041},  // high surrogate followed by a non-surrogate
        std::u16string{0xDE00},          // low surrogate alone
        std::u16string{0x41, 0xDE00, 0x42},
        std::u16string{0xD83D, 0xD83D, 0xDE00},
    };
    for (const std::u16string& s : bad) {
        try {
            WideToUtf8(s);
            // The size is written before std::hex and so is decimal; only the first unit is shown
            // in hexadecimal.
            ADD_FAILURE() << "no throw for a string of " << s.size() << " units starting " << std::hex
                          << static_cast<int>(s[0]);
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), "La falla!");
        }
    }
}

TEST(WideToUtf8Lenient, EveryUnpairedSurrogateBecomesTheReplacementCharacter) {
    // U+FFFD in UTF-8. One replacement stands for one unit: in D83D D83D DE00 only the first unit
    // is replaced, and the second must still be free to pair with the third.
    const std::string fffd = "\xEF\xBF\xBD";
    const struct {
        const char* what;
        std::u16string wide;
        std::string utf8;
    } cases[] = {
        {"a high surrogate as the last unit", u"ok " + std::u16string{0xD83D}, "ok " + fffd},
        {"a high surrogate before a letter", std::u16string{0xD83D, 0x41}, fffd + "A"},
        {"a low surrogate alone", std::u16string{0x41, 0xDE00, 0x42}, "A" + fffd + "B"},
        {"two highs, then a low: the second pairs", std::u16string{0xD83D, 0xD83D, 0xDE00},
         fffd + "\xF0\x9F\x98\x80"},
        {"only halves", std::u16string{0xDE00, 0xD83D}, fffd + fffd},
    };
    for (const auto& c : cases) EXPECT_EQ(WideToUtf8Lenient(c.wide), c.utf8) << c.what;
}

// Replacement goes byte by byte and not once per broken sequence: ED A0 80 gives three U+FFFD, and
// E2 82 at the end gives two. After C3 the reader moves on by one byte only, so the 28 behind it
// survives as "(".
TEST(Utf8ToWideLenient, EveryIllFormedByteBecomesTheReplacementCharacter) {
    const struct {
        const char* what;
        std::string utf8;
        std::u16string wide;
    } cases[] = {
        {"ends inside a sequence", "\xC3", u"\uFFFD"},
        {"ends inside a sequence after text", "ab\xE2\x82", u"ab\uFFFD\uFFFD"},
        {"a bad trailing byte", "\xC3\x28", u"\uFFFD("},
        {"a surrogate code point", "\xED\xA0\x80!", u"\uFFFD\uFFFD\uFFFD!"},
        {"a lone trailing byte between pairs", "\xF0\x9F\x98\x80\x80\xF0\x9F\x98\x80",
         u"\U0001F600\uFFFD\U0001F600"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utf8ToWideLenient(c.utf8), c.wide) << c.what;
}

TEST(ConvertUtf8ToUtf16, ReportsCodesAndStopsWhereItStopped) {
    const uint8_t input[] = {'a', 'b', 0xC3};
    const uint8_t* source = input;
    char16_t out[8];
    char16_t* target = out;
    // The ends are one past the last element. Both pointers move along with the conversion, so the
    // caller can tell how far it came.
    EXPECT_EQ(ConvertUtf8ToUtf16(&source, input + 3, &target, out + 8, CONVERSION_STRICT),
              CONVERSION_SOURCE_EXHAUSTED);
    // Source stops on the C3 and not behind it, so a caller could go on from there once more bytes
    // have arrived. The two letters before it are already written.
    EXPECT_EQ(source, input + 2);
    EXPECT_EQ(target, out + 2);

    const uint8_t pair[] = {0xF0, 0x9F, 0x98, 0x80};
    source = pair;
    target = out;
    EXPECT_EQ(ConvertUtf8ToUtf16(&source, pair + 4, &target, out + 1, CONVERSION_STRICT),
              CONVERSION_TARGET_EXHAUSTED) << "a pair needs two units";
    // With room for one unit the first half must not be written alone, and source stays at the
    // start of the four bytes.
    EXPECT_EQ(source, pair);
}

TEST(ConvertUtf16ToUtf8, TargetFullAndLenientReplacement) {
    const char16_t euro[] = {0x20AC};
    const char16_t* source = euro;
    uint8_t out[8];
    uint8_t* target = out;
    // The euro sign takes three bytes and there is room for two. Target has not moved, so no part
    // of the character counts as written.
    EXPECT_EQ(ConvertUtf16ToUtf8(&source, euro + 1, &target, out + 2, CONVERSION_STRICT),
              CONVERSION_TARGET_EXHAUSTED);
    EXPECT_EQ(target, out);

    const char16_t lone[] = {0xDE00};
    source = lone;
    target = out;
    EXPECT_EQ(ConvertUtf16ToUtf8(&source, lone + 1, &target, out + 8, CONVERSION_LENIENT), CONVERSION_OK);
    // The length comes from how far target moved, since the buffer holds no terminator to stop at.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), target - out), "\xEF\xBF\xBD");
}

// The length is the caller's, taken from the lead byte. Four leads narrow the second byte: E0
// needs A0 or more, ED 9F or less, F0 90 or more and F4 8F or less. E0 9F 80 would be U+07C0,
// which fits in two bytes, and F4 90 80 80 would be 110000, past the last code point.
TEST(IsLegalUtf8, SecondByteLimits) {
    const struct { uint8_t bytes[4]; size_t length; bool legal; } cases[] = {
        {{0x7F}, 1, true},          {{0xC2, 0x80}, 2, true},       {{0xC1, 0xBF}, 2, false},
        {{0xE0, 0xA0, 0x80}, 3, true}, {{0xE0, 0x9F, 0x80}, 3, false}, {{0xED, 0x9F, 0x80}, 3, true},
        {{0xED, 0xA0, 0x80}, 3, false}, {{0xF0, 0x90, 0x80, 0x80}, 4, true},
        {{0xF0, 0x8F, 0x80, 0x80}, 4, false}, {{0xF4, 0x8F, 0x80, 0x80}, 4, true},
        {{0xF4, 0x90, 0x80, 0x80}, 4, false}, {{0xE1, 0x80, 0xC0}, 3, false},
        // A second byte below 80 is no trailing byte, after the narrowing leads too.
        {{0xED, 0x03, 0xAD}, 3, false}, {{0xF4, 0x03, 0x80, 0x80}, 4, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsLegalUtf8(c.bytes, c.length), c.legal)
            << "lead " << std::hex << static_cast<int>(c.bytes[0]) << " second " << static_cast<int>(c.bytes[1]);
    }
}

}  // namespace
