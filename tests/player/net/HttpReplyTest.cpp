// Reading replies as they arrive: every case is fed whole, byte by byte and in two halves,
// and must give the same result each way.
#include <gtest/gtest.h>

#include "player/net/HttpReply.h"

namespace {

// What a reader made of one reply. The body is left empty unless the state is DONE, so the failed
// and waiting cases all expect "".
struct Outcome {
    HttpReplyReader::State state;
    std::string body;
};

// Feeds the pieces, then the end of the connection when the reader still wants more.
Outcome Read(const std::vector<std::string>& pieces, size_t cap, bool closeAfter) {
    HttpReplyReader reader(cap);
    // The pieces keep coming even after the reader has finished or failed, so it must also leave
    // its result alone when more bytes arrive.
    for (const std::string& piece : pieces) reader.Add(piece);
    // Without this call the reader gets no sign of the close and has to tell from the length or
    // the chunks that the reply is complete.
    if (closeAfter) reader.End();
    return {reader.GetState(), reader.GetState() == HttpReplyReader::DONE ? reader.Body() : std::string()};
}

// Gives the reply whole, as single bytes and as two halves. With an odd length the second half is
// the longer: 9 bytes split into 4 and 5. Single bytes put a break inside each line end and
// number.
std::vector<std::vector<std::string>> Splits(const std::string& reply) {
    std::vector<std::string> bytes;
    for (char c : reply) bytes.emplace_back(1, c);
    return {{reply}, bytes, {reply.substr(0, reply.size() / 2), reply.substr(reply.size() / 2)}};
}

const HttpReplyReader::State DONE = HttpReplyReader::DONE;
const HttpReplyReader::State FAILED = HttpReplyReader::FAILED;
const HttpReplyReader::State READING = HttpReplyReader::READING;

TEST(HttpReply, FramingsStatusAndCaps) {
    struct Case {
        const char* name;
        std::string reply;
        bool closeAfter;
        HttpReplyReader::State state;
        const char* body;
        size_t cap;
    } cases[] = {
        {"by length", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\n1,2,3", false, DONE, "1,2,3", 2048},
        {"by length, extra ignored", "HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\n1,2,3", false, DONE, "1,2",
         2048},
        {"by length, closed early", "HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\n1,2", true, FAILED, "",
         2048},
        {"by length, still waiting", "HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\n1,2", false, READING, "",
         2048},
        {"empty body", "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", false, DONE, "", 2048},
        {"to the close", "HTTP/1.0 200 OK\r\nServer: x\r\n\r\nabc", true, DONE, "abc", 2048},
        {"no reason phrase", "HTTP/1.1 200 \r\nContent-Length: 1\r\n\r\nx", false, DONE, "x", 2048},
        {"header names in any case", "HTTP/1.1 200 OK\r\ncontent-length:  2 \r\n\r\nxy", false, DONE, "xy",
         2048},
        {"chunked",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: "
         "chunked\r\n\r\n3\r\n1,2\r\nA;ext=1\r\n,345678901\r\n0\r\n\r\n",
         false, DONE, "1,2,345678901", 2048},
        {"chunked with trailer",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: Chunked\r\n\r\n1\r\nx\r\n0\r\nT: 1\r\n\r\n", false, DONE, "x",
         2048},
        {"chunked wins over a length",
         "HTTP/1.1 200 OK\r\nContent-Length: 99\r\nTransfer-Encoding: chunked\r\n\r\n1\r\nx\r\n0\r\n\r\n",
         false, DONE, "x", 2048},
        {"chunked, closed inside", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nab", true,
         FAILED, "", 2048},
        {"chunk without its line end",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1\r\nxy\r\n0\r\n\r\n", false, FAILED, "",
         2048},
        {"chunk size not hex", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", false, FAILED,
         "", 2048},
        {"chunk size huge", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nFFFFFFFFFFFFFFFFFFFF\r\n",
         false, FAILED, "", 2048},
        {"not found, with digits",
         "HTTP/1.1 404 Not Found\r\nContent-Length: 27\r\n\r\n1,2,3,4,5,6,7,8,9,10,11,12,13,14", false,
         FAILED, "", 2048},
        {"no blank line", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n1,2,3", true, FAILED, "", 2048},
        {"no status line", "1,2,3\r\n\r\n", true, FAILED, "", 2048},
        {"compressed", "HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: 1\r\n\r\nx", false,
         FAILED, "", 2048},
        {"other transfer coding", "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, chunked\r\n\r\n", false,
         FAILED, "", 2048},
        {"two lengths", "HTTP/1.1 200 OK\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nxy", false, FAILED,
         "", 2048},
        {"length not a number", "HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n", false, FAILED, "", 2048},
        {"folded header", "HTTP/1.1 200 OK\r\nX: a\r\n b\r\nContent-Length: 1\r\n\r\nx", false, FAILED, "",
         2048},
        {"length beyond the cap", "HTTP/1.1 200 OK\r\nContent-Length: 4096\r\n\r\nx", false, FAILED, "", 64},
        {"to the close, beyond the cap", "HTTP/1.1 200 OK\r\n\r\n" + std::string(100, 'x'), true, FAILED, "",
         64},
        {"within the cap exactly", "HTTP/1.1 200 OK\r\n\r\n" + std::string(45, 'x'), true, DONE,
         "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", 64},
        {"bytes after a complete reply past the cap",
         "HTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\nx" + std::string(100, 'y'), false, DONE, "x", 64},
    };
    for (const Case& c : cases) {
        for (const auto& pieces : Splits(c.reply)) {
            const Outcome got = Read(pieces, c.cap, c.closeAfter);
            EXPECT_EQ(got.state, c.state) << c.name << " in " << pieces.size() << " pieces";
            EXPECT_EQ(got.body, c.body) << c.name << " in " << pieces.size() << " pieces";
        }
    }
}

// The status line is HTTP/1.0 or HTTP/1.1, one blank, three digits, one blank and a reason
// of visible characters, blanks and tabs; a header line is a name of token characters, a
// colon and a value of the same characters; interim (1xx) replies before the final one are
// read and passed over. Lines that end in a bare LF, or hold one, are refused whole, so no
// reading of them gives another body.
TEST(HttpReply, StatusAndHeaderLinesAreReadStrictly) {
    struct Case {
        const char* name;
        std::string reply;
        HttpReplyReader::State state;
        const char* body;
    } cases[] = {
        {"bare LF line ends", "HTTP/1.1 200 OK\nContent-Length: 4\n\nab\r\n\r\ncd", FAILED, ""},
        {"a bare LF ends one header line", "HTTP/1.1 200 OK\r\nContent-Length: 4\nX: y\r\n\r\nabcd", FAILED,
         ""},
        {"a bare CR in a value", "HTTP/1.1 200 OK\r\nX: a\rb\r\nContent-Length: 1\r\n\r\nx", FAILED, ""},
        {"a NUL in a value",
         "HTTP/1.1 200 OK\r\nX: a" + std::string(1, '\0') + "b\r\nContent-Length: 1\r\n\r\nx", FAILED, ""},
        {"tabs and bytes above 127 in a value",
         "HTTP/1.1 200 OK\r\nX: a\tb \xC3\xA9\r\nContent-Length: 1\r\n\r\nx", DONE, "x"},
        {"version 2.0", "HTTP/2.0 200 OK\r\nContent-Length: 1\r\n\r\nx", FAILED, ""},
        {"version 9.9", "HTTP/9.9 200 OK\r\nContent-Length: 1\r\n\r\nx", FAILED, ""},
        {"version 1.2", "HTTP/1.2 200 OK\r\nContent-Length: 1\r\n\r\nx", FAILED, ""},
        {"the protocol name in small letters", "http/1.1 200 OK\r\nContent-Length: 1\r\n\r\nx", FAILED, ""},
        {"two blanks before the status", "HTTP/1.1  200 OK\r\nContent-Length: 1\r\n\r\nx", FAILED, ""},
        {"no blank after the status", "HTTP/1.1 200\r\nContent-Length: 1\r\n\r\nx", FAILED, ""},
        {"a status of four digits", "HTTP/1.1 2000 OK\r\nContent-Length: 1\r\n\r\nx", FAILED, ""},
        {"a tab and bytes above 127 in the reason",
         "HTTP/1.1 200 O\tK \xC3\xA9\r\nContent-Length: 1\r\n\r\nx", DONE, "x"},
        {"a control character in the reason", "HTTP/1.1 200 O\x01K\r\nContent-Length: 1\r\n\r\nx", FAILED,
         ""},
        {"a blank before the colon", "HTTP/1.1 200 OK\r\nContent-Length : 4\r\n\r\nabcdef", FAILED, ""},
        {"a name that is not a token", "HTTP/1.1 200 OK\r\nX(y): 1\r\nContent-Length: 1\r\n\r\nx", FAILED,
         ""},
        {"token characters in a name",
         "HTTP/1.1 200 OK\r\nX-a!#$%&'*+.^_`|~9: 1\r\nContent-Length: 1\r\n\r\nx", DONE, "x"},
        {"100 Continue before the reply",
         "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\n1,2,3", DONE, "1,2,3"},
        {"two interim replies with fields of their own",
         "HTTP/1.1 100 Continue\r\nContent-Length: 99\r\n\r\nHTTP/1.1 103 Early Hints\r\nLink: </a>\r\n\r\n"
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\n1,2\r\n0\r\n\r\n",
         DONE, "1,2"},
        {"only an interim reply", "HTTP/1.1 100 Continue\r\n\r\n", FAILED, ""},
        {"an interim reply, then not found",
         "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 404 Not Found\r\nContent-Length: 1\r\n\r\nx", FAILED, ""},
        {"an interim reply with a bare LF",
         "HTTP/1.1 100 Continue\nX: 1\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\nx", FAILED, ""},
        {"a chunk extension with a bare LF",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1;a\nb\r\nx\r\n0\r\n\r\n", FAILED, ""},
        {"a chunk extension",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1 ; a=\"b c\"\r\nx\r\n0\r\n\r\n", DONE, "x"},
        {"a trailer line with a bare LF",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1\r\nx\r\n0\r\nT: 1\nU: 2\r\n\r\n", FAILED,
         ""},
    };
    for (const Case& c : cases) {
        for (const auto& pieces : Splits(c.reply)) {
            const Outcome got = Read(pieces, 2048, true);
            EXPECT_EQ(got.state, c.state) << c.name << " in " << pieces.size() << " pieces";
            EXPECT_EQ(got.body, c.body) << c.name << " in " << pieces.size() << " pieces";
        }
    }
}

TEST(HttpReply, TheStatusIsTheFinalReplys) {
    HttpReplyReader reader(2048);
    reader.Add("HTTP/1.1 100 Continue\r\n\r\n");
    EXPECT_FALSE(reader.HasHeaders());
    EXPECT_EQ(reader.GetState(), READING);
    reader.Add("HTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\nx");
    EXPECT_EQ(reader.GetState(), DONE);
    EXPECT_EQ(reader.Status(), 200);
}

TEST(HttpReply, StatusIsKnownOnceTheHeadersAreIn) {
    HttpReplyReader reader(2048);
    // There is no length and End has not been called, so the failure must come from the status
    // alone, as soon as the blank line is in.
    reader.Add("HTTP/1.1 404 Not Found\r\n\r\n");
    EXPECT_EQ(reader.GetState(), FAILED);
    // The status can still be read after the failure, so a caller can tell a refusal by the server
    // from a broken reply.
    EXPECT_EQ(reader.Status(), 404);
    EXPECT_FALSE(reader.Failure().empty());
    // Nothing more is taken after a failure, and the end changes nothing.
    EXPECT_EQ(reader.Add("more"), FAILED);
    EXPECT_EQ(reader.End(), FAILED);
}

}  // namespace
