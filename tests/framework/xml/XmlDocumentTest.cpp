// The reader over MSXML: feeds with namespaces and CDATA, the refusals, and the COM rules.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "framework/platform/ComPtr.h"
#include "framework/xml/XmlDocument.h"

namespace {

// Parses short texts held in memory and checks what the elements return, what is refused, and that
// a refusal comes with an error text. Parse takes a pointer and a size in bytes and gives a null
// document on failure. The fixture holds a COM apartment for the test's thread, which parsing
// depends on; the last test goes without the fixture and uses a fresh thread to see the error.
const char FEED[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<rss version=\"2.0\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\"\n"
    "     xmlns:content=\"http://purl.org/rss/1.0/modules/content/\">\n"
    "<channel><title>News</title>\n"
    "<item><title>  First \xE2\x80\x94 \xF0\x9F\x98\x80 </title><link>http://127.0.0.1/a</link>\n"
    "  <dc:date>2007-06-01</dc:date>\n"
    "  <content:encoded><![CDATA[<p>Hello <b>world</b></p>]]></content:encoded></item>\n"
    "<item id=\"2\"><title>Second</title><wrapper><title>nested</title></wrapper></item>\n"
    "</channel></rss>\n";

std::unique_ptr<XmlDocument> ParseText(const std::string& text, std::string* error = nullptr) {
    return XmlDocument::Parse(text.data(), text.size(), error);
}

class XmlDocumentTest : public ::testing::Test {
protected:
    // Built before a test's body and destroyed after it, so the documents and elements local to
    // the body are released while COM is still initialised.
    ComApartment apartment_;
};

TEST_F(XmlDocumentTest, ReadsItemsByQualifiedNames) {
    ASSERT_TRUE(apartment_.Usable());
    std::string error;
    auto document = ParseText(FEED, &error);
    ASSERT_TRUE(document) << error;
    const std::vector<XmlElement> items = document->ElementsByName(L"item");
    ASSERT_EQ(items.size(), 2u);
    // The last character takes four bytes in UTF-8 and a surrogate pair in UTF-16, so it shows
    // that neither half is lost.
    EXPECT_EQ(items[0].Child(L"title").Text(), L"First \u2014 \U0001F600") << "trimmed, outside the BMP kept";
    EXPECT_EQ(items[0].Child(L"link").Text(), L"http://127.0.0.1/a");
    EXPECT_EQ(items[0].Child(L"dc:date").Text(), L"2007-06-01");
    EXPECT_EQ(items[0].Child(L"content:encoded").Text(), L"<p>Hello <b>world</b></p>") << "CDATA as text";
    EXPECT_TRUE(items[0].Child(L"date").IsNull()) << "names match with their prefix";
    EXPECT_TRUE(items[1].Child(L"link").IsNull());
    EXPECT_EQ(items[1].Children(L"title").size(), 1u) << "only direct children";
    // One in the channel, one in each of the two items, and the one inside the wrapper.
    EXPECT_EQ(document->ElementsByName(L"title").size(), 4u) << "every level, document order";
    std::wstring id;
    EXPECT_TRUE(items[1].Attribute(L"id", &id));
    EXPECT_EQ(id, L"2");
    EXPECT_FALSE(items[0].Attribute(L"id", &id));
    EXPECT_EQ(document->Root().Name(), L"rss");
}

TEST_F(XmlDocumentTest, ElementsOutliveTheirDocument) {
    // Declared outside the block, so that the document is gone before the text is read; the
    // element has to keep alive what it needs.
    XmlElement title;
    {
        auto document = ParseText(FEED);
        ASSERT_TRUE(document);
        title = document->ElementsByName(L"item").at(1).Child(L"title");
    }
    EXPECT_EQ(title.Text(), L"Second");
}

TEST_F(XmlDocumentTest, ReadsUtf16Documents) {
    const std::u16string text =
        u"\uFEFF<?xml version=\"1.0\" "
        u"encoding=\"UTF-16\"?><rss><item><title>\u65B0\u805E</title></item></rss>";
    // The size is in bytes, two for each UTF-16 unit, with the byte order mark included.
    auto document = XmlDocument::Parse(text.data(), text.size() * 2);
    ASSERT_TRUE(document);
    EXPECT_EQ(document->ElementsByName(L"title").at(0).Text(), L"\u65B0\u805E");
}

TEST_F(XmlDocumentTest, RefusesWhatItMustNotParse) {
    // The first case would expand to just 4 x 10 = 40 characters, so it is not refused for its
    // size. The HTML page fails as XML because its br is not closed.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"internal entity expansion",
         "<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]><r>&b;</r>"},
        {"external entity",
         "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY x SYSTEM \"file:///c:/windows/win.ini\">]><r>&x;</r>"},
        {"not well-formed", "<rss><item></rss>"},
        {"an HTML error page", "<html><body>404 Not Found<br></body></html>"},
        {"not XML", "Not Found"},
        {"empty", ""},
    };
    for (const auto& one : cases) {
        // A new string for each case, so that an error left from the one before cannot satisfy the
        // check.
        std::string error;
        EXPECT_FALSE(ParseText(one.text, &error)) << one.name;
        EXPECT_FALSE(error.empty()) << one.name;
    }
}

TEST(XmlDocumentCom, SaysWhenTheThreadHasNoApartment) {
    std::string error;
    // Starts as true, so that false proves the thread ran and got no document.
    bool parsed = true;
    // The new thread sets up no apartment. Joining at once makes it safe to capture the locals by
    // reference and read them below; the size leaves out the terminator of FEED.
    std::thread([&] { parsed = XmlDocument::Parse(FEED, sizeof FEED - 1, &error) != nullptr; }).join();
    EXPECT_FALSE(parsed);
    EXPECT_EQ(error, "COM is not initialised on this thread");
}

}  // namespace
