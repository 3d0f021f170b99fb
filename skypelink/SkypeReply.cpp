// The word rules of Skype replies, all bounded by the reply's own length.
#include "skypelink/SkypeReply.h"

#include <limits>

// Reads text, words and numbers out of a reply's counted bytes. The text is first cut at its zero
// byte, or kept whole when there is none; the word functions repeat that cut, so they also accept
// raw text. GetReplyWord is the splitter asked for a single word. The returned views point into
// the caller's bytes, which must outlive them.
std::string_view ReplyText(const SkypeReply& reply) {
    if (reply.lpData == nullptr || reply.cbData == 0) return {};
    std::string_view bytes(reply.lpData, reply.cbData);
    return bytes.substr(0, bytes.find('\0'));
}

std::vector<std::string_view> SplitReplyWords(std::string_view text, size_t first, size_t maxWords) {
    text = text.substr(0, text.find('\0'));
    std::vector<std::string_view> words;
    size_t wordIndex = 0;
    size_t start = 0;
    // Takes the word that ends at `end`; false once the list is complete.
    auto take = [&](size_t end) {
        // Words before `first` are only counted, so an empty one among them does not end the
        // split.
        if (wordIndex < first) return true;
        std::string_view word = text.substr(start, end - start);
        if (word.empty()) return false;
        words.push_back(word);
        return words.size() < maxWords;
    };
    if (maxWords == 0) return words;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != ' ') {
            ++i;
            continue;
        }
        if (!take(i)) return words;
        ++wordIndex;
        start = i + 1;
        i += 2;  // the character after a counted blank belongs to the next word, even a blank
    }
    // The last word has no blank after it. After a trailing blank, start equals the text's size
    // and the empty word is dropped.
    take(text.size());
    return words;
}

ReplyWords::ReplyWords(const SkypeReply& reply, size_t count)
    : text_(ReplyText(reply)), words_(SplitReplyWords(text_, 0, count)) {}

std::string ReplyWords::operator[](size_t n) const {
    return n < words_.size() ? std::string(words_[n]) : std::string();
}

std::string GetReplyWord(const char* text, size_t length, size_t n) {
    if (text == nullptr) return {};
    std::vector<std::string_view> words = SplitReplyWords(std::string_view(text, length), n, 1);
    return words.empty() ? std::string() : std::string(words.front());
}

std::string_view ReplyTextAfterBlanks(std::string_view text, size_t k) {
    text = text.substr(0, text.find('\0'));
    for (size_t step = 0; step < k; ++step) {
        // Each blank counts here, unlike in the word split: "A  B" with k = 2 gives "B".
        size_t blank = text.find(' ');
        if (blank == std::string_view::npos) return {};
        text.remove_prefix(blank + 1);
    }
    return text;
}

int32_t ParseReplyNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int64_t value = 0;
    const int64_t limit = negative ? -int64_t(std::numeric_limits<int32_t>::min())
                                   : int64_t(std::numeric_limits<int32_t>::max());
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Clamping after each digit keeps the next multiplication far inside 64 bits, however many
        // digits follow.
        if (value > limit) value = limit;
    }
    return static_cast<int32_t>(negative ? -value : value);
}
