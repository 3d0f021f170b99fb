// Which addresses the player's HTTP client serves, and what it sends for them: the host and
// port it connects to and the request target of its request line.
#include <gtest/gtest.h>

#include "player/net/HttpAddress.h"
#include "player/net/HttpRequestBytes.h"

namespace {

TEST(HttpAddress, ServedAddressesAndWhatIsSent) {
    struct Case {
        const char* url;
        const char* host;
        int32_t port;
        const char* target;
    } cases[] = {
        {"http://data.example/server/key_play.aspx", "DATA.EXAMPLE", 80, "/server/key_play.aspx"},
        {"http://127.0.0.1:8080/Server/Key.aspx?a=B", "127.0.0.1", 8080, "/Server/Key.aspx?a=B"},
        {"www.Site.example/api/Look.aspx?fid=7", "WWW.SITE.EXAMPLE", 80, "/api/Look.aspx?fid=7"},
        {"http:host/x", "HOST", 80, "/x"},
        {"http://host:065535/x", "HOST", 65535, "/x"},
        // An empty path is "/", a bare query gets its '/', and a fragment is never sent.
        {"http://host", "HOST", 80, "/"},
        {"http://host:81", "HOST", 81, "/"},
        {"http://7.46.211.58?q=%41", "7.46.211.58", 80, "/?q=%41"},
        {"http://z/a;p#top", "Z", 80, "/a;p"},
        {"http://h#f", "H", 80, "/"},
        {"http://h/p#a fragment is not sent", "H", 80, "/p"},
    };
    for (const Case& c : cases) {
        ParsedUrl parsed;
        std::string why;
        ASSERT_TRUE(PrepareHttpExchange(c.url, parsed, why)) << c.url << ": " << why;
        EXPECT_EQ(parsed.host, c.host) << c.url;
        EXPECT_EQ(parsed.port, c.port) << c.url;
        EXPECT_EQ(RequestTarget(parsed.path), c.target) << c.url;
    }
}

TEST(HttpAddress, AddressesThatAreRefused) {
    const std::string refused[] = {
        // Not plain HTTP.
        "https://127.0.0.1/x",
        "ftp://127.0.0.1/x",
        // The host must end at a '/', '?', '#', a port or the end: user information, and
        // characters a host name may hold but the client does not read as one, would send the
        // request to another host.
        "http://user@host/x",
        "http://user:8080@evil/x",
        "http://user:pass@h/",
        "http://my_host/x",
        "http://nt'x/",
        "http://crz%41x.lp/",
        "http://h~x/",
        "http://[::1]/",
        "user@host/x",
        "http\\\\host/x",
        // A port is 1 to 65535 in decimal digits and nothing else.
        "http://host:80x/",
        "http://host:80:90/a",
        "http://host:/a",
        "http://host:0/x",
        "http://host:70000/x",
        "http://host:99999999999/x",
        // Parts that cannot be sent as they stand, or that do not fit the request's fields.
        "http://127.0.0.1/a b",
        "http://127.0.0.1/a\r\nX: 1",
        "http:///x",
        "",
        "http://127.0.0.1/" + std::string(URL_PATH_FIELD, 'p'),
        "http://" + std::string(URL_HOST_FIELD, 'h') + "/",
    };
    for (const std::string& url : refused) {
        ParsedUrl parsed;
        std::string why;
        EXPECT_FALSE(PrepareHttpExchange(url, parsed, why)) << url;
        EXPECT_NE(why.find(url.substr(0, 20)), std::string::npos) << "the reason names the address: " << why;
    }
}

}  // namespace
