// The ERROR log: created anew at its first line, one whole line per reply however long, and a
// file that cannot be created.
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
