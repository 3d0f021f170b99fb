// The prolog check: what may stand before the root element, in each encoding form.
#include <gtest/gtest.h>

#include <string>

#include "framework/xml/XmlProlog.h"
#include "tests/framework/xml/XmlPrologModel.h"

namespace {

// One row of the table below: the input, the answer the check must give, and a name that goes only
// into failure messages.
struct PrologCase {
    const char* name;
    // A std::string so that a row can hold zero bytes. A plain literal is cut at its first zero,
    // so the UTF-32 rows give their length of 8 outright and the UTF-16 rows come from Utf16.
    std::string bytes;
    XmlPrologResult expected;
};

// The same text as UTF-16 code units, little- or big-endian, with an optional byte-order mark.
std::string Utf16(const std::string& ascii, bool littleEndian, bool mark) {
    // Works for ASCII input only, since the second byte of each unit is fixed at zero. '<' becomes
    // 3C 00 in little-endian order and 00 3C in big-endian order.
    std::string out;
    if (mark) out += littleEndian ? "\xFF\xFE" : "\xFE\xFF";
    for (char c : ascii) {
        // The braces make a two-character string that keeps the zero; with parentheses the first
        // argument would be taken as a repeat count.
        out += littleEndian ? std::string{c, '\0'} : std::string{'\0', c};
    }
    return out;
}

// Runs each row through the check, then holds the row's expected answer against the model, so a
// mistake in the table shows up as well as one in the check.
TEST(XmlProlog, AcceptsAndRefuses) {
    // Kept apart because four rows wrap this same text in different encoding forms; the answer
    // must be the same for each.
    const std::string doctype =
        "<?xml version=\"1.0\"?><!DOCTYPE rss [<!ENTITY e SYSTEM \"file:///c:/x\">]><rss/>";
    // The dash rows turn on where the search for "-->" starts, which is just after "<!--".
    // "<!---->" has its end at offset 4 and closes at once; "<!----->" has it at offset 5, so the
    // DOCTYPE behind it counts. "<!--->" has only one dash left after the opening, finds no end
    // and is malformed.
    const PrologCase cases[] = {
        // accepted
        {"bare root", "<rss/>", XML_PROLOG_OK},
        {"declaration", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<rss version=\"2.0\"/>", XML_PROLOG_OK},
        {"UTF-8 mark", "\xEF\xBB\xBF<?xml version='1.0' encoding='UTF-8'?><rss/>", XML_PROLOG_OK},
        {"empty comment", "<!----><rss/>", XML_PROLOG_OK},
        {"comment and instruction",
         "<?xml version=\"1.0\"?><!-- a <!DOCTYPE in a comment --><?style x?>\r\n\t<rss/>", XML_PROLOG_OK},
        {"8-bit code page", "<?xml version=\"1.0\" encoding=\"Big5\"?><rss/>", XML_PROLOG_OK},
        {"DOCTYPE text inside the root", "<rss><![CDATA[<!DOCTYPE html>]]></rss>", XML_PROLOG_OK},
        {"UTF-16LE with mark", Utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?><rss/>", true, true),
         XML_PROLOG_OK},
        {"UTF-16BE without mark", Utf16("<?xml version=\"1.0\"?><rss/>", false, false), XML_PROLOG_OK},
        // document type declarations, in every form the parser would read
        {"DOCTYPE", doctype, XML_PROLOG_DOCTYPE},
        {"DOCTYPE first", "<!DOCTYPE rss SYSTEM \"http://127.0.0.1/x.dtd\"><rss/>", XML_PROLOG_DOCTYPE},
        {"lower-case doctype", "<!doctype rss><rss/>", XML_PROLOG_DOCTYPE},
        {"DOCTYPE after a comment", "<!-- x --><!DOCTYPE rss><rss/>", XML_PROLOG_DOCTYPE},
        // a comment ends at the first "-->" after its "<!--", however short it is
        {"DOCTYPE after an empty comment",
         "<!----><!DOCTYPE rss [<!ENTITY e SYSTEM \"file:///c:/x\">]><!-- --><rss/>", XML_PROLOG_DOCTYPE},
        {"DOCTYPE after two comments", "<!-- a --><!-- b --><!DOCTYPE rss><!-- c --><rss/>",
         XML_PROLOG_DOCTYPE},
        {"DOCTYPE after an empty comment in UTF-16BE",
         Utf16("<!----><!DOCTYPE rss><!-- --><rss/>", false, true), XML_PROLOG_DOCTYPE},
        {"DOCTYPE after a comment of dashes", "<!-----><!DOCTYPE rss><!-- --><rss/>", XML_PROLOG_DOCTYPE},
        {"DOCTYPE in UTF-16LE", Utf16(doctype, true, true), XML_PROLOG_DOCTYPE},
        {"DOCTYPE in UTF-16BE without mark", Utf16(doctype, false, false), XML_PROLOG_DOCTYPE},
        {"DOCTYPE after a UTF-8 mark", "\xEF\xBB\xBF" + doctype, XML_PROLOG_DOCTYPE},
        // encodings the check cannot read as the parser would
        {"UTF-7 declared", "<?xml version=\"1.0\" encoding=\"utf-7\"?>+ADw-!DOCTYPE x+AD4-<rss/>",
         XML_PROLOG_ENCODING},
        {"UTF-16 declared in 8-bit text", "<?xml version=\"1.0\" encoding=\"utf-16\"?><rss/>",
         XML_PROLOG_ENCODING},
        {"UTF-8 declared in 16-bit text",
         Utf16("<?xml version=\"1.0\" encoding=\"utf-8\"?><rss/>", true, true), XML_PROLOG_ENCODING},
        {"UTF-32LE", std::string("<\0\0\0r\0\0\0", 8), XML_PROLOG_ENCODING},
        {"UTF-32BE mark", std::string("\0\0\xFE\xFF\0\0\0<", 8), XML_PROLOG_ENCODING},
        {"EBCDIC", "\x4C\x6F\xA7\x94\x93\x40", XML_PROLOG_ENCODING},
        {"unterminated encoding value", "<?xml version=\"1.0\" encoding=\"utf-8?><rss/>",
         XML_PROLOG_ENCODING},
        // no root
        {"empty", "", XML_PROLOG_MALFORMED},
        {"white space only", " \r\n", XML_PROLOG_MALFORMED},
        {"text before the root", "hello<rss/>", XML_PROLOG_MALFORMED},
        {"unterminated comment", "<!-- <rss/>", XML_PROLOG_MALFORMED},
        {"comment closed by its own opening dashes", "<!--><rss/>", XML_PROLOG_MALFORMED},
        {"comment of three dashes", "<!---><rss/>", XML_PROLOG_MALFORMED},
        {"unterminated declaration", "<?xml version=\"1.0\"", XML_PROLOG_MALFORMED},
        {"lone angle bracket", "<", XML_PROLOG_MALFORMED},
        {"HTML error page", "Not found", XML_PROLOG_MALFORMED},
    };
    // The model is given the expected answer, not the check's. It does not judge encoding names:
    // for the UTF-7 row it walks past the declaration, meets "+ADw-" and says malformed, but
    // because the declaration names an encoding it also agrees with XML_PROLOG_ENCODING.
    for (const PrologCase& one : cases) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(one.bytes.data());
        const XmlPrologResult checked = CheckXmlProlog(bytes, one.bytes.size());
        // EXPECT rather than ASSERT, so one failing row does not hide the rows after it.
        EXPECT_EQ(checked, one.expected) << one.name;
        // The fuzzer's model of the rule gives the same answers (it leaves encoding names alone).
        EXPECT_TRUE(AgreesWithModel(ModelXmlProlog(bytes, one.bytes.size()), one.expected))
            << "model: " << one.name;
    }
}

TEST(XmlProlog, ReadsNothingPastTheLength) {
    // The bytes after the length would make a root element; they must not be looked at.
    const std::string text = "<!-- comment -->  <rss/>";
    // The cut falls at 18, after the 16 characters of the comment and two spaces. What is left has
    // no root, so the answer is malformed; a check that read on would find "<rss/>" and accept.
    const size_t cut = text.find("<rss");
    EXPECT_EQ(CheckXmlProlog(reinterpret_cast<const uint8_t*>(text.data()), cut), XML_PROLOG_MALFORMED);
    // A null pointer is allowed together with length zero and must be answered without reading
    // through it.
    EXPECT_EQ(CheckXmlProlog(nullptr, 0), XML_PROLOG_MALFORMED);
}

}  // namespace
