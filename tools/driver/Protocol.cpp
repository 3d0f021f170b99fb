// Encoding, decoding and splitting of the input driver's request and reply lines.
#include "tools/driver/Protocol.h"

namespace {

// Converts between protocol lines and lists of words. ParseRequest splits at single spaces and
// decodes each word with DecodeWord, while FormatReply encodes each value with EncodeWord.
// HexValue serves both the escapes and ParseInteger. The functions share no state and report bad
// input by returning false.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string EncodeWord(const std::string& text) {
    static const char HEX[] = "0123456789ABCDEF";
    if (text.empty()) return "-";
    // A literal "-" has to be escaped, or it would decode as the empty text.
    if (text == "-") return "%2D";
    std::string out;
    // Unsigned, so bytes from 0x80 up do not turn negative and index outside HEX: 0xE9 becomes
    // "%E9".
    for (unsigned char c : text) {
        if (c == '%' || c == ' ' || c < 0x21 || c >= 0x7F) {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

bool DecodeWord(const std::string& word, std::string& text) {
    text.clear();
    if (word == "-") return true;
    for (size_t i = 0; i < word.size(); ++i) {
        if (word[i] != '%') {
            text += word[i];
            continue;
        }
        // Both digits must exist: "%4" fails, while "a%41" has its last digit at index 3 of 4 and
        // gives "aA".
        if (i + 2 >= word.size()) return false;
        const int high = HexValue(word[i + 1]);
        const int low = HexValue(word[i + 2]);
        if (high < 0 || low < 0) return false;
        text += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return true;
}

bool ParseRequest(const std::string& line, std::vector<std::string>& words) {
    words.clear();
    std::string rest = line;
    if (!rest.empty() && rest.back() == '\r') rest.pop_back();
    size_t start = 0;
    // The `<=` lets an empty word at the end be seen: "a " comes back with start 2 and end 2 and
    // is refused, as is an empty line.
    while (start <= rest.size()) {
        size_t end = rest.find(' ', start);
        if (end == std::string::npos) end = rest.size();
        std::string text;
        if (end == start || !DecodeWord(rest.substr(start, end - start), text)) return false;
        words.push_back(text);
        start = end + 1;
    }
    return !words.empty();
}

std::string FormatReply(bool ok, const std::vector<std::string>& values) {
    std::string line = ok ? "ok" : "error";
    for (const std::string& value : values) {
        line += ' ';
        line += EncodeWord(value);
    }
    return line;
}

bool ParseInteger(const std::string& text, int64_t& value) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    int base = 10;
    // Needs at least one character after the prefix; a bare "0x" is read as decimal and fails at
    // the 'x'.
    if (text.size() - i > 2 && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i >= text.size()) return false;
    uint64_t magnitude = 0;
    // The negative side reaches one further, to 2^63.
    const uint64_t limit = negative ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1;
    for (; i < text.size(); ++i) {
        const int digit = HexValue(text[i]);
        if (digit < 0 || digit >= base) return false;
        // Tests before multiplying, so magnitude never overflows. For 9223372036854775808, the
        // last digit 8 allows at most 922337203685477579 before it, and 922337203685477580 is
        // refused.
        if (magnitude > (limit - digit) / base) return false;
        magnitude = magnitude * base + digit;
    }
    // Negating in unsigned arithmetic also works for the lowest int64, whose positive counterpart
    // does not fit.
    value = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
    return true;
}
