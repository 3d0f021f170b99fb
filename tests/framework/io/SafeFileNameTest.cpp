// The shared check that a handle from outside is a plain file name.
#include <gtest/gtest.h>

#include <string>

#include "framework/io/SafeFileName.h"

namespace {

// Runs IsSafeFileName over a table of accepted and refused names, then over cases a table of
// NUL-terminated literals can't hold, and finally checks the UTF-8 form. Many entries come in near
// pairs, such as "CONIN" and "CONIN$", so that a rule made too wide or too narrow fails by name.
TEST(SafeFileName, Table) {
    struct Case {
        const char16_t* name;
        bool safe;
    } cases[] = {
        {u"alice", true},
        {u"alice.smith", true},
        {u"john_doe-2", true},
        {u"\u00e9lodie", true},
        {u"CONSOLE", true},   // only the exact device names
        {u"COM0", true},      // COM1-9 only
        {u"LPT10", true},
        {u"x.con", true},     // the device is the part before the first dot
        {u"", false},
        {u".", false},
        {u"..", false},
        {u"a..b", false},
        {u"..\\evil", false},
        {u"a\\b", false},
        {u"a/b", false},
        {u"c:x", false},
        {u"a<b", false},
        {u"a>b", false},
        {u"a\"b", false},
        {u"a|b", false},
        {u"a?b", false},
        {u"a*b", false},
        {u"tab\there", false},
        {u"del\x7f", false},
        {u"trailing.", false},
        {u"trailing ", false},
        {u"CON", false},
        {u"con", false},
        {u"Nul.txt", false},
        {u"AUX .cfg", false},
        {u"prn.a.b", false},
        {u"COM1", false},
        {u"com9.dat", false},
        {u"LPT1", false},
        {u"lpt5.x", false},
        {u"CONIN$", false},
        {u"conout$.cfg", false},
        {u"Clock$", false},
        {u"CONIN", true},
        {u"COM\u00B9", false},
        {u"com\u00B2.dat", false},
        {u"LPT\u00B3", false},
        {u"COM\u2074", true},  // superscript four is no port
    };
    for (const Case& c : cases) {
        const std::u16string name = c.name;
        // Narrowing each unit to char serves the failure message only; names outside ASCII come
        // out garbled there.
        EXPECT_EQ(IsSafeFileName(name), c.safe) << std::string(name.begin(), name.end());
    }
    // The explicit length keeps the NUL and the "b" in the string; built from the pointer alone it
    // would be just "a".
    EXPECT_FALSE(IsSafeFileName(std::u16string(u"a\0b", 3))) << "embedded NUL";
    // The limit is inclusive: SAFE_FILE_NAME_MAX units pass and one more is refused.
    EXPECT_TRUE(IsSafeFileName(std::u16string(SAFE_FILE_NAME_MAX, u'a')));
    EXPECT_FALSE(IsSafeFileName(std::u16string(SAFE_FILE_NAME_MAX + 1, u'a'))) << "too long";
}

// C3 A9 is the two-byte form of U+00E9, so C3 alone lacks its second byte and must be refused, not
// let an error escape. "a/b" shows that the name rules still apply to well-formed text.
TEST(SafeFileName, Utf8Form) {
    EXPECT_TRUE(IsSafeFileNameUtf8("\xC3\xA9lodie"));
    EXPECT_FALSE(IsSafeFileNameUtf8("\xC3"));  // not well-formed
    EXPECT_FALSE(IsSafeFileNameUtf8("a/b"));
}

}  // namespace
