// The whitelist sanitiser of feed content, and the escaping and address rules it rests on.
#include <gtest/gtest.h>

#include <string>

#include "update/page/HtmlSanitizer.h"
#include "update/page/HtmlText.h"

namespace {

// Most tests here are tables of input and exact output: a row goes through SanitizeHtml, the whole
// string is compared, and the row's name is printed on a mismatch. One test instead feeds the
// sanitiser its own output, and the last checks the escaping, decoding and address functions
// directly. Narrow serves only the failure messages: a UTF-16 unit from 0x80 up becomes a question
// mark, so a character outside the BMP shows as two.
std::string Narrow(const std::u16string& text) {
    std::string out;
    for (char16_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

struct SanitizeCase {
    const char* name;
    std::u16string in;
    std::u16string out;
};

// Kept markup is still rewritten into one form: element names in lower case, attribute values in
// double quotes, no slash in a void element. A link with an accepted address also gains a target
// of _blank. Character references stay as they were written, so the hexadecimal and decimal
// spellings of one character are not unified.
TEST(HtmlSanitizer, KeepsHarmlessMarkup) {
    const SanitizeCase cases[] = {
        {"text", u"Hello, world", u"Hello, world"},
        {"formatting", u"<p>Hi <b>you</b> <I>there</I></p>", u"<p>Hi <b>you</b> <i>there</i></p>"},
        {"link", u"<a href=\"http://127.0.0.1/n?a=1&amp;b=2\">x</a>",
         u"<a href=\"http://127.0.0.1/n?a=1&amp;b=2\" target=\"_blank\">x</a>"},
        {"secure link, unquoted", u"<a href=https://a.b/>x</a>",
         u"<a href=\"https://a.b/\" target=\"_blank\">x</a>"},
        {"picture", u"<img src='http://a.b/p.png' alt=\"A &quot;pic&quot;\" width=10>",
         u"<img src=\"http://a.b/p.png\" alt=\"A &quot;pic&quot;\" width=\"10\">"},
        {"table", u"<table border=1><tr><td colspan=2>c</td></tr></table>",
         u"<table border=\"1\"><tr><td colspan=\"2\">c</td></tr></table>"},
        {"references kept", u"&raquo; &#187; &#xBB; caf&eacute;", u"&raquo; &#187; &#xBB; caf&eacute;"},
        {"void elements", u"a<br/>b<hr>", u"a<br>b<hr>"},
        {"outside the BMP", u"<p>\U0001F600</p>", u"<p>\U0001F600</p>"},
    };
    for (const SanitizeCase& one : cases) EXPECT_EQ(SanitizeHtml(one.in), one.out) << one.name;
}

// Things are dropped in different ways. Script, style and iframe elements go together with the
// text inside them, while a bad attribute goes alone and its element stays. A link with a refused
// address therefore remains as a bare element, without even the target. In the disguised row the
// references stand for a letter and the colon, so a browser would read a script address there. A
// tag whose quote never closes takes the rest of the input with it.
TEST(HtmlSanitizer, DropsWhatCanRunOrHide) {
    const SanitizeCase cases[] = {
        {"script", u"a<script>alert(1)</script>b", u"ab"},
        {"script in any case, odd end tag", u"a<ScRiPt type=x>alert('</p>')</SCRIPT >b", u"ab"},
        {"unterminated script", u"a<script>alert(1)", u"a"},
        {"style element", u"<style>body{display:none}</style>x", u"x"},
        {"style attribute", u"<p style=\"width:expression(alert(1))\">x</p>", u"<p>x</p>"},
        {"event attributes", u"<p onclick=\"alert(1)\" ONMOUSEOVER=x>x</p>", u"<p>x</p>"},
        {"script link", u"<a href=\"javascript:alert(1)\">x</a>", u"<a>x</a>"},
        {"script link in disguise", u"<a href=\" JaVa&#x53;cript&colon;alert(1)\">x</a>", u"<a>x</a>"},
        {"script link with a tab", u"<a href=\"java&#9;script:alert(1)\">x</a>", u"<a>x</a>"},
        {"data picture", u"<img src=\"data:image/svg+xml,<svg onload=alert(1)>\">", u"<img>"},
        {"picture with an error handler", u"<img src=x onerror=alert(1)>", u"<img>"},
        {"frame", u"<iframe src=\"http://a.b/\">inner</iframe>x", u"x"},
        {"object and embed", u"<object data=x><param name=a></object><embed src=x>y", u"y"},
        {"form", u"<form action=x><input name=a value=b></form>z", u"z"},
        {"comment", u"a<!-- hidden -->b", u"ab"},
        {"conditional comment", u"a<!--[if IE]><script>alert(1)</script><![endif]-->b", u"ab"},
        {"declaration and instruction", u"<!DOCTYPE html><?xml x?>a", u"a"},
        {"meta refresh and base", u"<meta http-equiv=refresh content=\"0;url=javascript:x\"><base href=x>a",
         u"a"},
        {"unterminated tag", u"a<p title=\"x>b", u"a"},
        {"target from the feed", u"<a href=\"http://a.b/\" target=\"_top\">x</a>",
         u"<a href=\"http://a.b/\" target=\"_blank\">x</a>"},
    };
    for (const SanitizeCase& one : cases) EXPECT_EQ(SanitizeHtml(one.in), one.out) << one.name;
}

// The output has to nest properly whatever came in. In the out-of-order row the end of the bold
// element first closes the italic one inside it; the later italic end tag then matches nothing
// open and is dropped, which leaves the y outside both. The NUL row passes its length, 3, because
// a string built from the bare literal would stop after the a.
TEST(HtmlSanitizer, EscapesStrayMarkupAndBalancesElements) {
    const SanitizeCase cases[] = {
        {"stray brackets", u"1 < 2 > 0", u"1 &lt; 2 &gt; 0"},
        {"stray ampersand", u"R&D & &;", u"R&amp;D &amp; &amp;;"},
        {"unknown element, text kept", u"<blink>x</blink>", u"x"},
        {"unclosed elements closed", u"<b><i>x", u"<b><i>x</i></b>"},
        {"closing out of order", u"<b><i>x</b>y</i>", u"<b><i>x</i></b>y"},
        {"end tags never opened", u"</td></tr></table>x", u"x"},
        {"quote in attribute", u"<p title='say \"hi\"'>x</p>", u"<p title=\"say &quot;hi&quot;\">x</p>"},
        {"NUL dropped", std::u16string(u"a\0b", 3), u"ab"},
    };
    for (const SanitizeCase& one : cases) EXPECT_EQ(SanitizeHtml(one.in), one.out) << one.name;
    std::u16string deep;
    // Ten elements more than the limit, none of them closed. The start tags beyond the limit must
    // be left out of the output, so the count below comes to exactly the limit and not ten more.
    for (size_t i = 0; i < MAX_SANITIZED_DEPTH + 10; ++i) deep += u"<div>";
    const std::u16string out = SanitizeHtml(deep + u"x");
    size_t opened = 0;
    for (size_t at = out.find(u"<div>"); at != std::u16string::npos; at = out.find(u"<div>", at + 1))
        ++opened;
    EXPECT_EQ(opened, MAX_SANITIZED_DEPTH);
}

// Sanitising twice must equal sanitising once; otherwise a reference such as the one for an
// ampersand would be escaped again on a second pass. The samples mix a repeated attribute in
// another case, unquoted and unterminated pieces, and references to NUL, a control character and a
// lone surrogate. Only stability is checked here, not the text itself.
TEST(HtmlSanitizer, OutputIsAFixedPoint) {
    const std::u16string samples[] = {
        u"<p a=1 title='x&y' TITLE=z>q &amp; &#39; &foo</p><a href=' http://a.b/?q=\"1\"'>l</a>",
        u"<table><tr><td><b>x</td></tr></table>&#0;&#xD800;",
        u"<img alt=\"&#1;\" src=\"HTTP://A.B/\"><br/ >< p>",
    };
    for (const std::u16string& sample : samples) {
        const std::u16string once = SanitizeHtml(sample);
        EXPECT_EQ(SanitizeHtml(once), once) << Narrow(sample);
    }
}

TEST(HtmlText, EscapesReferencesAndAddresses) {
    EXPECT_EQ(EscapeHtmlText(u"<a href=\"x\">'&'</a>"),
              u"&lt;a href=&quot;x&quot;&gt;&#39;&amp;&#39;&lt;/a&gt;");
    // Decimal 60 and hexadecimal 3c are both the less-than sign, so the first three references
    // give the same character. An unknown name and a number without digits stay as written. Zero
    // and 0x110000, one past the last Unicode code point, each become U+FFFD.
    EXPECT_EQ(DecodeCharacterReferences(u"&lt;&#60;&#x3c;&AMP;&bogus;&#;&#x110000;&#0;"),
              u"<<<&&bogus;&#;\uFFFD\uFFFD");
    // An expected empty string means the address is refused. Blanks around an address are trimmed
    // and the case of the scheme is kept, but a quote or a blank inside refuses the whole address
    // instead of being escaped. A scheme without a host is refused too.
    const struct {
        const char16_t* address;
        const char16_t* expected;
    } addresses[] = {
        {u"http://a.b/x", u"http://a.b/x"},
        {u"  HTTPS://a.b/x\n", u"HTTPS://a.b/x"},
        {u"javascript:alert(1)", u""},
        {u"http://", u""},
        {u"http://a.b/\"onmouseover=x", u""},
        {u"http://a.b/ x", u""},
        {u"vbscript:x", u""},
        {u"file:///c:/x", u""},
        {u"//a.b/x", u""},
    };
    for (const auto& one : addresses) {
        EXPECT_EQ(WebAddressOrEmpty(one.address), one.expected) << Narrow(one.address);
    }
}

}  // namespace
