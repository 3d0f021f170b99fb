// Any chat text through the keyword matcher, with the sample chat dictionary and sometimes an
// advertiser: the queue holds only the actions of the lists matched, the advertiser's first;
// at most one action per character; letter case and anything past the matched length change
// nothing; an empty text leaves the queue as it was.
// Input: one control byte (bits 0-2: the language plus one, so -1..6; bit 3: an advertiser),
// then UTF-16LE units. With an advertiser, the units up to the first line feed are its
// keywords separated by ','. Every seed in seeds/chat begins with such a byte.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <list>
#include <set>
#include <string>
#include <vector>

#include "avatar/chat/ChatDictionary.h"
#include "player/chat/ChatKeywords.h"
#include "tests/player/fuzz/SplitText.h"

namespace {

constexpr int32_t ADVERTISER_ACTION = -5;  // no dictionary key, so its actions can be told apart
constexpr int32_t EARLIER_ACTION = -9;     // in the queue before an empty text

// The player's dictionary: the staged sample chat.dat with its phrases lower-cased.
const ChatDictionary& Dictionary() {
    static const ChatDictionary dictionary = [] {
        std::ifstream in(CHAT_DICTIONARY_FILE, std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                         std::istreambuf_iterator<char>()};
        ChatDictionary read;
        if (ParseChatDictionary(bytes.data(), bytes.size(), read, ChatPhraseCase::LOWER_CASE) == 0) abort();
        return read;
    }();
    return dictionary;
}

std::u16string UpperCaseAscii(std::u16string text) {
    for (char16_t& c : text) {
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    }
    return text;
}

std::vector<int32_t> Match(const std::u16string& text, int32_t language, const ChatMatchSources& sources) {
    ActionQueue queue;
    MatchChatKeywords(text, language, sources, queue);
    return queue.Keys();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const int32_t language = static_cast<int32_t>(data[0] & 7) - 1;
    const bool withAdvertiser = (data[0] & 8) != 0;
    std::u16string text((size - 1) / 2, u'\0');
    for (size_t i = 0; i < text.size(); ++i) text[i] = char16_t(data[1 + 2 * i] | (data[2 + 2 * i] << 8));

    ChatMatchSources sources;
    sources.dictionary = &Dictionary();
    AdvertiserRecord advertiser;
    if (withAdvertiser) {
        const size_t end = text.find(u'\n');
        if (end != std::u16string::npos) {
            advertiser.keys = SplitText(text.substr(0, end), u',');
            text.erase(0, end + 1);
        }
        advertiser.keyAction = ADVERTISER_ACTION;
        sources.advertiser = &advertiser;
    }

    ActionQueue queue;
    queue.Add(EARLIER_ACTION);
    const bool matched = MatchChatKeywords(text, language, sources, queue);
    if (text.empty()) {
        if (matched || queue.Keys() != std::vector<int32_t>{EARLIER_ACTION}) abort();
        return 0;
    }
    const std::vector<int32_t>& keys = queue.Keys();
    if (matched != !keys.empty()) abort();
    if (keys.size() > std::min(text.size(), CHAT_MATCH_MAX_CHARS)) abort();

    std::set<int32_t> allowed;
    if (language >= 0 && language < CHAT_LANGUAGE_COUNT) {
        for (const ChatPhrase& phrase : Dictionary().phrasesByLanguage[language]) allowed.insert(phrase.key);
    }
    for (const ChatPhrase& phrase : Dictionary().commonPhrases) allowed.insert(phrase.key);
    bool dictionaryStarted = false;
    for (int32_t key : keys) {
        if (key == ADVERTISER_ACTION) {
            if (!withAdvertiser || dictionaryStarted) abort();
        } else {
            if (allowed.count(key) == 0) abort();
            dictionaryStarted = true;
        }
    }

    if (Match(UpperCaseAscii(text), language, sources) != keys) abort();
    if (text.size() >= CHAT_MATCH_MAX_CHARS &&
        Match(text.substr(0, CHAT_MATCH_MAX_CHARS) + u"hello hi", language, sources) != keys)
        abort();

    // Taking a keyword out leaves the text less that keyword.
    std::list<std::u16string> fragments{text};
    const std::u16string keyword = text.substr(text.size() / 2, 3);
    if (!FindKeyword(fragments, keyword)) abort();
    size_t left = 0;
    for (const std::u16string& fragment : fragments) left += fragment.size();
    if (left != text.size() - keyword.size()) abort();
    return 0;
}
