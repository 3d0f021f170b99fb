// The word rules of replies: word splitting, the text after k blanks, numbers, and the bounds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skypelink/SkypeReply.h"
#include "tests/skypelink/ReplyBytes.h"

namespace {

struct WordCase {
    std::string text;
    std::vector<std::string> words;  // words 0, 1, 2, ... as GetReplyWord gives them
};

TEST(ReplyWords, SplitAtSingleBlanks) {
    const WordCase cases[] = {
        {"USERS alice, bob", {"USERS", "alice,", "bob", ""}},
        {"ONE", {"ONE", ""}},
        {"", {""}},
        // The character after a counted blank belongs to the next word, even a blank.
        {"A  B", {"A", " B", ""}},
        {"A   B", {"A", " ", "B", ""}},
        {" A", {"", "A", ""}},
        {"A ", {"A", "", ""}},
        {"A B ", {"A", "B", ""}},
        // An embedded zero ends the text.
        {std::string("A B\0C D", 7), {"A", "B", ""}},
        {std::string("A\0", 2), {"A", ""}},
    };
    for (const WordCase& c : cases) {
        for (size_t n = 0; n < c.words.size(); ++n) {
            EXPECT_EQ(GetReplyWord(c.text.data(), c.text.size(), n), c.words[n])
                << "text \"" << c.text << "\" word " << n;
        }
        // The one-pass split gives the same words, up to the first empty one.
        std::vector<std::string_view> split = SplitReplyWords(c.text, 0, 100);
        size_t nonEmpty = 0;
        while (nonEmpty < c.words.size() && !c.words[nonEmpty].empty()) ++nonEmpty;
        ASSERT_EQ(split.size(), nonEmpty) << "text \"" << c.text << "\"";
        for (size_t n = 0; n < split.size(); ++n)
            EXPECT_EQ(split[n], c.words[n]) << "text \"" << c.text << "\"";
    }
}

TEST(ReplyWords, SplitFromAWordWithACap) {
    std::vector<std::string_view> words = SplitReplyWords("APPLICATION app STREAMS a:1 b:2 c:3", 3, 2);
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[0], "a:1");
    EXPECT_EQ(words[1], "b:2");
    EXPECT_TRUE(SplitReplyWords("APPLICATION app STREAMS", 3, 10).empty());
    EXPECT_TRUE(SplitReplyWords("APPLICATION app STREAMS ", 3, 10).empty());
    EXPECT_TRUE(SplitReplyWords("A B", 0, 0).empty());
}

TEST(ReplyWords, TextAfterBlanks) {
    struct Case {
        std::string text;
        size_t k;
        std::string after;
    } cases[] = {
        {"MESSAGE 12 BODY hello there", 3, "hello there"},
        {"MESSAGE 12 BODY ", 3, ""},
        // A value missing after its property word is empty, not the property word.
        {"MESSAGE 12 BODY", 3, ""},
        {"APPLICATION app DATAGRAM bob:3 a  b ", 4, "a  b "},
        {"APPLICATION app DATAGRAM bob:3", 4, ""},
        {std::string("CHAT c TOPIC x\0y", 16), 3, "x"},
        {"A B", 0, "A B"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReplyTextAfterBlanks(c.text, c.k), c.after) << "text \"" << c.text << "\" after " << c.k;
    }
}

TEST(ReplyWords, NumbersReadLikeAtol) {
    struct Case {
        const char* text;
        int32_t value;
    } cases[] = {
        {"12", 12},
        {"  -7x", -7},
        {"+3", 3},
        {"x12", 0},
        {"", 0},
        {"-", 0},
        {"2147483647", 2147483647},
        {"99999999999999999999", 2147483647},
        {"-99999999999999999999", -2147483647 - 1},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseReplyNumber(c.text), c.value) << "text \"" << c.text << "\"";
}

TEST(ReplyWords, ReplyTextStaysInsideItsBytes) {
    EXPECT_EQ(ReplyText(ReplyBytes("ERROR 7 x", false)), "ERROR 7 x");
    EXPECT_EQ(ReplyText(ReplyBytes("ERROR 7 x", true)), "ERROR 7 x");
    EXPECT_EQ(ReplyText(ReplyBytes(std::string("AB\0CD", 5), false)), "AB");
    SkypeReply empty;
    EXPECT_EQ(ReplyText(empty), "");
    ReplyBytes unterminated("A B", false);
    std::string_view view = ReplyText(unterminated);
    EXPECT_EQ(GetReplyWord(view.data(), view.size(), 1), "B");
}

}  // namespace
