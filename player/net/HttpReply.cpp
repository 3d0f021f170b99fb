// Reading an HTTP/1.0 or HTTP/1.1 reply as it arrives.
#include "player/net/HttpReply.h"

#include <algorithm>

#include "framework/strings/AsciiCase.h"

namespace {

// Parses a reply incrementally: Add appends each piece to raw_, reads the header block once its
// blank line is there, then tries the body with the framing the headers chose. Incomplete input
// leaves the state at READING and the offsets where they were, so the next Add resumes there. DONE
// and FAILED are final. End settles what the closed connection means for a reply still open.
constexpr size_t MAX_LINE = 8192;  // a header or chunk-size line longer than this is refused
constexpr size_t MAX_HEADER_BLOCK = 64 * 1024;

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    }
    return true;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The -1 for any other character is what ends the run of size digits in ReadChunks.
int HexValue(char c) {
    if (IsDigit(c)) return c - '0';
    c = AsciiLower(c);
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// A character of a reason phrase or a field value: a tab, a blank, a visible character or a
// byte above 127. CR, LF, NUL, the other controls and DEL are none.
bool IsTextChar(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return c == '\t' || (u >= 0x20 && u != 0x7F);
}

bool IsText(std::string_view text) {
    for (char c : text) {
        if (!IsTextChar(c)) return false;
    }
    return true;
}

// A field name is a token: letters, digits and !#$%&'*+-.^_`|~.
bool IsToken(std::string_view name) {
    static constexpr std::string_view MARKS = "!#$%&'*+-.^_`|~";
    if (name.empty()) return false;
    for (char c : name) {
        const char lower = AsciiLower(c);
        const bool letter = lower >= 'a' && lower <= 'z';
        if (!letter && !IsDigit(c) && MARKS.find(c) == std::string_view::npos) return false;
    }
    return true;
}

// "HTTP/1.0" or "HTTP/1.1", a blank, three digits, a blank and the reason phrase (which may
// be empty).
bool ParseStatusLine(std::string_view line, int& status) {
    if (line.size() < 13 || (line.substr(0, 9) != "HTTP/1.1 " && line.substr(0, 9) != "HTTP/1.0 "))
        return false;
    for (size_t i = 9; i < 12; ++i) {
        if (!IsDigit(line[i])) return false;
    }
    if (line[12] != ' ' || !IsText(line.substr(13))) return false;
    status = (line[9] - '0') * 100 + (line[10] - '0') * 10 + (line[11] - '0');
    return true;
}

bool IsInterim(int status) {
    return status >= 100 && status <= 199;
}

// A field line "name: value" with a token right before the colon and a value of text. A line
// that begins with a blank would continue the one before it (obsolete folding): none is taken.
bool SplitFieldLine(std::string_view line, std::string_view& name, std::string_view& value) {
    if (line.size() > MAX_LINE || line.empty() || line[0] == ' ' || line[0] == '\t') return false;
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) return false;
    name = line.substr(0, colon);
    value = Trim(line.substr(colon + 1));
    return IsToken(name) && IsText(value);
}

}  // namespace

HttpReplyReader::State HttpReplyReader::Fail(const char* why) {
    state_ = FAILED;
    failure_ = why;
    return state_;
}

bool HttpReplyReader::Refuse(const char* why) {
    Fail(why);
    return false;
}

HttpReplyReader::State HttpReplyReader::Add(std::string_view bytes) {
    if (state_ != READING || bytes.empty()) return state_;
    // Bytes past the cap are dropped; they fail the reply only when it needed them.
    const size_t room = maxBytes_ - raw_.size();
    // raw_ never grows past maxBytes_, so the subtraction for room cannot wrap. With a cap of 100
    // and 90 bytes held, a piece of 15 adds 10 and sets over.
    const bool over = bytes.size() > room;
    raw_.append(bytes.data(), over ? room : bytes.size());
    if (!HasHeaders()) ReadHeaders();
    // Not an else of the line above: one piece can bring both the end of the headers and the whole
    // body.
    if (state_ == READING && HasHeaders()) ReadBody();
    // Tested last, so a reply that the kept bytes completed stays DONE.
    if (state_ == READING && over) return Fail("the reply is longer than allowed");
    return state_;
}

HttpReplyReader::State HttpReplyReader::End() {
    if (state_ != READING) return state_;
    if (!HasHeaders()) return Fail("the reply ends before its header block");
    // ReadBody does nothing for this framing; the body is copied out of raw_ only here.
    if (framing_ == TO_CLOSE) {
        body_.assign(raw_, headerEnd_, std::string::npos);
        state_ = DONE;
        return state_;
    }
    return Fail(framing_ == CHUNKED ? "the reply ends inside its chunks"
                                    : "the reply is shorter than its length");
}

