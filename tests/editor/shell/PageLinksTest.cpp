// Web addresses the editor passes on, the pages it opens and where its links lie.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "editor/shell/PageLinks.h"
#include "editor/shell/WebAddress.h"

namespace {

// The scheme may be in either case, but something must follow it. Space, tab, quote, byte 127 and
// bytes above ASCII are each refused anywhere in the text.
TEST(WebAddress, OnlyHttpAndHttpsWithoutBlanksOrQuotes) {
    const struct {
        std::string text;
        bool accepted;
    } cases[] = {
        {"http://a.test/", true},       {"HTTPS://a.test/x?y=1&z", true}, {"http://", false},
        {"ftp://a.test/", false},       {"file:///C:/x", false},          {"http://a.test/a b", false},
        {"http://a.test/\"x", false},   {"http://a.test/\tx", false},     {"http://a.test/\x7f", false},
        {"http://a.test/\xc3\xa9", false}, {"", false},                   {"javascript:x", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsWebAddress(c.text), c.accepted) << c.text;
    // The scheme adds 7 characters to WEB_ADDRESS_MAX letters, so this is over the limit whatever
    // its value.
    EXPECT_FALSE(IsWebAddress("http://" + std::string(WEB_ADDRESS_MAX, 'a'))) << "too long";
    // Blanks outside the quotes go first, then the pair of quotes. A single quote gives an empty
    // text, not a half-stripped address.
    EXPECT_EQ(UnquotedWebAddress(" \"http://a.test/\" "), "http://a.test/");
    EXPECT_EQ(UnquotedWebAddress("\"http://a.test/"), "") << "one quote";
    // Plain enclosing quotes are enough for an address that passed IsWebAddress, since it contains
    // no quote itself.
    EXPECT_EQ(QuotedArgument("http://a.test/"), "\"http://a.test/\"");
}

// The web site's base and the API host: page paths are appended to them, so they end in a slash.
TEST(WebAddress, BaseAddressesPassTheSameCheckAndEndInASlash) {
    const std::string longest = "http://" + std::string(WEB_ADDRESS_MAX - 8, 'a');  // one short of the limit
    const struct {
        const char* name;
        std::string text;
        std::optional<std::string> base;
    } cases[] = {
        {"with its slash", "http://a.test/site/", std::string("http://a.test/site/")},
        {"without it", "https://a.test/site", std::string("https://a.test/site/")},
        {"a host alone", "http://a.test", std::string("http://a.test/")},
        {"capital scheme", "HTTP://A.TEST/", std::string("HTTP://A.TEST/")},
        {"the slash reaches the limit", longest, longest + "/"},
        {"the slash would pass the limit", longest + "a", std::nullopt},
        {"a scheme alone", "http://", std::nullopt},
        {"a host without a scheme", "api.example.test", std::nullopt},
        {"a file address", "file:///C:/windows/", std::nullopt},
        {"a blank", "http://a.test/my site/", std::nullopt},
        {"a quote", "http://a.test/\"x", std::nullopt},
        {"non-ASCII text", "http://a.test/\xc3\xa9/", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(WebBaseAddress(c.text), c.base) << c.name;
}

TEST(PageLinks, PagesAreTheBaseAndTheirQueries) {
    // The base brings its own slash; each page adds only its query.
    const std::string base = "http://127.0.0.1/";
    EXPECT_EQ(WebPages::Search(base), "http://127.0.0.1/?c=search&type=0");
    EXPECT_EQ(WebPages::Help(base), "http://127.0.0.1/?c=help");
    EXPECT_EQ(WebPages::HelpView(base), "http://127.0.0.1/?c=helpview&hid=67");
    EXPECT_EQ(WebPages::PasswordReset(base), "http://127.0.0.1/?c=forgot&type=pwd");
}

TEST(PageLinks, RegistrationFromTheRegistryOnlyWhenItIsAFittingWebAddress) {
    const std::string base = "http://127.0.0.1/";
    const std::string reg = "http://127.0.0.1/?c=reg";
    const struct {
        const char* name;
        // An empty optional means that there is no value at all, which is different from a value
        // that is refused. Both end at the standard page.
        std::optional<std::string> value;
        std::string opened;
    } cases[] = {
        {"no value", std::nullopt, reg},
        {"a web address", std::string("https://reg.test/join"), "https://reg.test/join"},
        {"a program", std::string("C:\\windows\\calc.exe"), reg},
        {"an address with a second argument", std::string("http://a.test/ -k"), reg},
        {"199 characters", "http://" + std::string(192, 'a'), "http://" + std::string(192, 'a')},
        {"200 characters", "http://" + std::string(193, 'a'), reg},
    };
    // A value is opened only if it passes as a web address and is at most 199 characters long. The
    // 7 characters of the scheme and 192 letters make 199 and are taken; one letter more falls
    // back to the base page. The address with -k fails on its blank.
    for (const auto& c : cases) EXPECT_EQ(WebPages::RegistrationFrom(c.value, base), c.opened) << c.name;
}

TEST(PageLinks, HoverClickAndUnderlineByPanel) {
    const struct {
        const char* name;
        LinkStyle style;
        Rect hover, click;
        int32_t underline;
    } cases[] = {
        {"About", LinkStyle::ABOUT, {10, 86, 60, 104}, {10, 86, 60, 104}, 104},
        {"Help", LinkStyle::HELP, {10, 85, 60, 105}, {10, 85, 60, 105}, 103},
        {"Login", LinkStyle::LOGIN, {10, 85, 60, 105}, {10, 84, 60, 107}, 103},
    };
    for (const auto& c : cases) {
        // With x 10 and width 50 every area runs from 10 to 60; the styles differ only vertically
        // around y 100. Help spans 85 to 105 with its line at 103. Login hovers over the same area
        // but takes clicks from 84 to 107, so its two rectangles must not be merged.
        const LinkGeometry link = LinkAt(c.style, 10, 100, 50);
        EXPECT_EQ(link.hover, c.hover) << c.name;
        EXPECT_EQ(link.click, c.click) << c.name;
        EXPECT_EQ(link.underlineY, c.underline) << c.name;
    }
}

}  // namespace
