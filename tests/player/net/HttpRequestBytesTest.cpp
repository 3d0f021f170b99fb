// The exact bytes of the player's requests, and the form encoding of report values.
#include <gtest/gtest.h>

#include "player/net/DataServerRequests.h"
#include "player/net/HttpRequestBytes.h"

namespace {

// Compares whole request strings, so a changed header, order or line end fails a test. The block
// below is the run of header lines that the POST test expects between the request line and Host;
// the GET test spells out its own shorter set. The remaining tests cover which paths and hosts may
// go into a request, and how report addresses and form bodies are built from a base address and an
// id.
const char* const FIXED_LINES =
    "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, application/x-shockwave-flash,*/*\r\n"
    "Accept-Language: zh-cn\r\n"
    "Content-Type: application/x-www-form-urlencoded\r\n"
    "Accept-Encoding: identity\r\n"
    "User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0; .NET CLR 1.1.4322; .NET CLR "
    "2.0.50727)\r\n";

TEST(PostRequest, LinesInOrderWithTheBodyAndATrailingLineEnd) {
    struct Case {
        const char* path;
        const char* body;
        const char* requestLine;
        const char* lengthLine;
    } cases[] = {
        {"/server/key_play.aspx", "cid=12", "POST /server/key_play.aspx HTTP/1.1\r\n",
         "Content-Length: 6\r\n"},
        {"/api/PimloDataForZV.aspx?fid=5", "", "POST /api/PimloDataForZV.aspx?fid=5 HTTP/1.1\r\n",
         "Content-Length: 0\r\n"},
        {"", "x", "POST / HTTP/1.1\r\n", "Content-Length: 1\r\n"},
        // The request target is in origin form: never a fragment, always a leading '/'.
        {"/p#f", "x", "POST /p HTTP/1.1\r\n", "Content-Length: 1\r\n"},
        {"/a?b#c?d", "x", "POST /a?b HTTP/1.1\r\n", "Content-Length: 1\r\n"},
        {"?q=%41", "x", "POST /?q=%41 HTTP/1.1\r\n", "Content-Length: 1\r\n"},
        {"#top", "x", "POST / HTTP/1.1\r\n", "Content-Length: 1\r\n"},
    };
    for (const Case& c : cases) {
        const std::string expected =
            std::string(c.requestLine) + FIXED_LINES + "Host: DATA.EXAMPLE\r\n" + c.lengthLine +
            "Connection: Keep-Alive\r\nCache-Control: no-cache\r\n\r\n" + c.body + "\r\n";
        EXPECT_EQ(BuildPostRequest("DATA.EXAMPLE", c.path, c.body), expected) << c.path;
    }
    // Six body bytes: Content-Length 6, and eight bytes follow the blank line.
    const std::string request = BuildPostRequest("H", "/p", "cid=12");
    EXPECT_EQ(request.size() - (request.find("\r\n\r\n") + 4), 8u);
}

TEST(GetRequest, AsksForAnUncompressedBodyAndAClose) {
    EXPECT_EQ(BuildGetRequest("DATA.EXAMPLE", "/server/ZvXML.aspx"),
              "GET /server/ZvXML.aspx HTTP/1.1\r\nAccept: */*\r\nAccept-Encoding: identity\r\n"
              "User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0; .NET CLR 1.1.4322; .NET CLR "
              "2.0.50727)\r\nHost: DATA.EXAMPLE\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(BuildGetRequest("H", "?a#b").substr(0, 17), "GET /?a HTTP/1.1\r");
}

// A blank would split the request line and a CR LF would begin a new header. An empty path passes
// because the builder turns it into "/", but an empty host has no such substitute.
TEST(RequestParts, BlanksAndControlsCannotBeSent) {
    EXPECT_TRUE(IsSendablePath("/a/b.aspx?fid=1"));
    EXPECT_TRUE(IsSendablePath(""));
    // The last row is a control character above the printable range, which a check for codes below
    // the blank alone would miss.
    for (const char* path : {"/a b", "/a\r\nX: y", "/a\tb", "/a\x7F"})
        EXPECT_FALSE(IsSendablePath(path)) << path;
    EXPECT_TRUE(IsSendableHost("127.0.0.1"));
    EXPECT_FALSE(IsSendableHost(""));
    EXPECT_FALSE(IsSendableHost("A\rB"));
}

// The base address must end in a slash, since the fixed part is appended without one.
TEST(ReportRequests, AddressesAndFormEncodedBodies) {
    EXPECT_EQ(ReportUrl("http://d/", DataServerReport::KEY_PLAY), "http://d/server/key_play.aspx");
    EXPECT_EQ(ReportUrl("http://d/", DataServerReport::AD_PLAY), "http://d/server/ad_play.aspx");
    EXPECT_EQ(ReportUrl("http://d/", DataServerReport::PULL_ON_CLOTHES),
              "http://d/server/pull_on_clothes.aspx");
    EXPECT_EQ(OutfitLookupUrl("http://w/", -12), "http://w/api/PimloDataForZV.aspx?fid=-12");
    EXPECT_EQ(AdvertiserFeedUrl("http://d/"), "http://d/server/ZvXML.aspx");

    // The id becomes UTF-8 first and is then escaped byte by byte: U+00E9 gives the two bytes C3
    // A9, hence %C3%A9. A blank becomes a plus sign.
    struct Case {
        std::u16string id;
        const char* body;
    } cases[] = {
        {u"12", "cid=12"},
        {u"a b&c=d", "cid=a+b%26c%3Dd"},
        {u"\u00e9-._*~", "cid=%C3%A9-._*%7E"},
        {u"", "cid="},
    };
    for (const Case& c : cases) {
        std::string body;
        ASSERT_TRUE(ReportBody(c.id, body)) << c.body;
        EXPECT_EQ(body, c.body);
    }
    std::string body = "kept";
    // Half of a surrogate pair has no UTF-8 form, so there is nothing to encode and the call
    // reports failure.
    EXPECT_FALSE(ReportBody(std::u16string(1, char16_t(0xD800)), body)) << "a lone surrogate";
}

}  // namespace
