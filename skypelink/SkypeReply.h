// One text that Skype sent to the link, and the word rules every reply handler reads it with.
// A reply is read over its explicit byte count only; its text ends at the first zero byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The data of one WM_COPYDATA message as the link's window received it.
struct SkypeReply {
    uint32_t dwData = 0;
    uint32_t cbData = 0;           // byte count, normally including the terminating zero
    const char* lpData = nullptr;  // may be null only when cbData is 0
};

// The reply's text: at most cbData bytes, up to the first zero byte. Nothing past cbData is read.
std::string_view ReplyText(const SkypeReply& reply);

// Word n (0 is the first) of text. Words are runs between single blanks; a character directly
// after a counted blank always starts the next word, even another blank ("A  B": word 1 is " B").
// A word that does not exist is empty. The text ends at its first zero byte.
std::string GetReplyWord(const char* text, size_t length, size_t n);

// The words of text from word `first` on, in one pass, at most maxWords of them, ending at the
// first empty word (which can only be the last one: after a trailing blank or past the end).
std::vector<std::string_view> SplitReplyWords(std::string_view text, size_t first, size_t maxWords);

// Everything after the k-th blank of text, for values that may hold blanks. With fewer than k
// blanks the value is missing and the result is empty.
std::string_view ReplyTextAfterBlanks(std::string_view text, size_t k);

// A reply's text and its first words, split once: what every handler reads a reply through.
class ReplyWords {
public:
    // Words 0 to count - 1 are kept; a word beyond them, or one the reply lacks, is empty.
    explicit ReplyWords(const SkypeReply& reply, size_t count = 4);
    std::string operator[](size_t n) const;
    std::string_view Text() const { return text_; }

private:
    std::string_view text_;
    std::vector<std::string_view> words_;
};

// A decimal number read the way atol reads it: leading white space, an optional sign, digits;
// anything else gives 0. Values beyond the 32-bit range saturate at its ends.
int32_t ParseReplyNumber(std::string_view text);
