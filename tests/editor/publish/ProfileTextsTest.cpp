// The snippets, the page-address check, the card link and the account name's cut.
#include <gtest/gtest.h>

#include <string>

#include "editor/publish/ProfileTexts.h"
#include "framework/strings/Utf8Conversion.h"

namespace {

// The base ends in a slash, and page paths and queries are appended to it directly.
const char* const WEB = "http://127.0.0.1:8080/";

TEST(ProfileSnippets, PlainNameGivesTheFixedMarkup) {
    EXPECT_EQ(
        MiniPageSnippet(WEB, u"alice"),
        u"<iframe src=\"http://127.0.0.1:8080/MiniPimlo/default_alice.aspx\" allowTransparency=\"true\" "
        u"width=\"182\" height=\"331\" frameborder=\"0\" scrolling=\"no\"></iframe>");
    // Here the name is a path segment of its own, not part of a file name, and a base other than
    // WEB shows that the address comes from the argument.
    EXPECT_EQ(EmbedSnippet("http://api.local/", u"alice"),
              u"<embed src=\"http://api.local/alice/recent.pimlo\" type=\"application/x-shockwave-flash\" "
              u"wmode=\"transparent\" width=\"176\" height=\"256\"></embed>");
}

TEST(ProfileSnippets, UserNameCannotLeaveItsAddressOrTheAttribute) {
    const std::u16string name = u"a\"> <script>&b'/..?x=1#\u00e9\u4e2d";
    // Each character is encoded by its UTF-8 bytes: the quote becomes %22, U+00E9 becomes %C3%A9
    // and U+4E2D becomes %E4%B8%AD. The dots stay, but with the slash as %2F they cannot form a
    // path step.
    const std::u16string encoded = u"a%22%3E%20%3Cscript%3E%26b%27%2F..%3Fx%3D1%23%C3%A9%E4%B8%AD";
    EXPECT_EQ(MiniPageSnippet(WEB, name),
              u"<iframe src=\"http://127.0.0.1:8080/MiniPimlo/default_" + encoded +
                  u".aspx\" allowTransparency=\"true\" width=\"182\" height=\"331\" frameborder=\"0\" "
                  u"scrolling=\"no\"></iframe>");
    const std::u16string embed = EmbedSnippet(WEB, name);
    EXPECT_NE(embed.find(u"src=\"http://127.0.0.1:8080/" + encoded + u"/recent.pimlo\""),
              std::u16string::npos);
    // An unpaired surrogate does not stop the encoding.
    EXPECT_EQ(PercentEncoded(std::u16string(1, char16_t(0xD800))), "%EF%BF%BD");
}

TEST(ProfileSnippets, AttributeValuesAreEscaped) {
    // The ampersands that the escaping itself adds must not be escaped again: < gives &lt; and not
    // &amp;lt;.
    EXPECT_EQ(HtmlEscaped(u"a&b<c>d\"e'f"), u"a&amp;b&lt;c&gt;d&quot;e&#39;f");
    // A web base from the settings holding & stays one attribute value.
    const std::u16string snippet = MiniPageSnippet("http://h/?a=1&b=\"", u"x");
    // The base is escaped for HTML, so its & and quote arrive as &amp; and &quot;. The only bare
    // quotes left are the two that enclose the value.
    EXPECT_NE(snippet.find(u"src=\"http://h/?a=1&amp;b=&quot;MiniPimlo/default_x.aspx\""),
              std::u16string::npos);
}

TEST(AvatarPageAddress, OnlyTheWebBaseFollowedByThreeNumbersIsTaken) {
    // The first number may go up to INT64_MAX and the second up to INT32_MAX; one more in either
    // refuses the whole address instead of wrapping. In refused rows the three numbers are fillers
    // and are not compared.
    const struct {
        const char* address;
        bool taken;
        int64_t id;
        int32_t second, third;
    } cases[] = {
        {"http://127.0.0.1:8080/?c=show&f=12,12,0", true, 12, 12, 0},
        {"http://127.0.0.1:8080/?c=show&f=9223372036854775807,2147483647,7", true, INT64_MAX, INT32_MAX, 7},
        {"http://127.0.0.1:8080/?c=show&f=9223372036854775808,1,1", false, 0, 0, 0},  // id too big
        {"http://127.0.0.1:8080/?c=show&f=1,2147483648,1", false, 0, 0, 0},
        {"http://127.0.0.1:8080/?c=show&f=1,2,3\" & calc", false, 0, 0, 0},  // anything after the third number
        {"http://127.0.0.1:8080/?c=show&f=1,2,3 ", false, 0, 0, 0},
        {"http://127.0.0.1:8080/?c=show&f=1,2", false, 0, 0, 0},
        {"http://127.0.0.1:8080/?c=show&f=1,2,", false, 0, 0, 0},
        {"http://127.0.0.1:8080/?c=show&f=-1,2,3", false, 0, 0, 0},
        {"http://127.0.0.1:8080/?c=show&f= 1,2,3", false, 0, 0, 0},
        {"HTTP://127.0.0.1:8080/?c=show&f=1,2,3", false, 0, 0, 0},  // compared literally
        {"http://127.0.0.1:8080.evil/?c=show&f=1,2,3", false, 0, 0, 0},
        {"file:///C:/x?c=show&f=1,2,3", false, 0, 0, 0},
        {"http://127.0.0.1:8080/?c=edit&f=1,2,3", false, 0, 0, 0},
        {"", false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const auto page = ParseAvatarPageAddress(c.address, WEB);
        // This has to be an ASSERT: the lines below read through page, which must hold a value for
        // an accepted address.
        ASSERT_EQ(page.has_value(), c.taken) << c.address;
        if (!page) continue;
        EXPECT_EQ(page->avatarId, c.id) << c.address;
        EXPECT_EQ(page->second, c.second) << c.address;
        EXPECT_EQ(page->third, c.third) << c.address;
    }
    // Every text begins with an empty base, so the prefix comparison alone would let this through.
    // An empty base has to be refused as such.
    EXPECT_FALSE(ParseAvatarPageAddress("?c=show&f=1,2,3", ""));
}

TEST(AvatarPageAddress, CardLinkNamesTheAvatarId) {
    // 4294967298 is 2^32 + 2. An id cut to 32 bits anywhere on the way would give fid=2.
    EXPECT_EQ(CardLinkOf(WEB, 4294967298ll),
              "http://127.0.0.1:8080/Validation/LoginToCard.aspx?fid=4294967298");
}

TEST(AccountName, CutAtACharacterBoundaryWithin199Bytes) {
    const std::string e = "\xC3\xA9";             // 2 bytes
    const std::string zhong = "\xE4\xB8\xAD";     // 3 bytes
    const std::string clef = "\xF0\x9D\x84\x9E";  // 4 bytes
    // A character that would cross byte 199 is dropped whole. 198 letters and a 2-byte character
    // make 200 bytes, so 198 remain; with 197 letters it ends exactly at 199 and stays. 195
    // letters, a 4-byte character and b make 200, and only the b goes.
    const struct {
        std::string name;
        size_t expected;
    } cases[] = {
        {std::string(199, 'a'), 199},
        {std::string(250, 'a'), 199},
        {std::string(198, 'a') + e, 198},
        {std::string(197, 'a') + e, 199},
        {std::string(197, 'a') + zhong, 197},
        {std::string(196, 'a') + clef, 196},
        {std::string(195, 'a') + clef + "b", 199},
        {"", 0},
    };
    for (const auto& c : cases) {
        const std::string cut = CutUtf8(c.name, ACCOUNT_NAME_MAX_BYTES);
        EXPECT_EQ(cut.size(), c.expected) << c.name.size() << " bytes";
        // The result must be the start of the name unchanged, not merely a text of the right
        // length.
        EXPECT_EQ(c.name.compare(0, cut.size(), cut), 0);
        // The cut must also convert as UTF-8, which ties the expected sizes to whole characters.
        EXPECT_NO_THROW(Utf8ToWide(cut)) << c.name.size() << " bytes";
    }
}

}  // namespace
