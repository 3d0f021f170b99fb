// opt.dat as the editor writes and reads it, and the texts of the language value.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/options/Options.h"
#include "editor/options/OptionsStore.h"

namespace {

// Encodes Options records into the 84-byte image of opt.dat, decodes good and damaged images, and
// then checks the language texts and the URL command. The tests themselves touch neither a file
// nor the registry: FileBytes supplies the image, a case may damage it, and DecodeOptionsFile
// reads it into an existing Options object. What that object held before matters, because a field
// the image does not hold completely keeps its old value.
const char DIGEST[] = "0123456789abcdef0123456789abcdef";
// Also a well-formed digest, but different from DIGEST, so a result shows whether the field was
// read or left alone.
const char KEPT_DIGEST[] = "ffffffffffffffffffffffffffffffff";

// Copies the encoder's result into a vector, because the damage cases shrink and grow it.
std::vector<uint8_t> FileBytes(const Options& options) {
    const auto bytes = EncodeOptionsFile(options);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

TEST(OptionsFile, WritesTheFieldsInPlace) {
    Options options;
    options.remember = 1;
    options.SetUserName(u"\u00e9mile");
    options.SetPasswordDigest(DIGEST);
    const std::vector<uint8_t> bytes = FileBytes(options);
    // One remember byte, 25 name units of two bytes and 33 digest bytes: 1 + 50 + 33 = 84. The
    // name therefore starts at 1, the digest at 51, and its NUL is at 83.
    ASSERT_EQ(bytes.size(), 84u);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[1], 0xE9) << "name in UTF-16LE from offset 1";
    EXPECT_EQ(bytes[2], 0x00);
    EXPECT_EQ(bytes[3], 'm');
    EXPECT_EQ(bytes[11], 0) << "NUL after the five characters";
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[51]), 32), DIGEST);
    EXPECT_EQ(bytes[83], 0);

    const std::vector<uint8_t> empty = FileBytes(Options());
    EXPECT_EQ(empty, std::vector<uint8_t>(84, 0)) << "the first start's file";
}

TEST(OptionsFile, ReadsBackWhatItWrote) {
    Options written;
    written.remember = 1;
    // The longest name that fits, since the 25th unit is kept for the NUL.
    written.SetUserName(u"abcdefghijklmnopqrstuvwx");  // exactly 24
    written.SetPasswordDigest(DIGEST);
    const std::vector<uint8_t> bytes = FileBytes(written);
    Options read;
    DecodeOptionsFile(bytes.data(), bytes.size(), read);
    EXPECT_EQ(read.remember, 1);
    EXPECT_EQ(read.UserName(), u"abcdefghijklmnopqrstuvwx");
    EXPECT_EQ(read.PasswordDigest(), DIGEST);
}

