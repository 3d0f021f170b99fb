// Reading an HTTP/1.0 or HTTP/1.1 reply as it arrives: the header block, then a body delimited
// by Content-Length, by chunked transfer coding or by the end of the connection. Interim (1xx)
// replies before it are passed over. Only a complete reply with status 200 and an uncompressed
// body is taken; its lines are read strictly (CR LF ends, token names, no control characters
// in the text), and everything is capped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class HttpReplyReader {
public:
    enum State { READING, DONE, FAILED };

    // maxBytes caps everything received, header block included.
    explicit HttpReplyReader(size_t maxBytes) : maxBytes_(maxBytes) {}

    // The next bytes received; the state after them. Bytes after a finished reply are ignored.
    State Add(std::string_view bytes);
    // The peer closed the connection: a body delimited by the close is complete, anything
    // else still open fails.
    State End();

    State GetState() const { return state_; }
    // Whether the header block has been read; Status is valid from then on.
    bool HasHeaders() const { return headerEnd_ != std::string::npos; }
    int Status() const { return status_; }
    // The decoded body once DONE.
    const std::string& Body() const { return body_; }
    // Why the reply FAILED, for the log.
    const std::string& Failure() const { return failure_; }

private:
    enum Framing { BY_LENGTH, CHUNKED, TO_CLOSE };
    enum ChunkStep { CHUNK_SIZE, CHUNK_DATA, CHUNK_TRAILER };

    State Fail(const char* why);
    bool Refuse(const char* why);  // Fail, for the steps that return whether to go on
    void ReadHeaders();
    bool ReadHeaderBlock(std::string_view block);  // one reply's, interim or final
    bool ReadHeaderLine(std::string_view line);
    void ReadBody();
    void ReadChunks();

    size_t maxBytes_;
    std::string raw_;
    State state_ = READING;
    std::string failure_;
    size_t blockStart_ = 0;                 // where the current reply's status line begins
    size_t searchFrom_ = 0;                 // where the blank line can begin, as far as known
    size_t headerEnd_ = std::string::npos;  // offset of the body in raw_
    int status_ = 0;
    Framing framing_ = TO_CLOSE;
    bool haveLength_ = false;
    uint64_t contentLength_ = 0;
    bool chunkedSeen_ = false;
    std::string body_;
    // Chunked decoding: position in raw_, current step and bytes left of the current chunk.
    size_t chunkAt_ = 0;
    ChunkStep chunkStep_ = CHUNK_SIZE;
    uint64_t chunkLeft_ = 0;
};
