// ANSI code-page conversion under the test locale's Western code page.
#include <gtest/gtest.h>

#include <string>

#include "framework/strings/AnsiConversion.h"

namespace {

TEST(AnsiConversion, RoundTripsWesternText) {
    EXPECT_EQ(WideToAnsi(L"caf\u00E9"), "caf\xE9");
    EXPECT_EQ(AnsiToWide("caf\xE9"), L"caf\u00E9");
    EXPECT_EQ(WideToAnsi(L""), "");
    EXPECT_EQ(AnsiToWide(""), L"");
    // A null pointer converts like an empty text, in both directions.
    EXPECT_EQ(WideToAnsi(nullptr), "");
    EXPECT_EQ(AnsiToWide(nullptr), L"");
}

TEST(AnsiConversion, MissingCharactersBecomeTheDefaultCharacter) {
    EXPECT_EQ(WideToAnsi(L"a\u4E2Db"), "a?b");
}

TEST(AnsiConversion, LongTextsAreNotCutOff) {
    const std::wstring wide(2000, L'x');
    const std::string ansi(2000, 'x');
    EXPECT_EQ(WideToAnsi(wide.c_str()), ansi);
    EXPECT_EQ(AnsiToWide(ansi.c_str()), wide);
    // With its terminator this text fills 512 units exactly and the next one needs 513, so both
    // sides of that size are covered.
    const std::wstring edge(511, L'y');
    EXPECT_EQ(WideToAnsi(edge.c_str()).size(), 511u);
    EXPECT_EQ(AnsiToWide(std::string(512, 'y').c_str()).size(), 512u);
}

TEST(AnsiConversion, WideAndUtf16StringsBridge) {
    EXPECT_EQ(ToWString(u"\u00E9t\u00E9"), L"\u00E9t\u00E9");
    EXPECT_EQ(ToU16String(L"\u4E2D"), u"\u4E2D");
}

}  // namespace