// Damaged files: each case changes the good file and says what must be read.
TEST(OptionsFile, ReadsDamagedFilesWithinTheirFields) {
    struct Case {
        const char* name;
        void (*damage)(std::vector<uint8_t>&);
        uint8_t remember;
        std::u16string userName;
        std::string digest;
    };
    // Three outcomes are told apart. A complete but malformed digest becomes empty, a field cut
    // short by the end of the file keeps its old value, and bytes after the 84th are ignored.
    // Cutting to 70 bytes ends inside the digest (51 to 83), so the name is still read; cutting to
    // 30 ends inside the name (1 to 50), so only the remember byte is.
    const Case cases[] = {
        {"remember byte other than 1", [](std::vector<uint8_t>& b) { b[0] = 7; }, 0, u"name", DIGEST},
        {"name with no NUL in its 25 units",
         [](std::vector<uint8_t>& b) {
             // Fills all 25 units, offsets 1 to 50, leaving no terminator; the reader must give up
             // the last unit and return 24 letters.
             for (int i = 0; i < 25; ++i) b[1 + 2 * i] = 'n', b[2 + 2 * i] = 0;
         },
         1, u"nnnnnnnnnnnnnnnnnnnnnnnn", DIGEST},
        {"upper-case digest", [](std::vector<uint8_t>& b) { b[51] = 'A'; }, 1, u"name", ""},
        {"digest not ended by a NUL", [](std::vector<uint8_t>& b) { b[83] = 'a'; }, 1, u"name", ""},
        {"digest of 31 digits", [](std::vector<uint8_t>& b) { b[82] = 0; }, 1, u"name", ""},
        {"digest with a blank", [](std::vector<uint8_t>& b) { b[60] = ' '; }, 1, u"name", ""},
        {"file cut inside the digest", [](std::vector<uint8_t>& b) { b.resize(70); }, 1, u"name", KEPT_DIGEST},
        {"file cut inside the name", [](std::vector<uint8_t>& b) { b.resize(30); }, 1, u"kept", KEPT_DIGEST},
        {"empty file", [](std::vector<uint8_t>& b) { b.clear(); }, 0, u"kept", KEPT_DIGEST},
        {"longer file", [](std::vector<uint8_t>& b) { b.resize(200, 0xFF); }, 1, u"name", DIGEST},
    };
    for (const Case& c : cases) {
        Options good;
        good.remember = 1;
        good.SetUserName(u"name");
        good.SetPasswordDigest(DIGEST);
        std::vector<uint8_t> bytes = FileBytes(good);
        c.damage(bytes);
        // Its remember stays at the initial 0, which is what the empty file is expected to leave.
        Options read;  // what a field the file lacks keeps
        read.SetUserName(u"kept");
        read.SetPasswordDigest(KEPT_DIGEST);
        DecodeOptionsFile(bytes.data(), bytes.size(), read);
        EXPECT_EQ(read.remember, c.remember) << c.name;
        EXPECT_EQ(read.UserName(), c.userName) << c.name;
        EXPECT_EQ(read.PasswordDigest(), c.digest) << c.name;
    }
}

TEST(OptionsFile, CallersCannotOverfillTheFields) {
    Options options;
    options.SetUserName(u"a name far longer than twenty-four characters");
    EXPECT_EQ(options.UserName().size(), 24u);
    // The last of the 25 units; it must stay NUL however long the given name is.
    EXPECT_EQ(options.userName[24], u'\0');
    options.SetPasswordDigest("not a digest");
    EXPECT_EQ(options.PasswordDigest(), "");
}

TEST(LanguageValue, OnlyTheFiveTextsAreLanguages) {
    // The match is exact in case and length: a prefix, a trailing blank or a capital gives an
    // empty optional, which value_or turns into -1.
    const struct {
        const char* text;
        int32_t language;  // -1: not a language
    } cases[] = {{"tw", 0},  {"cn", 1}, {"en", 2},     {"jp", 3}, {"french", 4},
                 {"fr", -1}, {"", -1},  {"French", -1}, {"en ", -1}, {"twx", -1}};
    for (const auto& c : cases) {
        const auto language = LanguageFromRegistryText(c.text);
        EXPECT_EQ(language.value_or(-1), c.language) << '"' << c.text << '"';
    }
    EXPECT_STREQ(RegistryTextOfLanguage(0), "tw");
    EXPECT_STREQ(RegistryTextOfLanguage(4), "french");
    EXPECT_STREQ(RegistryTextOfLanguage(9), "tw") << "any other index";
    // A second set of codes with the same indices. Japanese is "ja" here but "jp" in the registry,
    // and French "fr" but "french", so the two sets cannot stand in for each other.
    const char* const codes[] = {"zh-tw", "zh-cn", "en", "ja", "fr"};
    for (int32_t i = 0; i < 5; ++i) EXPECT_STREQ(NewsLanguageCode(i), codes[i]) << i;
}

// The quotes keep a path with a blank, such as Program Files, in one piece; Windows puts the link
// in place of %1.
TEST(UrlScheme, CommandQuotesTheEditorAndTheLink) {
    EXPECT_EQ(UrlProtocolCommand("C:\\P"), "\"C:\\P\\Ostrel.exe\" \"%1\"");
    EXPECT_EQ(UrlProtocolCommand("C:\\Program Files\\Tessu"), "\"C:\\Program Files\\Tessu\\Ostrel.exe\" \"%1\"");
}

}  // namespace
