// Any bytes as the UTF-16 texts of news items through the page builder and the sanitiser: the
// sanitiser's output reads back as only listed elements with listed attributes and web
// addresses, sanitising it again changes nothing, and the page keeps its frame.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "update/page/HtmlSanitizer.h"
#include "update/page/HtmlText.h"
#include "update/page/NewsPage.h"

namespace {

char16_t Lower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
}

std::u16string LowerAll(const std::u16string& text) {
    std::u16string out = text;
    for (char16_t& c : out) c = Lower(c);
    return out;
}

bool IsNameChar(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
}

const char16_t* const ELEMENTS[] = {
    u"a",     u"abbr",  u"b",  u"big",   u"blockquote", u"br",    u"center", u"cite",   u"code", u"dd",
    u"del",   u"div",   u"dl", u"dt",    u"em",         u"font",  u"h1",     u"h2",     u"h3",   u"h4",
    u"h5",    u"h6",    u"hr", u"i",     u"img",        u"ins",   u"kbd",    u"li",     u"ol",   u"p",
    u"pre",   u"q",     u"s",  u"samp",  u"small",      u"span",  u"strike", u"strong", u"sub",  u"sup",
    u"table", u"tbody", u"td", u"tfoot", u"th",         u"thead", u"tr",     u"tt",     u"u",    u"ul"};
const char16_t* const ATTRIBUTES[] = {
    u"align",   u"alt",    u"bgcolor", u"border", u"cellpadding", u"cellspacing", u"color",
    u"colspan", u"dir",    u"face",    u"height", u"hspace",      u"rowspan",     u"size",
    u"title",   u"valign", u"vspace",  u"width",  u"href",        u"src",         u"target"};

template <size_t N>
bool Listed(const char16_t* const (&list)[N], const std::u16string& name) {
    for (const char16_t* one : list) {
        if (name == one) return true;
    }
    return false;
}

// The sanitised text read with the strict grammar of its own output: text without markup
// characters, and tags <name( attr="value")*> or </name> of listed names, where values hold no
// quote or angle bracket and every href or src is a web address.
void CheckSanitized(const std::u16string& out) {
    size_t i = 0;
    while (i < out.size()) {
        const char16_t c = out[i];
        if (c == u'>' || c == u'"' || c == 0) abort();
        if (c != u'<') {
            ++i;
            continue;
        }
        ++i;
        const bool end = i < out.size() && out[i] == u'/';
        if (end) ++i;
        std::u16string name;
        while (i < out.size() && IsNameChar(out[i])) name += out[i++];
        if (!Listed(ELEMENTS, name)) abort();
        while (!end && i < out.size() && out[i] == u' ') {
            ++i;
            std::u16string attribute;
            while (i < out.size() && IsNameChar(out[i])) attribute += out[i++];
            if (!Listed(ATTRIBUTES, attribute)) abort();
            if (out.compare(i, 2, u"=\"") != 0) abort();
            i += 2;
            const size_t close = out.find(u'"', i);
            if (close == std::u16string::npos) abort();
            const std::u16string value = out.substr(i, close - i);
            if (value.find_first_of(u"<>") != std::u16string::npos) abort();
            if ((attribute == u"href" || attribute == u"src") &&
                WebAddressOrEmpty(DecodeCharacterReferences(value)).empty()) {
                abort();
            }
            if (attribute == u"target" && value != u"_blank") abort();
            i = close + 1;
        }
        if (i >= out.size() || out[i] != u'>') abort();
        ++i;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::u16string text(size / 2, u'\0');
    if (!text.empty()) std::memcpy(&text[0], data, text.size() * 2);

    const std::u16string once = SanitizeHtml(text);
    CheckSanitized(once);
    if (SanitizeHtml(once) != once) abort();

    // The same text in every field of two items: the page's own markup stays whole.
    const std::vector<NewsPageItem> items(2, NewsPageItem{text, text, text, text});
    const std::u16string page = BuildNewsPage(items);
    if (page.compare(0, std::char_traits<char16_t>::length(MARK_OF_THE_WEB), MARK_OF_THE_WEB) != 0) abort();
    if (page.size() < 14 || page.compare(page.size() - 14, 14, u"</body></html>") != 0) abort();
    size_t tables = 0;
    for (size_t at = page.find(u"<table"); at != std::u16string::npos; at = page.find(u"<table", at + 1))
        ++tables;
    size_t scripts = LowerAll(page).find(u"<script");
    if (scripts != std::u16string::npos) abort();
    // Four tables of the page's own; the content may add its own balanced ones.
    if (tables < 4) abort();
    if (NewsPageBytes(page).size() != 2 + 2 * page.size()) abort();
    return 0;
}
