// Splitting endpoint addresses: scheme, host in capitals, port, path in the given case.
#include <gtest/gtest.h>

#include "player/net/Url.h"

namespace {

TEST(ParseUrl, SplitsAddresses) {
    struct Case {
        const char* url;
        const char* scheme;
        const char* host;
        int32_t port;
        const char* path;
        const char* portText = "";  // the host run's text after its first ':'
    } cases[] = {
        {"http://data.example/server/key_play.aspx", "HTTP", "DATA.EXAMPLE", 80, "/server/key_play.aspx"},
        {"http://Data.Example:8080/Server/Key.aspx?a=B", "HTTP", "DATA.EXAMPLE", 8080, "/Server/Key.aspx?a=B",
         "8080"},
        {"www.Site.example/api/Look.aspx?fid=7", "HTTP", "WWW.SITE.EXAMPLE", 80, "/api/Look.aspx?fid=7"},
        {"http://127.0.0.1:1/", "HTTP", "127.0.0.1", 1, "/", "1"},
        {"http://host", "HTTP", "HOST", 80, ""},
        {"https://host/x", "HTTPS", "HOST", 80, "/x"},
        {"http:host/x", "HTTP", "HOST", 80, "/x"},
        // The host ends at its first colon; digits after it up to the next non-digit.
        {"http://host:81:82/x", "HTTP", "HOST", 81, "/x", "81:82"},
        {"http://host:80x/y", "HTTP", "HOST", 80, "/y", "80X"},
        {"http://host:/x", "HTTP", "HOST", 0, "/x", ""},
        {"http://host:99999999999/x", "HTTP", "HOST", 0, "/x", "99999999999"},
        // A character outside the host's run ends the host; everything after it is the path.
        {"http://user@host/x", "HTTP", "USER", 80, "@host/x"},
        {"http://host?q=1", "HTTP", "HOST", 80, "?q=1"},
        {"", "HTTP", "", 80, ""},
    };
    for (const Case& c : cases) {
        const ParsedUrl parsed = ParseUrl(c.url);
        EXPECT_EQ(parsed.scheme, c.scheme) << c.url;
        EXPECT_EQ(parsed.host, c.host) << c.url;
        EXPECT_EQ(parsed.port, c.port) << c.url;
        EXPECT_EQ(parsed.path, c.path) << c.url;
        EXPECT_EQ(parsed.portText, c.portText) << c.url;
    }
}

TEST(ParseUrl, CutsTextsToTheirBuffers) {
    char scheme[5];
    char host[4];
    char path[3];
    int32_t port = 0;
    ParseUrl("http://abcdef:8080/xyz", scheme, sizeof scheme, host, sizeof host, path, sizeof path, port);
    EXPECT_STREQ(scheme, "HTTP");
    EXPECT_STREQ(host, "ABC");
    EXPECT_STREQ(path, "/x");
    EXPECT_EQ(port, 8080);
    // Texts are emptied and the port reset when the address gives nothing.
    ParseUrl("", scheme, sizeof scheme, host, sizeof host, path, sizeof path, port);
    EXPECT_STREQ(host, "");
    EXPECT_STREQ(path, "");
    EXPECT_EQ(port, 80);
}

}  // namespace
