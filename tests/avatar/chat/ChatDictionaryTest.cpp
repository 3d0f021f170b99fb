// The chat dictionary: reading chat.dat (list order, phrase order, repeated keys, damaged
// records), the editor's search, and the generated sample file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "avatar/chat/ChatDictionary.h"
#include "framework/io/ByteWriter.h"
#include "framework/strings/Utf8Conversion.h"

namespace {

using Texts = std::vector<std::u16string>;

// Builds chat.dat files in memory from RecordSpec values, parses them, and compares the phrase
// lists, keyword map and search results with what is expected. Encode writes well-formed files
// through PutTexts and PutText; the damage tests then patch bytes or append hand-made records.
// Parsing fills a local ChatDictionary, whereas LoadChatDictionary fills the global one behind
// TheChatDictionary(), so what a test loads there stays until the next load.
struct RecordSpec {
    uint32_t key;
    Texts lists[6];  // file order: languages 1, 0, 2, 3, 4, then every language
    Texts keywords;
};

// The length is in bytes and includes the closing NUL: "hi" is written as 6, followed by the units
// h, i and 0.
void PutText(std::vector<uint8_t>& out, const std::u16string& text) {
    PutU32(out, static_cast<uint32_t>((text.size() + 1) * 2));
    for (char16_t c : text) PutU16(out, c);
    PutU16(out, 0);
}

// The count comes first, so an empty list is just four zero bytes.
void PutTexts(std::vector<uint8_t>& out, const Texts& texts) {
    PutI32(out, static_cast<int32_t>(texts.size()));
    for (const std::u16string& t : texts) PutText(out, t);
}

// The file starts with a zero word, then the record count at byte 4, where later tests patch it.
// Each record is a key, its six lists and its keywords.
std::vector<uint8_t> Encode(const std::vector<RecordSpec>& records) {
    std::vector<uint8_t> out;
    PutU32(out, 0);
    PutI32(out, static_cast<int32_t>(records.size()));
    for (const RecordSpec& r : records) {
        PutU32(out, r.key);
        for (const Texts& list : r.lists) PutTexts(out, list);
        PutTexts(out, r.keywords);
    }
    return out;
}

// Joins key and text, so that one comparison covers order, owner and wording: "10:hello".
std::vector<std::string> Texts8(const std::vector<ChatPhrase>& phrases) {
    std::vector<std::string> out;
    for (const ChatPhrase& p : phrases) out.push_back(std::to_string(p.key) + ":" + WideToUtf8(p.text));
    return out;
}

// Key 10 comes twice, to show what a repeated key does to phrases and to keywords. The first two
// lists of a record belong to languages 1 and 0, in that order.
const std::vector<RecordSpec> SAMPLE = {
    {10, {{u"\u4f60\u597d"}, {u"\u54c8\u56c9"}, {u"hello", u"hi", u"bye bye", u"see you"}, {}, {}, {u":)"}},
     {u"wave", u"hello"}},
    {20, {{}, {}, {u"Good Night", u"tired"}, {u"\u306d\u3080\u3044"}, {u"dodo"}, {u"zzz"}}, {u"sleep"}},
    {10, {{}, {}, {u"hey"}, {}, {}, {}}, {u"dropped"}},
};

TEST(ChatDictionary, ListsGoToTheirLanguagesLongestFirstTheLastReadOfEqualLengthsFirst) {
    const std::vector<uint8_t> file = Encode(SAMPLE);
    ChatDictionary d;
    ASSERT_EQ(ParseChatDictionary(file.data(), file.size(), d), 3u);
    EXPECT_EQ(Texts8(d.phrasesByLanguage[1]), std::vector<std::string>({"10:\u4f60\u597d"}));
    EXPECT_EQ(Texts8(d.phrasesByLanguage[0]), std::vector<std::string>({"10:\u54c8\u56c9"}));
    // Lengths run 10, 7, 7, 5, 5, 3, 2. Among equals the later read leads: "see you" follows "bye
    // bye" in the file but comes first here, and "tired" from the second record precedes "hello"
    // from the first.
    EXPECT_EQ(Texts8(d.phrasesByLanguage[2]),
              std::vector<std::string>({"20:Good Night", "10:see you", "10:bye bye", "20:tired", "10:hello",
                                        "10:hey", "10:hi"}));
    EXPECT_EQ(Texts8(d.phrasesByLanguage[3]), std::vector<std::string>({"20:\u306d\u3080\u3044"}));
    EXPECT_EQ(Texts8(d.phrasesByLanguage[4]), std::vector<std::string>({"20:dodo"}));
    EXPECT_EQ(Texts8(d.commonPhrases), std::vector<std::string>({"20:zzz", "10::)"}));
    // A key that comes again keeps its first keywords; the phrases of both records stay.
    ASSERT_EQ(d.keywords.size(), 2u);
    EXPECT_EQ(d.keywords[10], Texts({u"wave", u"hello"}));
    EXPECT_EQ(d.keywords[20], Texts({u"sleep"}));
}

TEST(ChatDictionary, ThePlayerKeepsPhrasesLowerCasedAndTheEditorAsStored) {
    const std::vector<uint8_t> file = Encode(SAMPLE);
    ChatDictionary editor, player;
    ParseChatDictionary(file.data(), file.size(), editor, ChatPhraseCase::AS_STORED);
    ParseChatDictionary(file.data(), file.size(), player, ChatPhraseCase::LOWER_CASE);
    EXPECT_EQ(editor.phrasesByLanguage[2][0].text, u"Good Night");
    EXPECT_EQ(player.phrasesByLanguage[2][0].text, u"good night");

    struct Case {
        const char* name;
        const ChatDictionary* dictionary;
        std::u16string query;
        int32_t language;
        std::vector<int32_t> before, want;
    };
    // The query is lower-cased but stored text is not, so "Night" becomes "night" and misses "Good
    // Night" in the editor's dictionary, yet finds "good night" in the player's. For "e", key 10
    // matches through "wave" and key 20 through "sleep".
    const Case cases[] = {
        {"capitals find a lower-case keyword", &editor, u"SLEEP", 2, {}, {20}},
        {"capitals miss a phrase stored with capitals", &editor, u"Night", 2, {}, {}},
        {"the player's phrases are lower-cased", &player, u"NIGHT", 2, {}, {20}},
        {"keywords in key order, then phrases", &editor, u"e", 2, {}, {10, 20}},
        {"phrases of the language only", &editor, u"\u306d", 2, {}, {}},
        {"phrases of the language", &editor, u"\u306d", 3, {}, {20}},
        {"language 7: keywords and common phrases", &editor, u"zz", 7, {}, {20}},
        {"language 7 skips the per-language phrases", &editor, u"dodo", 7, {}, {}},
        {"a phrase key already held is not added again", &editor, u"hey", 2, {10}, {10}},
        {"keys are appended to what the vector holds", &editor, u"wave", 2, {99}, {99, 10}},
    };
    for (const Case& c : cases) {
        // Copied because the search appends to the vector it is given.
        std::vector<int32_t> keys = c.before;
        EXPECT_TRUE(SearchChatKeywords(*c.dictionary, c.query, keys, c.language)) << c.name;
        EXPECT_EQ(keys, c.want) << c.name;
    }
}

TEST(ChatDictionary, ADamagedRecordEndsTheReadAndKeepsTheRecordsBeforeIt) {
    const std::vector<uint8_t> good = Encode({SAMPLE[0]});
    // Appends a second record whose first English phrase is given raw.
    auto withSecond = [&good](const std::vector<uint8_t>& rawText, int32_t listCount = 1) {
        std::vector<uint8_t> out = good;
        // The count is stored low byte first, so changing this one byte turns 1 into 2.
        out[4] = 2;  // record count
        PutU32(out, 20);
        // Two empty lists, for languages 1 and 0, so that the next list is the one for language 2.
        PutI32(out, 0);
        PutI32(out, 0);
        PutI32(out, listCount);
        out.insert(out.end(), rawText.begin(), rawText.end());
        // Closes the record with empty lists for languages 3 and 4, the common phrases and the
        // keywords.
        for (int i = 0; i < 4; ++i) PutI32(out, 0);
        return out;
    };
    auto raw = [](uint32_t length, std::vector<uint8_t> bytes) {
        std::vector<uint8_t> out;
        // The length is given apart from the bytes, so that the two can disagree, as in the case
        // that claims 40 bytes and supplies 4.
        PutU32(out, length);
        out.insert(out.end(), bytes.begin(), bytes.end());
        return out;
    };
    std::vector<uint8_t> longest;
    // 199 letters and a NUL make 200 units, or 400 bytes, the longest text accepted. One more unit
    // gives the 402 bytes that are refused.
    for (int i = 0; i < 200; ++i) PutU16(longest, i == 199 ? 0 : u'a');
    std::vector<uint8_t> tooLong = longest;
    PutU16(tooLong, 0);

    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        size_t records;
    };
    const Case cases[] = {
        {"a text of 400 bytes is read", withSecond(raw(400, longest)), 2},
        {"a text over 400 bytes", withSecond(raw(402, tooLong)), 1},
        {"an odd length", withSecond(raw(3, {'a', 0, 0})), 1},
        {"a zero length", withSecond(raw(0, {})), 1},
        {"no NUL at the end", withSecond(raw(4, {'a', 0, 'b', 0})), 1},
        {"a text running past the end", withSecond(raw(40, {'a', 0, 0, 0})), 1},
        {"a list count beyond the file", withSecond({}, 1000000), 1},
        {"a negative list count", withSecond({}, -1), 1},
    };
    for (const Case& c : cases) {
        ChatDictionary d;
        EXPECT_EQ(ParseChatDictionary(c.file.data(), c.file.size(), d), c.records) << c.name;
        // Keys 10 and 20 differ, so the map grows with each record read, even though the second
        // record has no keywords.
        EXPECT_EQ(d.keywords.size(), c.records) << c.name;
        // The first record brings four phrases and an accepted second one adds a fifth. A refused
        // record must leave the count at 4, with none of its phrases kept.
        EXPECT_EQ(d.phrasesByLanguage[2].size(), 4 + (c.records - 1)) << c.name;
    }
    // A text whose NUL comes early is cut there.
    std::vector<uint8_t> early = withSecond(raw(6, {'a', 0, 0, 0, 0, 0}));
    ChatDictionary d;
    ASSERT_EQ(ParseChatDictionary(early.data(), early.size(), d), 2u);
    // The single letter is shorter than "hi", the shortest phrase of the first record, so the sort
    // puts it last.
    EXPECT_EQ(d.phrasesByLanguage[2].back().text, u"a");
}

