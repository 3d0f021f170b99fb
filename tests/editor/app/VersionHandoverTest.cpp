// What a version reply leaves in the registry and whether it starts the updater.
#include <gtest/gtest.h>

#include <string>

#include "editor/app/UpdateCleanup.h"
#include "editor/app/VersionHandover.h"

namespace {

// Gives PlanVersionHandover a version, an updater argument, a news address and a language, and
// checks the plan it returns: which news value is to be written and whether the updater starts,
// and with what parameters. The tests look only at the returned plan. The cleanup test at the end
// does the same with the lists of files to delete and to move, which it compares as paths.
TEST(VersionHandover, NewsValueCarriesTheLanguageCode) {
    // The position in this list is the language number passed below, so 0 gives zh-tw and 2 gives
    // en.
    const char* const suffixes[] = {"?v=1.0&ln=zh-tw", "?v=1.0&ln=zh-cn", "?v=1.0&ln=en", "?v=1.0&ln=ja",
                                    "?v=1.0&ln=fr"};
    for (int32_t language = 0; language < 5; ++language) {
        const VersionHandover plan = PlanVersionHandover(9, "", "http://news.test/feed", language);
        EXPECT_TRUE(plan.writeNews) << language;
        EXPECT_EQ(plan.news, std::string("http://news.test/feed") + suffixes[language]) << language;
    }
}

TEST(VersionHandover, DecidesByVersionAndArgument) {
    // The first three values after the name are the input; the other four are the plan expected
    // for it.
    struct Case {
        const char* name;
        int32_t version;
        std::string argument;
        std::string news;
        bool writeNews;
        bool newer;
        bool startUpdater;
        std::string parameters;
    };
    // Longer than the limit even before the language suffix is added, but otherwise well formed,
    // so its length is the only ground for refusing it.
    const std::string longAddress = "http://news.test/" + std::string(NEWS_VALUE_BYTES, 'n');
    // Version 9 counts as the same and 10 as newer. `newer` and `startUpdater` are separate:
    // version 10 without a usable address is newer, yet starts nothing. An accepted address ends
    // up in exactly one pair of quotes, whether it came bare or quoted with blanks around it. -1
    // would look newer than 9 if it were compared unsigned.
    const Case cases[] = {
        {"same version", 9, "http://dl.test/", "http://n.test/", true, false, false, ""},
        {"older version", 3, "http://dl.test/", "http://n.test/", true, false, false, ""},
        {"negative version (signed compare)", -1, "http://dl.test/", "http://n.test/", true, false, false, ""},
        {"newer, bare address", 10, "http://dl.test/base/", "http://n.test/", true, true, true,
         "\"http://dl.test/base/\""},
        {"newer, quoted https address", 12, "  \"https://dl.test/\" ", "", false, true, true, "\"https://dl.test/\""},
        {"newer, no argument", 10, "", "http://n.test/", true, true, false, ""},
        {"newer, not a web address", 10, "C:\\evil.exe", "", false, true, false, ""},
        {"newer, file address", 10, "file:///C:/x", "", false, true, false, ""},
        {"newer, two arguments", 10, "http://a.test/ http://b.test/", "", false, true, false, ""},
        {"newer, a quote inside", 10, "http://a.test/\" -x \"", "", false, true, false, ""},
        {"newer, options after it", 10, "\"http://a.test/\" /s", "", false, true, false, ""},
        {"newer, overlong address", 10, "http://a.test/" + std::string(UPDATER_ADDRESS_MAX, 'a'), "", false, true,
         false, ""},
        {"news not http", 9, "", "javascript:alert(1)", false, false, false, ""},
        {"news with a blank", 9, "", "http://n.test/a b", false, false, false, ""},
        {"news too long for the updater", 9, "", longAddress, false, false, false, ""},
    };
    for (const Case& c : cases) {
        const VersionHandover plan = PlanVersionHandover(c.version, c.argument, c.news, 2);
        EXPECT_EQ(plan.newestVersion, c.version) << c.name;
        EXPECT_EQ(plan.writeNews, c.writeNews) << c.name;
        EXPECT_EQ(plan.newer, c.newer) << c.name;
        EXPECT_EQ(plan.startUpdater, c.startUpdater) << c.name;
        EXPECT_EQ(plan.updaterParameters, c.parameters) << c.name;
        if (plan.writeNews) {
            EXPECT_LT(plan.news.size(), NEWS_VALUE_BYTES) << c.name;
        }
    }
}

// The updater reads `news` into 500 bytes, its NUL included: a value of 499 characters is
// written, one of 500 is not.
TEST(VersionHandover, NewsValueFitsTheUpdatersBufferWithItsNul) {
    const std::string suffix = "?v=1.0&ln=en";
    const std::string prefix = "http://news.test/";
    for (const size_t length : {NEWS_VALUE_BYTES - 2, NEWS_VALUE_BYTES - 1, NEWS_VALUE_BYTES}) {
        // Fills up with n so that the finished value, suffix included, has exactly `length`
        // characters. For 499 that is 17 of prefix, 470 of filler and 12 of suffix.
        const std::string address = prefix + std::string(length - prefix.size() - suffix.size(), 'n');
        const VersionHandover plan = PlanVersionHandover(9, "", address, 2);
        const bool fits = length < NEWS_VALUE_BYTES;
        EXPECT_EQ(plan.writeNews, fits) << length;
        if (fits) EXPECT_EQ(plan.news.size(), length) << length;
    }
}

TEST(UpdateCleanup, TheInstallersOneToNineAndBrimset) {
    const auto files = LeftOverInstallers("C:\\P");
    // Stops the test on a wrong count, because the list is indexed below: places 0 to 8 hold 1.exe
    // to 9.exe and the last one Brimset.exe.
    ASSERT_EQ(files.size(), 10u);
    EXPECT_EQ(files.front(), "C:\\P\\1.exe");
    EXPECT_EQ(files[8], "C:\\P\\9.exe");
    EXPECT_EQ(files.back(), "C:\\P\\Brimset.exe");
    for (const std::string& file : files) EXPECT_NE(file, "C:\\P\\10.exe");
    const auto moves = PendingReplacements("C:\\P");
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0].from, "C:\\P\\Update.up");
    EXPECT_EQ(moves[0].to, "C:\\P\\Update.exe");
    EXPECT_EQ(moves[1].from, "C:\\P\\News.up");
    EXPECT_EQ(moves[1].to, "C:\\P\\News.dll");
}

}  // namespace
