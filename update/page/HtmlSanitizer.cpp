// The sanitiser: one pass over the text with a small tag reader; nothing is copied through
// unread, so the output is the same whichever way a browser would have read the input.
#include "update/page/HtmlSanitizer.h"

#include <algorithm>
#include <vector>

#include "framework/strings/AsciiCase.h"
#include "update/page/HtmlText.h"

namespace {

using View = std::u16string_view;

// An element missing here loses its tags but keeps its text, unless it is listed in
// DROPPED_WITH_CONTENT. Names must be lower case, as ReadTag delivers them.
const View ALLOWED_ELEMENTS[] = {
    u"a",     u"abbr",  u"b",  u"big",   u"blockquote", u"br",    u"center", u"cite",   u"code", u"dd",
    u"del",   u"div",   u"dl", u"dt",    u"em",         u"font",  u"h1",     u"h2",     u"h3",   u"h4",
    u"h5",    u"h6",    u"hr", u"i",     u"img",        u"ins",   u"kbd",    u"li",     u"ol",   u"p",
    u"pre",   u"q",     u"s",  u"samp",  u"small",      u"span",  u"strike", u"strong", u"sub",  u"sup",
    u"table", u"tbody", u"td", u"tfoot", u"th",         u"thead", u"tr",     u"tt",     u"u",    u"ul",
};
// Written without an end tag and not put on open_. An entry has an effect only if it is in
// ALLOWED_ELEMENTS too.
const View VOID_ELEMENTS[] = {u"br", u"hr", u"img"};
// Dropped with everything up to their end tag.
const View DROPPED_WITH_CONTENT[] = {
    u"script",   u"style",    u"iframe",   u"object", u"applet",   u"noscript",
    u"noembed",  u"noframes", u"frameset", u"title",  u"textarea", u"xmp",
    u"template", u"svg",      u"math",     u"head",   u"xml",      u"select",
};
// Accepted on every allowed element. href and src are not listed because WriteAttributes lets them
// through only on a and img, after the web address check; adding them here would bypass that check
// on other elements.
const View ALLOWED_ATTRIBUTES[] = {
    u"align",   u"alt",     u"bgcolor", u"border", u"cellpadding", u"cellspacing",
    u"color",   u"colspan", u"dir",     u"face",   u"height",      u"hspace",
    u"rowspan", u"size",    u"title",   u"valign", u"vspace",      u"width",
};

template <size_t N>
bool Listed(const View (&list)[N], View name) {
    return std::find(std::begin(list), std::end(list), name) != std::end(list);
}

bool IsAsciiLetter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}
bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f';
}

// The value is kept as it was written in the input, with its character references; WriteAttributes
// decodes it.
struct Attribute {
    std::u16string name;
    std::u16string value;
};

struct Tag {
    std::u16string name;  // lower case
    bool end = false;
    std::vector<Attribute> attributes;
};

class Sanitizer {
public:
    explicit Sanitizer(View in) : in_(in) {}

    std::u16string Run() {
        // Each branch moves i_ forward by at least one character, which is what ends the loop.
        while (i_ < in_.size()) {
            const char16_t c = in_[i_];
            if (c == u'<') {
                Markup();
            } else if (c == u'&') {
                Reference();
            } else {
                out_ += EscapeHtmlText(View(&in_[i_], 1));
                ++i_;
            }
        }
        while (!open_.empty()) Close();
        // Moves the output away, so an object serves for one run.
        return std::move(out_);
    }

private:
    // Reading past the end gives NUL, which equals none of the characters the callers look for.
    // Lookahead therefore needs no length checks.
    char16_t At(size_t i) const { return i < in_.size() ? in_[i] : u'\0'; }

    // text must already be lower case, since only the input side is lowered.
    bool MatchesIgnoringCase(size_t i, View text) const {
        // The min keeps the unsigned subtraction from wrapping when i lies beyond the end.
        if (in_.size() - std::min(i, in_.size()) < text.size()) return false;
        for (size_t k = 0; k < text.size(); ++k) {
            if (AsciiLower(in_[i + k]) != text[k]) return false;
        }
        return true;
    }

