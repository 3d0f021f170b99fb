// The chat dictionary from data\chat.dat: per action key, phrases in each of the five
// interface languages, phrases that count in every language, and keywords. The player looks
// for phrases in chat messages; the editor searches keywords and phrases for typed text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

constexpr int CHAT_LANGUAGE_COUNT = 5;
// A text on file: a 32-bit byte length, then that many bytes of UTF-16LE ending in a NUL.
constexpr uint32_t CHAT_TEXT_MAX_BYTES = 400;  // 199 characters and the NUL
// chat.dat is read whole; a larger file is cut here (what follows is not read).
constexpr size_t CHAT_FILE_MAX_BYTES = 16u << 20;

struct ChatPhrase {
    int32_t key = 0;  // action key
    std::u16string text;
};

struct ChatDictionary {
    // By language number (0 traditional Chinese, 1 simplified Chinese, 2 English,
    // 3 Japanese, 4 French); each list in descending order of text length, and among
    // texts of equal length the one read last first.
    std::vector<ChatPhrase> phrasesByLanguage[CHAT_LANGUAGE_COUNT];
    std::vector<ChatPhrase> commonPhrases;  // count in every language, kept in the same order
    std::map<int32_t, std::vector<std::u16string>> keywords;  // by action key

    void Clear();
};

// How phrase texts are kept: the editor keeps them as stored, the player lower-cases the
// letters A to Z so that it can compare them with lower-cased chat text.
enum class ChatPhraseCase { AS_STORED, LOWER_CASE };

// The process-wide dictionary, empty until LoadChatDictionary.
ChatDictionary& TheChatDictionary();

// Replaces the process-wide dictionary with the file at `path` (program folder +
// "\data\chat.dat"). A missing file leaves it empty; a damaged record ends the read and
// keeps the records before it (see ParseChatDictionary). Nothing is reported.
void LoadChatDictionary(const std::u16string& path, ChatPhraseCase phraseCase = ChatPhraseCase::AS_STORED);

// Reads chat.dat's bytes into `dictionary` (which is emptied first). Records are taken
// whole: one whose counts or texts do not fit the file, a text longer than
// CHAT_TEXT_MAX_BYTES, of an odd or zero length, or whose last character is not a NUL ends
// the read, and the records read before it stay. A key that comes again keeps its first
// record's keywords; the phrases of both are kept. Returns the number of records taken.
size_t ParseChatDictionary(const uint8_t* data, size_t size, ChatDictionary& dictionary,
                           ChatPhraseCase phraseCase = ChatPhraseCase::AS_STORED);

// The editor's search: appends to `keys` the keys whose keywords contain `query`
// lower-cased (A to Z only; the stored texts are compared as they are), in key order; then,
// for `language` 0..4, the keys of that language's phrases that contain it, and then those
// of the common phrases, each unless `keys` already holds it. Always true.
bool SearchChatKeywords(const std::u16string& query, std::vector<int32_t>& keys, int32_t language);
bool SearchChatKeywords(const ChatDictionary& dictionary, const std::u16string& query, std::vector<int32_t>& keys,
                        int32_t language);

// The letters A to Z lower-cased, everything else as it is.
std::u16string LowerCaseAscii(std::u16string text);
