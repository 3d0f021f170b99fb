// The input driver's line protocol. A request is one line: a command word and its arguments,
// separated by single spaces. A reply is one line: "ok" or "error" and its values, the same
// way. Every word is percent-encoded: '%', ' ', control characters and bytes from 0x7F up
// are written as %XX (so a line is plain ASCII; text is UTF-8 underneath), and a word that is
// exactly "-" stands for the empty text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

std::string EncodeWord(const std::string& text);
// False when a %XX escape is malformed.
bool DecodeWord(const std::string& word, std::string& text);

// Splits and decodes a request line (a trailing "\r" is ignored). False on a malformed escape
// or an empty line.
bool ParseRequest(const std::string& line, std::vector<std::string>& words);
// "ok"/"error" and the encoded values, without the line end.
std::string FormatReply(bool ok, const std::vector<std::string>& values);

// A decimal integer (optionally signed) or a 0x hexadecimal one, within int64; nothing else.
bool ParseInteger(const std::string& text, int64_t& value);