    // Moves past the next close at or after i; false (not moving) when there is none.
    bool SkipPast(size_t i, View close) {
        const size_t found = in_.find(close, i);
        if (found == View::npos) return false;
        i_ = found + close.size();
        return true;
    }

    // Markup that never ends is no markup: its "<" is text, and the text after it is read on.
    void Markup() {
        const char16_t next = At(i_ + 1);
        bool read = false;
        if (next == u'!') {
            read = in_.substr(i_).substr(0, 4) == u"<!--" ? SkipPast(i_ + 4, u"-->") : SkipPast(i_ + 2, u">");
        } else if (next == u'?') {
            read = SkipPast(i_ + 2, u">");
        } else if (IsAsciiLetter(next) || (next == u'/' && IsAsciiLetter(At(i_ + 2)))) {
            Tag tag;
            read = ReadTag(&tag);
            if (read) Handle(tag);
        }
        if (!read) {
            out_ += u"&lt;";
            ++i_;
        }
    }

    // A character reference copied as it stands when it is well formed; otherwise "&amp;".
    void Reference() {
        size_t j = i_ + 1;
        if (At(j) == u'#') {
            ++j;
            const bool hex = At(j) == u'x' || At(j) == u'X';
            if (hex) ++j;
            const size_t digits = j;
            while (j - digits < 8 && (hex ? (At(j) >= u'0' && At(j) <= u'9') ||
                                                (AsciiLower(At(j)) >= u'a' && AsciiLower(At(j)) <= u'f')
                                          : (At(j) >= u'0' && At(j) <= u'9'))) {
                ++j;
            }
            if (j == digits) j = i_;
        } else {
            while (j - i_ <= 32 && (IsAsciiLetter(At(j)) || (j > i_ + 1 && At(j) >= u'0' && At(j) <= u'9')))
                ++j;
            if (j == i_ + 1) j = i_;
        }
        if (j != i_ && At(j) == u';') {
            out_.append(in_.substr(i_, j + 1 - i_));
            i_ = j + 1;
        } else {
            out_ += u"&amp;";
            ++i_;
        }
    }

    // Reads the tag at i_ and moves past its ">"; false when the text ends inside it.
    bool ReadTag(Tag* tag) {
        size_t j = i_ + 1;
        if (At(j) == u'/') {
            tag->end = true;
            ++j;
        }
        // The name runs to a blank, "/" or ">", whatever else it contains. "<b<i>" is thus one
        // element named "b<i", which is not listed and is dropped.
        while (j < in_.size() && !IsBlank(in_[j]) && in_[j] != u'/' && in_[j] != u'>')
            tag->name += AsciiLower(in_[j++]);
        for (;;) {
            while (j < in_.size() && (IsBlank(in_[j]) || in_[j] == u'/')) ++j;
            if (j >= in_.size()) return false;
            if (in_[j] == u'>') break;
            Attribute attribute;
            // A leading "=" is taken into the name. Otherwise the name would be empty and a stray
            // "=" would be read as the start of a value.
            while (j < in_.size() && !IsBlank(in_[j]) && in_[j] != u'/' && in_[j] != u'>' &&
                   (in_[j] != u'=' || attribute.name.empty())) {
                attribute.name += AsciiLower(in_[j++]);
            }
            while (j < in_.size() && IsBlank(in_[j])) ++j;
            if (At(j) == u'=') {
                ++j;
                while (j < in_.size() && IsBlank(in_[j])) ++j;
                const char16_t quote = At(j);
                if (quote == u'"' || quote == u'\'') {
                    // Only the same quote ends the value, so a ">" inside quotes does not end the
                    // tag. Without a closing quote the tag counts as unterminated.
                    const size_t close = in_.find(quote, j + 1);
                    if (close == View::npos) return false;
                    attribute.value = in_.substr(j + 1, close - j - 1);
                    j = close + 1;
                } else {
                    while (j < in_.size() && !IsBlank(in_[j]) && in_[j] != u'>') attribute.value += in_[j++];
                }
            }
            tag->attributes.push_back(std::move(attribute));
        }
        // i_ moves only when the whole tag has been read; after a false return it still stands on
        // the "<".
        i_ = j + 1;
        return true;
    }