TEST(ChatDictionary, NoRecordsWhenTheCountIsZeroOrBelowOrTheFileIsMissing) {
    std::vector<uint8_t> file = Encode(SAMPLE);
    for (int32_t count : {0, -3}) {
        // Writes the count over bytes 4 to 7, low byte first; -3 becomes FD FF FF FF. The records
        // stay in the file, so only the count can stop them being read.
        for (int i = 0; i < 4; ++i) file[4 + i] = static_cast<uint8_t>(static_cast<uint32_t>(count) >> (8 * i));
        ChatDictionary d;
        EXPECT_EQ(ParseChatDictionary(file.data(), file.size(), d), 0u) << "count " << count;
        EXPECT_TRUE(d.keywords.empty() && d.commonPhrases.empty()) << "count " << count;
    }
    // Planted so that the check below proves a failed load empties the global dictionary instead
    // of leaving old content.
    TheChatDictionary().keywords[1] = {u"left over"};
    LoadChatDictionary(u"no such folder\\chat.dat");
    EXPECT_TRUE(TheChatDictionary().keywords.empty());
}

// The generated sample through the product reader.
TEST(ChatDictionary, TheSampleFileLoads) {
    const char* stage = std::getenv("STAGE_DIR");
    ASSERT_NE(stage, nullptr);
    LoadChatDictionary(Utf8ToWide(std::string(stage) + "\\data\\chat.dat"), ChatPhraseCase::LOWER_CASE);
    const ChatDictionary& d = TheChatDictionary();
    for (int language = 0; language < CHAT_LANGUAGE_COUNT; ++language)
        EXPECT_FALSE(d.phrasesByLanguage[language].empty()) << "language " << language;
    EXPECT_FALSE(d.commonPhrases.empty());
    // Fatal, because at() below would throw if the key were absent.
    ASSERT_TRUE(d.keywords.count(1354));
    EXPECT_EQ(d.keywords.at(1354).front(), u"wave");
    for (const std::u16string& word : d.keywords.at(1354)) EXPECT_NE(word, u"dropped keyword");
    std::vector<int32_t> keys;
    // This overload searches the global dictionary. The capitals match because the query is
    // lower-cased and the phrases were loaded in lower case.
    SearchChatKeywords(u"HOWDY", keys, 2);  // a phrase of the second record of the same key
    EXPECT_EQ(keys, std::vector<int32_t>({1354}));
    // Comparing neighbours is enough to prove that a list never grows in length from front to
    // back.
    for (const std::vector<ChatPhrase>& list : d.phrasesByLanguage)
        for (size_t i = 1; i < list.size(); ++i)
            EXPECT_GE(list[i - 1].text.size(), list[i].text.size()) << WideToUtf8(list[i].text);
}

}  // namespace