void HttpReplyReader::ReadHeaders() {
    while (state_ == READING && !HasHeaders()) {
        // Look again only where a new blank line can have arrived.
        const size_t end = raw_.find("\r\n\r\n", searchFrom_);
        if (end == std::string::npos) {
            searchFrom_ = std::max(blockStart_, raw_.size() < 3 ? 0 : raw_.size() - 3);
            if (raw_.size() - blockStart_ > MAX_HEADER_BLOCK) Fail("the header block is too long");
            return;
        }
        if (!ReadHeaderBlock(std::string_view(raw_).substr(blockStart_, end + 2 - blockStart_))) return;
        if (IsInterim(status_)) {
            blockStart_ = searchFrom_ = end + 4;  // the final reply follows
            continue;
        }
        if (chunkedSeen_) {
            framing_ = CHUNKED;
        } else if (haveLength_) {
            framing_ = BY_LENGTH;
        }
        headerEnd_ = end + 4;
        chunkAt_ = headerEnd_;
    }
}

bool HttpReplyReader::ReadHeaderBlock(std::string_view block) {
    size_t at = block.find("\r\n");
    if (!ParseStatusLine(block.substr(0, at), status_))
        return Refuse("the reply does not begin with a status line");
    if (!IsInterim(status_) && status_ != 200) return Refuse("the reply's status is not 200");
    for (at += 2; at < block.size();) {
        const size_t lineEnd = block.find("\r\n", at);
        if (!ReadHeaderLine(block.substr(at, lineEnd - at))) return false;
        at = lineEnd + 2;
    }
    return true;
}

bool HttpReplyReader::ReadHeaderLine(std::string_view line) {
    if (line.size() > MAX_LINE) return Refuse("a header line is too long");
    std::string_view name, value;
    if (!SplitFieldLine(line, name, value)) return Refuse("a header line that is not a name and a value");
    if (IsInterim(status_)) return true;  // an interim reply's fields say nothing of the final one
    if (EqualsNoCase(name, "Content-Length")) {
        if (value.empty() || value.size() > 18) return Refuse("a Content-Length that is not a length");
        uint64_t length = 0;
        for (char c : value) {
            if (!IsDigit(c)) return Refuse("a Content-Length that is not a length");
            length = length * 10 + static_cast<uint64_t>(c - '0');
        }
        if (haveLength_ && length != contentLength_) return Refuse("two different Content-Length values");
        haveLength_ = true;
        contentLength_ = length;
    } else if (EqualsNoCase(name, "Transfer-Encoding")) {
        if (EqualsNoCase(value, "chunked")) {
            chunkedSeen_ = true;
        } else if (!EqualsNoCase(value, "identity")) {
            return Refuse("a transfer coding other than chunked");
        }
    } else if (EqualsNoCase(name, "Content-Encoding")) {
        if (!value.empty() && !EqualsNoCase(value, "identity")) return Refuse("a compressed body");
    }
    return true;
}

void HttpReplyReader::ReadBody() {
    if (framing_ == CHUNKED) {
        ReadChunks();
    } else if (framing_ == BY_LENGTH) {
        // Comes before the cast to size_t, which therefore cannot cut the length.
        if (contentLength_ > maxBytes_) {
            Fail("the reply's length is larger than allowed");
        } else if (raw_.size() - headerEnd_ >= contentLength_) {
            body_.assign(raw_, headerEnd_, static_cast<size_t>(contentLength_));
            state_ = DONE;
        }
    }
}

void HttpReplyReader::ReadChunks() {
    while (state_ == READING) {
        if (chunkStep_ == CHUNK_DATA) {
            const size_t available = raw_.size() - chunkAt_;
            if (available < chunkLeft_ + 2) return;
            body_.append(raw_, chunkAt_, static_cast<size_t>(chunkLeft_));
            chunkAt_ += static_cast<size_t>(chunkLeft_);
            if (raw_.compare(chunkAt_, 2, "\r\n") != 0) {
                Fail("a chunk does not end with CR LF");
                return;
            }
            chunkAt_ += 2;
            chunkStep_ = CHUNK_SIZE;
            continue;
        }
        const size_t lineEnd = raw_.find("\r\n", chunkAt_);
        if (lineEnd == std::string::npos) {
            if (raw_.size() - chunkAt_ > MAX_LINE) Fail("a chunk line is too long");
            return;
        }
        const std::string_view line(raw_.data() + chunkAt_, lineEnd - chunkAt_);
        chunkAt_ = lineEnd + 2;
        if (chunkStep_ == CHUNK_TRAILER) {
            std::string_view name, value;
            if (line.empty()) {
                state_ = DONE;
            } else if (!SplitFieldLine(line, name, value)) {
                Fail("a trailer line that is not a name and a value");
            }
            continue;
        }
        // The size in hexadecimal, then optional blanks and extensions after ';'.
        uint64_t size = 0;
        size_t i = 0;
        for (; i < line.size() && HexValue(line[i]) >= 0; ++i) {
            if (i >= 15) {
                Fail("a chunk size that is too large");
                return;
            }
            size = size * 16 + static_cast<uint64_t>(HexValue(line[i]));
        }
        const std::string_view rest = Trim(line.substr(i));
        if (i == 0 || (!rest.empty() && rest[0] != ';') || !IsText(rest)) {
            Fail("a chunk size that is not a number");
            return;
        }
        if (size > maxBytes_) {
            Fail("a chunk larger than allowed");
            return;
        }
        if (size == 0) {
            chunkStep_ = CHUNK_TRAILER;
        } else {
            chunkLeft_ = size;
            chunkStep_ = CHUNK_DATA;
        }
    }
}
