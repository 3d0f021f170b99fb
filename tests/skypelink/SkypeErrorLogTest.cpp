// The ERROR log: created anew at its first line, one whole line per reply however long, one
// line for an error repeated while nothing changes, no line forged by Skype's text, a size
// it stops at, and a file that cannot be created.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "skypelink/SkypeErrorLog.h"
#include "tests/skypelink/LinkFixture.h"

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    std::string text = all.str();
    // Text mode writes CR LF on Windows.
    std::string plain;
    for (char c : text) {
        if (c != '\r') plain += c;
    }
    return plain;
}

TEST(SkypeErrorLog, CreatedAnewThenAppended) {
    const std::string path = "skype_error_log_test.txt";
    { std::ofstream(path) << "left from an earlier run\n"; }
    {
        SkypeErrorLog log(path);
        EXPECT_TRUE(log.Append(1, "ERROR 7 first"));
        const std::string longText = "ERROR 9 " + std::string(20000, 'x');
        EXPECT_TRUE(log.Append(4294967295u, longText));
        EXPECT_EQ(ReadAll(path), "Skype(1): ERROR 7 first\nSkype(4294967295): " + longText + "\n");
    }
    std::remove(path.c_str());
}

TEST(SkypeErrorLog, AnErrorRepeatedInARowIsOneLine) {
    const std::string path = "skype_error_log_repeats.txt";
    {
        SkypeErrorLog log(path);
        // The upkeep asking about a channel Skype no longer has, every 2.5 s.
        for (int i = 0; i < 100; ++i) EXPECT_TRUE(log.Append(0, "ERROR 542 Unknown application"));
        EXPECT_TRUE(log.Append(1, "ERROR 542 Unknown application"));  // another dwData: another line
        EXPECT_TRUE(log.Append(1, "ERROR 7 Invalid property"));
        EXPECT_TRUE(log.Append(1, "ERROR 542 Unknown application"));  // not the line before it
        EXPECT_EQ(ReadAll(path),
                  "Skype(0): ERROR 542 Unknown application\n"
                  "Skype(1): ERROR 542 Unknown application\n"
                  "Skype(1): ERROR 7 Invalid property\n"
                  "Skype(1): ERROR 542 Unknown application\n");
    }
    std::remove(path.c_str());
}

TEST(SkypeErrorLog, SkypesTextCannotForgeALine) {
    const std::string path = "skype_error_log_forged.txt";
    {
        SkypeErrorLog log(path);
        EXPECT_TRUE(log.Append(2, "ERROR 1 a\r\nSkype(0): forged\x7f\tend"));
        EXPECT_EQ(ReadAll(path), "Skype(2): ERROR 1 a\\x0D\\x0ASkype(0): forged\\x7F\\x09end\n");
    }
    std::remove(path.c_str());
}

TEST(SkypeErrorLog, StopsAtItsSizeWithALineThatSaysSo) {
    const std::string path = "skype_error_log_full.txt";
    {
        SkypeErrorLog log(path, 200);
        int written = 0;
        for (int i = 0; i < 50 && log.Append(0, "ERROR " + std::to_string(i) + " different"); ++i) ++written;
        EXPECT_GT(written, 1);
        EXPECT_FALSE(log.Append(0, "ERROR 99 after the end"));
        const std::string text = ReadAll(path);
        EXPECT_LE(text.size(), 200u);
        EXPECT_EQ(text.substr(text.rfind("Skype:")), "Skype: the log is full; later errors are not written\n");
        EXPECT_EQ(text.find("ERROR 99"), std::string::npos);
    }
    std::remove(path.c_str());
}

TEST(SkypeErrorLog, AFileThatCannotBeCreated) {
    SkypeErrorLog log("no-such-folder/error_log.txt");
    EXPECT_FALSE(log.Append(1, "ERROR 1 lost"));
    EXPECT_FALSE(log.Append(1, "ERROR 1 lost"));
}

using ErrorReplies = LinkFixture;

TEST_F(ErrorReplies, GoToTheProcessLog) {
    Feed("ERROR 71 logged by the link");
    EXPECT_NE(ReadAll("error_log.txt").find("Skype(0): ERROR 71 logged by the link\n"), std::string::npos);
}

}  // namespace
