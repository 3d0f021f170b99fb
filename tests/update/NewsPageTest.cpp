// The local news page: its exact bytes for a known item, the empty page, and the feed's texts
// kept from changing the page's markup.
#include <gtest/gtest.h>

#include <string>

#include "update/page/NewsPage.h"

namespace {

const std::u16string HEAD =
    u"<!-- saved from url=(0014)about:internet -->\r\n"
    u"<HTML><HEAD><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"
    u"<style type=\"text/css\"><!--body,td,tr,table,input,select,textarea, {\tfont-size: 12px;}"
    u"a:link {color: #000000;text-decoration: none;}a:hover {color: #FF0000;text-decoration: underline;}"
    u"a:active {color: #FFCC00;text-decoration: none;}a:visited {color: #000000;text-decoration: none;}"
    u"--></style></head>"
    u"<body text=\"#181818\" leftmargin=\"5\" topmargin=\"5\" marginwidth=\"5\" marginheight=\"5\"><br>";
const std::u16string TAIL = u"</body></html>";

// The arguments are inserted unchanged, so a caller passes them as they must stand in the page:
// title and date already escaped, content already sanitised, and an empty link for a refused
// address. The link comes first here, whereas a NewsPageItem lists its title first.
std::u16string ItemFragments(const std::u16string& link, const std::u16string& title,
                             const std::u16string& date, const std::u16string& content) {
    return u"<table width=\"100%\" border=\"0\" cellpadding=\"3\" cellspacing=\"0\" bgcolor=\"#FFFFFF\"><tr> "
           u"<td width=\"1%\" bgcolor=\"#FFFFFF\"><strong><font color=\"#A8A8A8\">\u25A0</font></strong></td>"
           u"<td nowrap bgcolor=\"#FFFFFF\"><a href=\"" +
           link + u"\" target=\"_blank\"><strong>" + title + u"</strong></a> </td>" +
           u"<td width=\"20%\" nowrap bgcolor=\"#EFEFEF\">" + date + u"</td></tr></table>" +
           u"<table width=\"100%\" border=\"0\" cellpadding=\"3\" cellspacing=\"3\" bgcolor=\"#EFEFEF\"><tr> "
           u"<td colspan=\"2\" bgcolor=\"#FFFFFF\">" +
           content + u"</td></tr></table><hr width=\"98%\" size=\"1\" noshade>";
}

TEST(NewsPage, NoItemsGiveTheHeadAndTheTailOnly) {
    EXPECT_EQ(BuildNewsPage({}), HEAD + TAIL);
}

// Blocks follow the order of the vector. The second content has no markup, which shows that plain
// text gets no wrapping element.
TEST(NewsPage, ItemsInTheirOrderWithEveryFragment) {
    const std::vector<NewsPageItem> items = {
        {u"\u590F\u5B63\u65B0\u670D\u88DD", u"http://127.0.0.1/news/1.html", u"2007-06-02", u"<p>one</p>"},
        {u"Second", u"http://127.0.0.1/news/2.html", u"2007-06-01", u"two"},
    };
    EXPECT_EQ(BuildNewsPage(items),
              HEAD +
                  ItemFragments(u"http://127.0.0.1/news/1.html", u"\u590F\u5B63\u65B0\u670D\u88DD",
                                u"2007-06-02", u"<p>one</p>") +
                  ItemFragments(u"http://127.0.0.1/news/2.html", u"Second", u"2007-06-01", u"two") + TAIL);
}

// Each field is treated by its kind: title and date are escaped in full, the content is sanitised,
// and a script address leaves an empty link. The content also ends a cell, a row and a table it
// never opened; if those end tags survived, they would close the page's own table early.
TEST(NewsPage, FeedTextsCannotChangeThePage) {
    const std::vector<NewsPageItem> items = {
        {u"<script>alert(\"t\")</script>", u"javascript:alert(1)", u"\"><script>alert(2)</script>",
         u"<p onclick=\"x\">a</p><script>alert(3)</script></td></tr></table>"}};
    EXPECT_EQ(BuildNewsPage(items),
              HEAD +
                  ItemFragments(u"", u"&lt;script&gt;alert(&quot;t&quot;)&lt;/script&gt;",
                                u"&quot;&gt;&lt;script&gt;alert(2)&lt;/script&gt;", u"<p>a</p>") +
                  TAIL);
    const std::vector<NewsPageItem> quoted = {{u"t", u"http://a.b/?q=\"><script>", u"d", u"c"}};
    EXPECT_EQ(BuildNewsPage(quoted), HEAD + ItemFragments(u"", u"t", u"d", u"c") + TAIL)
        << "a quote ends no link";
    // An ampersand is legal in an address, so the link is kept and only written as a reference
    // inside the attribute.
    const std::vector<NewsPageItem> ampersand = {{u"t", u"http://a.b/?x=1&y=2", u"d", u"c"}};
    EXPECT_EQ(BuildNewsPage(ampersand),
              HEAD + ItemFragments(u"http://a.b/?x=1&amp;y=2", u"t", u"d", u"c") + TAIL);
}

TEST(NewsPage, FileBytesAreUtf16LittleEndianAfterTheMark) {
    const std::string bytes = NewsPageBytes(u"<\u25A0\U0001F600");
    // Two bytes of mark, then four units of two bytes, low byte first: 3C 00, A0 25, and the
    // surrogate pair D83D DE00 as 3D D8 00 DE. That makes 10, given explicitly because the literal
    // contains NUL bytes.
    EXPECT_EQ(bytes, std::string("\xFF\xFE<\0\xA0\x25\x3D\xD8\x00\xDE", 10));
    EXPECT_EQ(NewsPageBytes(BuildNewsPage({})).size(), 2 + 2 * (HEAD.size() + TAIL.size()));
}

TEST(NewsPage, RecordFieldsEndAtTheirNul) {
    // The braces zero the record, so the single letter put into title and date is followed by a
    // NUL that ends the field.
    RSSITEM record{};
    record.title[0] = u'T';
    record.date[0] = u'D';
    record.content[0] = u'C';
    for (char16_t& unit : record.content) unit = u'c';  // a field without NUL is read to its size
    const NewsPageItem item = NewsPageItemFromRecord(record, u"http://a.b/");
    EXPECT_EQ(item.title, u"T");
    EXPECT_EQ(item.date, u"D");
    // With no NUL left in the field, the array size is the only thing that ends the read.
    EXPECT_EQ(item.content.size(), RSS_CONTENT_UNITS);
    EXPECT_EQ(item.link, u"http://a.b/");
}

}  // namespace
