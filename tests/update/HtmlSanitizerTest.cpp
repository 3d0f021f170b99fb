// The whitelist sanitiser of feed content, and the escaping and address rules it rests on.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "update/page/HtmlSanitizer.h"
#include "update/page/HtmlText.h"

namespace {

// For failure messages only. Each UTF-16 unit from 0x80 up becomes one '?', so a character outside
// the BMP, being a surrogate pair, shows as two.
std::string Narrow(const std::u16string& text) {
    std::string out;
    for (char16_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

// One input with its exact expected output; name only labels the failure message.
struct SanitizeCase {
    const char* name;
    std::u16string in;
    std::u16string out;
};

TEST(HtmlSanitizer, KeepsHarmlessMarkup) {
    // Kept markup is still rewritten into one form: names in lower case, values in double quotes
    // (width=10 becomes width="10"), void elements without a slash, and target="_blank" added to a
    // link that keeps its address. Character references pass through undecoded, even those inside
    // values.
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

TEST(HtmlSanitizer, DropsWhatCanRunOrHide) {
    // Three outcomes are told apart. Script, style and iframe go together with their content;
    // other refused elements lose just their tags; a refused attribute goes alone, so a link
    // without a valid address stays as a bare <a> with no target. Addresses are judged after
    // decoding: &#x53; is S and &colon; is a colon, which makes the disguised link a javascript:
    // one. The picture's src=x goes because it is not a full web address.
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
        {"target from the feed", u"<a href=\"http://a.b/\" target=\"_top\">x</a>",
         u"<a href=\"http://a.b/\" target=\"_blank\">x</a>"},
    };
    for (const SanitizeCase& one : cases) EXPECT_EQ(SanitizeHtml(one.in), one.out) << one.name;
}

TEST(HtmlSanitizer, EscapesStrayMarkupAndBalancesElements) {
    // An end tag also closes what was opened inside its element: in <b><i>x</b>y</i> the </b>
    // closes i first, and the late </i> then matches nothing and is dropped. Where a tag never
    // ends, only its < is taken as text and reading resumes right behind it. That is why the <i>
    // after the unclosed title still works, and why the script in the last case is still found and
    // removed. The NUL case gives its length, 3, because the string would otherwise end at the
    // NUL.
    const SanitizeCase cases[] = {
        {"stray brackets", u"1 < 2 > 0", u"1 &lt; 2 &gt; 0"},
        {"stray ampersand", u"R&D & &;", u"R&amp;D &amp; &amp;;"},
        {"unknown element, text kept", u"<blink>x</blink>", u"x"},
        {"unclosed elements closed", u"<b><i>x", u"<b><i>x</i></b>"},
        {"closing out of order", u"<b><i>x</b>y</i>", u"<b><i>x</i></b>y"},
        {"end tags never opened", u"</td></tr></table>x", u"x"},
        {"quote in attribute", u"<p title='say \"hi\"'>x</p>", u"<p title=\"say &quot;hi&quot;\">x</p>"},
        {"NUL dropped", std::u16string(u"a\0b", 3), u"ab"},
        // markup that never ends is text, and what follows it is read on
        {"unterminated tag", u"a<b", u"a&lt;b"},
        {"unterminated quoted value", u"a<p title=\"x>b<i>c</i>", u"a&lt;p title=&quot;x&gt;b<i>c</i>"},
        {"unterminated end tag", u"x</b", u"x&lt;/b"},
        {"unterminated comment", u"a<!-- b", u"a&lt;!-- b"},
        {"unterminated declaration", u"a<!x", u"a&lt;!x"},
        {"unterminated instruction", u"a<?x y", u"a&lt;?x y"},
        {"script after an unterminated tag", u"<a title='<script>alert(1)</script>", u"&lt;a title=&#39;"},
    };
    for (const SanitizeCase& one : cases) EXPECT_EQ(SanitizeHtml(one.in), one.out) << one.name;
    std::u16string deep;
    // Ten levels more than the limit, none of them closed; the start tags beyond the limit must
    // not come out.
    for (size_t i = 0; i < MAX_SANITIZED_DEPTH + 10; ++i) deep += u"<div>";
    const std::u16string out = SanitizeHtml(deep + u"x");
    size_t opened = 0;
    // The pattern cannot match </div>, so this counts start tags alone.
    for (size_t at = out.find(u"<div>"); at != std::u16string::npos; at = out.find(u"<div>", at + 1))
        ++opened;
    EXPECT_EQ(opened, MAX_SANITIZED_DEPTH);
}

// Element and attribute names that HTML has had, with those old engines read (URL-bearing
// attributes such as background, dynsrc and lowsrc among them), and a few made-up ones.
const char16_t* const CANDIDATE_ELEMENTS[] = {
    u"a",         u"abbr",       u"acronym",  u"address",    u"applet",   u"area",     u"article",
    u"aside",     u"audio",      u"b",        u"base",       u"basefont", u"bdi",      u"bdo",
    u"bgsound",   u"big",        u"blink",    u"blockquote", u"body",     u"br",       u"button",
    u"canvas",    u"caption",    u"center",   u"cite",       u"code",     u"col",      u"colgroup",
    u"comment",   u"data",       u"datalist", u"dd",         u"del",      u"details",  u"dfn",
    u"dialog",    u"dir",        u"div",      u"dl",         u"dt",       u"em",       u"embed",
    u"fieldset",  u"figcaption", u"figure",   u"font",       u"footer",   u"form",     u"frame",
    u"frameset",  u"h1",         u"h2",       u"h3",         u"h4",       u"h5",       u"h6",
    u"head",      u"header",     u"hr",       u"html",       u"i",        u"iframe",   u"ilayer",
    u"image",     u"img",        u"input",    u"ins",        u"isindex",  u"kbd",      u"keygen",
    u"label",     u"layer",      u"legend",   u"li",         u"link",     u"listing",  u"main",
    u"map",       u"mark",       u"marquee",  u"math",       u"menu",     u"meta",     u"meter",
    u"multicol",  u"nav",        u"nobr",     u"noembed",    u"noframes", u"noscript", u"object",
    u"ol",        u"optgroup",   u"option",   u"output",     u"p",        u"param",    u"picture",
    u"plaintext", u"pre",        u"progress", u"q",          u"rp",       u"rt",       u"ruby",
    u"s",         u"samp",       u"script",   u"section",    u"select",   u"small",    u"source",
    u"spacer",    u"span",       u"strike",   u"strong",     u"style",    u"sub",      u"summary",
    u"sup",       u"svg",        u"table",    u"tbody",      u"td",       u"template", u"textarea",
    u"tfoot",     u"th",         u"thead",    u"time",       u"title",    u"tr",       u"track",
    u"tt",        u"u",          u"ul",       u"var",        u"video",    u"wbr",      u"xml",
    u"xmp",       u"x-made-up",
};
// A name the sanitiser lets through is noticed only if it stands in this list. When the sanitiser
// learns a new attribute, add it here as well as to the expected set below, or the exact
// comparison either misses it or fails.
const char16_t* const CANDIDATE_ATTRIBUTES[] = {
    u"abbr",
    u"accept",
    u"accept-charset",
    u"accesskey",
    u"action",
    u"align",
    u"alink",
    u"allow",
    u"alt",
    u"archive",
    u"autofocus",
    u"autoplay",
    u"axis",
    u"background",
    u"behavior",
    u"bgcolor",
    u"bgproperties",
    u"border",
    u"bordercolor",
    u"cellpadding",
    u"cellspacing",
    u"char",
    u"charoff",
    u"charset",
    u"checked",
    u"cite",
    u"class",
    u"classid",
    u"clear",
    u"code",
    u"codebase",
    u"codetype",
    u"color",
    u"cols",
    u"colspan",
    u"compact",
    u"content",
    u"contenteditable",
    u"controls",
    u"coords",
    u"data",
    u"datafld",
    u"datasrc",
    u"datetime",
    u"declare",
    u"defer",
    u"dir",
    u"disabled",
    u"download",
    u"draggable",
    u"dynsrc",
    u"enctype",
    u"face",
    u"for",
    u"form",
    u"formaction",
    u"frame",
    u"frameborder",
    u"headers",
    u"height",
    u"hidden",
    u"high",
    u"href",
    u"hreflang",
    u"hspace",
    u"http-equiv",
    u"icon",
    u"id",
    u"ismap",
    u"itemprop",
    u"label",
    u"lang",
    u"language",
    u"link",
    u"list",
    u"longdesc",
    u"loop",
    u"lowsrc",
    u"manifest",
    u"marginheight",
    u"marginwidth",
    u"max",
    u"maxlength",
    u"media",
    u"method",
    u"min",
    u"multiple",
    u"name",
    u"nohref",
    u"noresize",
    u"noshade",
    u"nowrap",
    u"object",
    u"onclick",
    u"onerror",
    u"onload",
    u"onmouseover",
    u"open",
    u"pattern",
    u"ping",
    u"placeholder",
    u"pluginspage",
    u"poster",
    u"preload",
    u"profile",
    u"readonly",
    u"rel",
    u"rev",
    u"rows",
    u"rowspan",
    u"rules",
    u"sandbox",
    u"scheme",
    u"scope",
    u"scrolling",
    u"selected",
    u"shape",
    u"size",
    u"sizes",
    u"span",
    u"src",
    u"srcdoc",
    u"srcset",
    u"standby",
    u"start",
    u"style",
    u"summary",
    u"tabindex",
    u"target",
    u"text",
    u"title",
    u"type",
    u"usemap",
    u"valign",
    u"value",
    u"valuetype",
    u"version",
    u"vlink",
    u"vspace",
    u"width",
    u"wrap",
    u"xlink:href",
    u"xml:base",
    u"xmlns",
    u"x-made-up",
};

// The element and attribute names in sanitised output: "<name attr=... attr=...>".
std::set<std::u16string> ElementsIn(const std::u16string& out, std::set<std::u16string>* attributes) {
    // Works only on the sanitiser's own output: each < begins a tag, each tag ends, one blank
    // precedes each attribute, and each value is in double quotes. There are no checks for a
    // failed search, so raw feed text must not be passed in. Names are added to attributes without
    // clearing it, which lets a caller collect over several calls.
    std::set<std::u16string> elements;
    for (size_t at = out.find(u'<'); at != std::u16string::npos; at = out.find(u'<', at + 1)) {
        if (out[at + 1] == u'/') continue;
        const size_t end = out.find_first_of(u" >", at);
        elements.insert(out.substr(at + 1, end - at - 1));
        for (size_t blank = end; out[blank] == u' ';) {
            const size_t equals = out.find(u'=', blank);
            attributes->insert(out.substr(blank + 1, equals - blank - 1));
            // The inner search finds the opening quote, the outer one the closing quote. Blanks or
            // = signs within the value are jumped over, and a quote within it cannot mislead the
            // search because the sanitiser writes it as &quot;.
            blank = out.find(u'"', out.find(u'"', equals) + 1) + 1;
        }
    }
    return elements;
}

TEST(HtmlSanitizer, OnlyTheseElementsAndAttributesComeOut) {
    // Compared as a whole set, so an element that is no longer let through fails just like one too
    // many.
    const std::set<std::u16string> expectedElements = {
        u"a",     u"abbr",  u"b",  u"big",   u"blockquote", u"br",    u"center", u"cite",   u"code", u"dd",
        u"del",   u"div",   u"dl", u"dt",    u"em",         u"font",  u"h1",     u"h2",     u"h3",   u"h4",
        u"h5",    u"h6",    u"hr", u"i",     u"img",        u"ins",   u"kbd",    u"li",     u"ol",   u"p",
        u"pre",   u"q",     u"s",  u"samp",  u"small",      u"span",  u"strike", u"strong", u"sub",  u"sup",
        u"table", u"tbody", u"td", u"tfoot", u"th",         u"thead", u"tr",     u"tt",     u"u",    u"ul"};
    // These come out on every allowed element, whether or not they mean anything there: colspan on
    // a <b>, for example.
    const std::set<std::u16string> everywhere = {
        u"align",   u"alt",     u"bgcolor", u"border", u"cellpadding", u"cellspacing",
        u"color",   u"colspan", u"dir",     u"face",   u"height",      u"hspace",
        u"rowspan", u"size",    u"title",   u"valign", u"vspace",      u"width"};
    std::set<std::u16string> elements;
    for (const char16_t* element : CANDIDATE_ELEMENTS) {
        // The tags tried here carry no attributes, so this set is filled for the call's sake and
        // not looked at.
        std::set<std::u16string> attributes;
        const std::u16string name = element;
        for (const std::u16string& found :
             ElementsIn(SanitizeHtml(u"<" + name + u">x</" + name + u">"), &attributes))
            elements.insert(found);
    }
    EXPECT_EQ(elements, expectedElements);

    // Every candidate attribute, with a web address for its value, on every element that comes out.
    for (const std::u16string& element : expectedElements) {
        // Collects over all candidates for one element; a fresh set for each element keeps a name
        // allowed on one from hiding its absence on another.
        std::set<std::u16string> attributes;
        for (const char16_t* attribute : CANDIDATE_ATTRIBUTES) {
            // One attribute to a tag, so that none can affect another. The value has to be a web
            // address, or href and src would be dropped for their value and not their name. The
            // same value on width or color is expected to pass, so this checks names only.
            const std::u16string in = u"<" + element + u" " + attribute + u"=\"http://a.b/x.png\">x";
            ElementsIn(SanitizeHtml(in), &attributes);
        }
        std::set<std::u16string> expected = everywhere;
        // A link with a valid href gets its target from the sanitiser, so the href candidate alone
        // yields both names.
        if (element == u"a") expected.insert({u"href", u"target"});
        if (element == u"img") expected.insert(u"src");
        EXPECT_EQ(attributes, expected) << Narrow(element);
    }
}

TEST(HtmlSanitizer, OutputIsAFixedPoint) {
    // Inputs that a second pass could easily change: a title given twice in different case,
    // references that are valid, unknown or out of range, an address with quotes in it, an
    // upper-case scheme and misplaced blanks in tags.
    const std::u16string samples[] = {
        u"<p a=1 title='x&y' TITLE=z>q &amp; &#39; &foo</p><a href=' http://a.b/?q=\"1\"'>l</a>",
        u"<table><tr><td><b>x</td></tr></table>&#0;&#xD800;",
        u"<img alt=\"&#1;\" src=\"HTTP://A.B/\"><br/ >< p>",
    };
    for (const std::u16string& sample : samples) {
        // The first result is not itself checked, only that a second pass leaves it alone.
        // Escaping the & of a finished reference again, &amp; into &amp;amp;, would show up here.
        const std::u16string once = SanitizeHtml(sample);
        EXPECT_EQ(SanitizeHtml(once), once) << Narrow(sample);
    }
}

TEST(HtmlText, EscapesReferencesAndAddresses) {
    EXPECT_EQ(EscapeHtmlText(u"<a href=\"x\">'&'</a>"),
              u"&lt;a href=&quot;x&quot;&gt;&#39;&amp;&#39;&lt;/a&gt;");
    // Decimal 60 and hexadecimal 3c are both <, and names are found in upper case too. An unknown
    // name or a reference without digits stays as written. 0x110000 is one past the last Unicode
    // code point and 0 is NUL, so both become U+FFFD.
    EXPECT_EQ(DecodeCharacterReferences(u"&lt;&#60;&#x3c;&AMP;&bogus;&#;&#x110000;&#0;"),
              u"<<<&&bogus;&#;\uFFFD\uFFFD");
    // An empty result means refused. Blanks and line ends around the address are trimmed and its
    // letter case is kept, but a blank or a quote inside it refuses the whole address, as does a
    // missing host, a missing scheme or one other than http and https.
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
