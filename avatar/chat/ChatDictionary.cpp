// chat.dat, little-endian: header word, record count, then per record the action key, six
// phrase lists (languages 1, 0, 2, 3, 4, then all languages) and the keyword list. A list is
// a count and that many texts.
#include "avatar/chat/ChatDictionary.h"

#include <algorithm>

#include "framework/io/ByteReader.h"
#include "framework/io/FileAccess.h"

namespace {

constexpr int LIST_COUNT = 6;
// File order of the phrase lists: the language each fills; -1 = the common phrases.
constexpr int32_t LIST_LANGUAGES[LIST_COUNT] = {1, 0, 2, 3, 4, -1};
// The least bytes one text takes on file: its length and a lone NUL.
constexpr uint64_t TEXT_MIN_BYTES = 4 + 2;

// One text: its length (even, 2..400) and its bytes, whose last unit is a NUL; the text is
// taken up to its first NUL.
bool ReadText(ByteReader& in, std::u16string& text) {
    uint32_t length = 0;
    if (!in.U32(length) || length < 2 || length > CHAT_TEXT_MAX_BYTES || length % 2 != 0) return false;
    uint8_t bytes[CHAT_TEXT_MAX_BYTES];
    if (!in.Bytes(bytes, length)) return false;
    if (bytes[length - 2] != 0 || bytes[length - 1] != 0) return false;
    text.clear();
    for (uint32_t i = 0; i + 1 < length; i += 2) {
        const char16_t unit = static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
        if (unit == 0) break;
        text.push_back(unit);
    }
    return true;
}

bool ReadCount(ByteReader& in, int32_t& count) {
    return in.I32(count) && count >= 0 && in.Fits(static_cast<uint32_t>(count), TEXT_MIN_BYTES);
}

bool ReadTexts(ByteReader& in, std::vector<std::u16string>& texts) {
    int32_t count = 0;
    if (!ReadCount(in, count)) return false;
    texts.resize(static_cast<size_t>(count));
    for (std::u16string& text : texts)
        if (!ReadText(in, text)) return false;
    return true;
}

// A phrase as read, with its place in the reading order for the final sort.
struct ReadPhrase {
    ChatPhrase phrase;
    size_t order = 0;
};

struct Record {
    int32_t key = 0;
    std::vector<std::u16string> lists[LIST_COUNT];
    std::vector<std::u16string> keywords;
};

bool ReadRecord(ByteReader& in, Record& record) {
    uint32_t key = 0;
    if (!in.U32(key)) return false;
    record.key = static_cast<int32_t>(key);
    for (std::vector<std::u16string>& list : record.lists)
        if (!ReadTexts(in, list)) return false;
    return ReadTexts(in, record.keywords);
}

// Longest first; among equal lengths the one read last first - the order that inserting
// each phrase before the first one not longer than it gives.
void SortPhrases(std::vector<ReadPhrase>& read, std::vector<ChatPhrase>& out) {
    std::sort(read.begin(), read.end(), [](const ReadPhrase& a, const ReadPhrase& b) {
        if (a.phrase.text.size() != b.phrase.text.size()) return a.phrase.text.size() > b.phrase.text.size();
        return a.order > b.order;
    });
    out.clear();
    out.reserve(read.size());
    for (ReadPhrase& r : read) out.push_back(std::move(r.phrase));
}

bool Contains(const std::u16string& text, const std::u16string& part) {
    return text.find(part) != std::u16string::npos;
}

void AddPhraseKeys(const std::vector<ChatPhrase>& phrases, const std::u16string& query, std::vector<int32_t>& keys) {
    for (const ChatPhrase& p : phrases)
        if (Contains(p.text, query) && std::find(keys.begin(), keys.end(), p.key) == keys.end()) keys.push_back(p.key);
}

}  // namespace

void ChatDictionary::Clear() {
    for (std::vector<ChatPhrase>& list : phrasesByLanguage) list.clear();
    commonPhrases.clear();
    keywords.clear();
}

ChatDictionary& TheChatDictionary() {
    static ChatDictionary dictionary;
    return dictionary;
}

std::u16string LowerCaseAscii(std::u16string text) {
    for (char16_t& c : text)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    return text;
}

size_t ParseChatDictionary(const uint8_t* data, size_t size, ChatDictionary& dictionary, ChatPhraseCase phraseCase) {
    dictionary.Clear();
    ByteReader in(data, size);
    uint32_t header = 0;
    int32_t count = 0;
    if (!in.U32(header) || !in.I32(count) || count <= 0) return 0;

    std::vector<ReadPhrase> read[LIST_COUNT];
    size_t order = 0;
    size_t taken = 0;
    for (int32_t r = 0; r < count; ++r) {
        Record record;
        if (!ReadRecord(in, record)) break;
        for (int list = 0; list < LIST_COUNT; ++list)
            for (std::u16string& text : record.lists[list]) {
                if (phraseCase == ChatPhraseCase::LOWER_CASE) text = LowerCaseAscii(std::move(text));
                read[list].push_back({ChatPhrase{record.key, std::move(text)}, order++});
            }
        dictionary.keywords.emplace(record.key, std::move(record.keywords));  // the first record's stay
        ++taken;
    }
    for (int list = 0; list < LIST_COUNT; ++list) {
        const int32_t language = LIST_LANGUAGES[list];
        SortPhrases(read[list], language < 0 ? dictionary.commonPhrases : dictionary.phrasesByLanguage[language]);
    }
    return taken;
}

void LoadChatDictionary(const std::u16string& path, ChatPhraseCase phraseCase) {
    std::vector<uint8_t> bytes;
    if (!ReadFileBytesW(path, bytes, CHAT_FILE_MAX_BYTES)) {
        TheChatDictionary().Clear();
        return;
    }
    ParseChatDictionary(bytes.data(), bytes.size(), TheChatDictionary(), phraseCase);
}

bool SearchChatKeywords(const ChatDictionary& dictionary, const std::u16string& query, std::vector<int32_t>& keys,
                        int32_t language) {
    const std::u16string lower = LowerCaseAscii(query);
    for (const auto& [key, words] : dictionary.keywords)
        if (std::any_of(words.begin(), words.end(), [&](const std::u16string& w) { return Contains(w, lower); }))
            keys.push_back(key);
    if (language >= 0 && language < CHAT_LANGUAGE_COUNT) AddPhraseKeys(dictionary.phrasesByLanguage[language], lower, keys);
    AddPhraseKeys(dictionary.commonPhrases, lower, keys);
    return true;
}

bool SearchChatKeywords(const std::u16string& query, std::vector<int32_t>& keys, int32_t language) {
    return SearchChatKeywords(TheChatDictionary(), query, keys, language);
}