    void Handle(const Tag& tag) {
        // Must come before the whitelist test, which would drop only the tag and let a script's
        // source through as text. A lone end tag of these elements falls through and is ignored
        // below.
        if (!tag.end && Listed(DROPPED_WITH_CONTENT, tag.name)) {
            DropContent(tag.name);
            return;
        }
        // In HTML this element has no end: a browser shows all that follows as raw text. The rest
        // of the input is dropped.
        if (tag.name == u"plaintext") {
            i_ = in_.size();
            return;
        }
        if (!Listed(ALLOWED_ELEMENTS, tag.name)) return;
        const bool isVoid = Listed(VOID_ELEMENTS, tag.name);
        if (tag.end) {
            if (isVoid) return;
            const auto open = std::find(open_.rbegin(), open_.rend(), tag.name);
            // An end tag without an open element is dropped; written out, it could close an
            // element of the surrounding page.
            if (open == open_.rend()) return;
            // Closes the nearest element of that name and all inside it. With div, b, i open,
            // "</b>" finds b at distance 1 from the back, so keep is 3 - 1 - 1 = 1: i and b are
            // closed and div stays.
            const size_t keep = open_.size() - 1 - (open - open_.rbegin());
            while (open_.size() > keep) Close();
            return;
        }
        // Void elements do not nest and are written at any depth.
        if (!isVoid && open_.size() >= MAX_SANITIZED_DEPTH) return;
        out_ += u'<';
        out_ += tag.name;
        WriteAttributes(tag);
        out_ += u'>';
        if (!isVoid) open_.push_back(tag.name);
    }

    void WriteAttributes(const Tag& tag) {
        std::vector<std::u16string> written;
        auto write = [&](const std::u16string& name, View value) {
            // The first one written wins, as in a browser. An address that was refused was not
            // written, so a later attribute of the same name can still be used.
            if (std::find(written.begin(), written.end(), name) != written.end()) return;
            written.push_back(name);
            out_ += u' ';
            out_ += name;
            out_ += u"=\"";
            out_ += EscapeHtmlAttribute(value);
            out_ += u'"';
        };
        bool linked = false;
        for (const Attribute& attribute : tag.attributes) {
            // Decoding comes first so that the address check sees the characters a browser would
            // see, and so that escaping does not double up: "a&amp;b" becomes "a&b" and is written
            // as "a&amp;b".
            const std::u16string value = DecodeCharacterReferences(attribute.value);
            const bool address = (tag.name == u"a" && attribute.name == u"href") ||
                                 (tag.name == u"img" && attribute.name == u"src");
            if (address) {
                const std::u16string web = WebAddressOrEmpty(value);
                // Only the attribute is left out; the a or img element itself is still written.
                if (web.empty()) continue;
                write(attribute.name, web);
                linked = linked || tag.name == u"a";
            } else if (Listed(ALLOWED_ATTRIBUTES, attribute.name) &&
                       std::none_of(value.begin(), value.end(), [](char16_t c) { return c < 0x20; })) {
                write(attribute.name, value);
            }
        }
        // A link of the news opens outside the small news window.
        if (linked) write(u"target", u"_blank");
    }

    // Skips to past the end tag of name, or to the end of the text.
    void DropContent(const std::u16string& name) {
        std::u16string close = u"</" + name;
        for (size_t j = i_; j < in_.size(); ++j) {
            if (in_[j] == u'<' && MatchesIgnoringCase(j, close)) {
                const char16_t after = At(j + close.size());
                if (IsBlank(after) || after == u'>' || after == u'/') {
                    if (!SkipPast(j + close.size(), u">")) i_ = in_.size();
                    return;
                }
            }
        }
        i_ = in_.size();
    }

    void Close() {
        out_ += u"</";
        out_ += open_.back();
        out_ += u'>';
        open_.pop_back();
    }

    View in_;
    size_t i_ = 0;
    std::u16string out_;
    // Names of the elements written but not yet closed, innermost last. Close() needs at least one
    // entry.
    std::vector<std::u16string> open_;
};

}  // namespace

std::u16string SanitizeHtml(std::u16string_view html) {
    return Sanitizer(html).Run();
}
