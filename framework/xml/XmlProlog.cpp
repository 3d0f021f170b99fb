// The prolog check: find the encoding's code-unit width from the first bytes, then walk the
// prolog's markup up to the root element's "<".
#include "framework/xml/XmlProlog.h"

#include <cstring>

namespace {

// Decides from the start of a document whether it may go on to the parser, reading no further than
// the root element's opening. CheckXmlProlog picks the code-unit width and the length of any byte
// order mark, wraps the bytes in Units, and WalkProlog steps over white space, processing
// instructions and comments until it can accept or refuse. Units hides width and byte order, so
// the rest compares plain units with ASCII text. An encoding named in an XML declaration must fit
// the width already chosen, or the document is refused. No state is kept between calls.
enum UnitWidth { UNIT_BYTE, UNIT_UTF16LE, UNIT_UTF16BE };

// The document as a sequence of code units; -1 past the end.
class Units {
public:
    // skip is the length of the byte order mark. A document no longer than that has no units, and
    // an odd last byte of a two-byte form is dropped: 7 bytes after the mark make 3 units.
    Units(const uint8_t* data, size_t length, UnitWidth width, size_t skip) : data_(data), width_(width) {
        const size_t bytes = length > skip ? length - skip : 0;
        data_ += length > skip ? skip : length;
        count_ = width == UNIT_BYTE ? bytes : bytes / 2;
    }
    size_t Count() const { return count_; }
    UnitWidth Width() const { return width_; }
    // Real units are 0 to 65535, so -1 equals no character. Comparisons simply fail past the end,
    // and callers may look ahead without a bounds check.
    long At(size_t i) const {
        if (i >= count_) return -1;
        switch (width_) {
            case UNIT_BYTE:
                return data_[i];
            case UNIT_UTF16LE:
                // The bytes 3C 00 give 0x3C, "<"; the big-endian case below gets the same from 00
                // 3C.
                return data_[2 * i] | (data_[2 * i + 1] << 8);
            default:
                return (data_[2 * i] << 8) | data_[2 * i + 1];
        }
    }
    // Whether the ASCII text occurs at i.
    bool Matches(size_t i, const char* text) const {
        for (size_t k = 0; text[k]; ++k) {
            if (At(i + k) != static_cast<unsigned char>(text[k])) return false;
        }
        return true;
    }
    // The first position at or after i where text occurs, or Count().
    size_t Find(size_t i, const char* text) const {
        for (; i < count_; ++i) {
            if (Matches(i, text)) return i;
        }
        return count_;
    }

private:
    const uint8_t* data_;
    UnitWidth width_;
    size_t count_ = 0;
};

// The count is passed in because some of the patterns contain zero bytes, where strlen would stop
// early.
bool StartsWith(const uint8_t* data, size_t length, const char* bytes, size_t count) {
    return length >= count && std::memcmp(data, bytes, count) == 0;
}

// The end marker -1 is not a space, so loops that skip white space stop at the end of the
// document.
bool IsSpace(long unit) {
    return unit == ' ' || unit == '\t' || unit == '\r' || unit == '\n';
}

long Lower(long unit) {
    return unit >= 'A' && unit <= 'Z' ? unit + ('a' - 'A') : unit;
}

// Entries in both lists must be in lower case, since Listed lowers only the document's side.
const char* const BYTE_ENCODINGS[] = {
    "utf-8",        "us-ascii",     "ascii",        "iso-8859-1",   "iso-8859-2",   "iso-8859-3",
    "iso-8859-4",   "iso-8859-5",   "iso-8859-6",   "iso-8859-7",   "iso-8859-8",   "iso-8859-9",
    "iso-8859-13",  "iso-8859-15",  "windows-1250", "windows-1251", "windows-1252", "windows-1253",
    "windows-1254", "windows-1255", "windows-1256", "windows-1257", "windows-1258", "shift_jis",
    "euc-jp",       "gb2312",       "gbk",          "big5",         "euc-kr",       "ks_c_5601-1987",
};
const char* const WIDE_ENCODINGS[] = {"utf-16", "ucs-2", "unicode", "iso-10646-ucs-2"};

template <size_t N>
bool Listed(const char* const (&names)[N], const Units& units, size_t begin, size_t end) {
    for (const char* name : names) {
        const size_t length = std::strlen(name);
        // Lengths must agree first, so neither "utf" nor "utf-80" passes for "utf-8".
        if (length != end - begin) continue;
        size_t k = 0;
        while (k < length && Lower(units.At(begin + k)) == static_cast<unsigned char>(name[k])) ++k;
        if (k == length) return true;
    }
    return false;
}

// The encoding named in an XML declaration whose content runs from begin to end (exclusive):
// absent, or one the parser reads with the same code units as this check.
bool DeclaredEncodingAccepted(const Units& units, size_t begin, size_t end) {
    size_t i = begin;
    for (; i < end; ++i) {
        // White space must come before the word, so a longer name that merely ends in "encoding"
        // is passed over.
        if (units.Matches(i, "encoding") && i > begin && IsSpace(units.At(i - 1))) break;
    }
    // With no encoding named, the width found from the first bytes stands.
    if (i >= end) return true;
    i += std::strlen("encoding");
    while (i < end && IsSpace(units.At(i))) ++i;
    if (i >= end || units.At(i) != '=') return false;
    ++i;
    while (i < end && IsSpace(units.At(i))) ++i;
    const long quote = units.At(i);
    if (i >= end || (quote != '"' && quote != '\'')) return false;
    const size_t valueBegin = ++i;
    while (i < end && units.At(i) != quote) ++i;
    if (i >= end) return false;
    // In a document read byte by byte, encoding="UTF-8" is accepted and "utf-16" refused; in a
    // two-byte document it is the other way round.
    return units.Width() == UNIT_BYTE ? Listed(BYTE_ENCODINGS, units, valueBegin, i)
                                      : Listed(WIDE_ENCODINGS, units, valueBegin, i);
}

// Each turn either returns or moves i past one closed piece of markup, so the loop ends.
XmlPrologResult WalkProlog(const Units& units) {
    size_t i = 0;
    for (;;) {
        while (IsSpace(units.At(i))) ++i;
        // Also covers the end of the input, where At gives -1.
        if (units.At(i) != '<') return XML_PROLOG_MALFORMED;
        const long next = units.At(i + 1);
        if (next == '?') {
            const size_t close = units.Find(i + 2, "?>");
            if (close >= units.Count()) return XML_PROLOG_MALFORMED;
            // The white space after "xml" tells the declaration from names such as xml-stylesheet,
            // which are skipped without an encoding check.
            if (units.Matches(i + 2, "xml") && IsSpace(units.At(i + 5)) &&
                !DeclaredEncodingAccepted(units, i + 5, close)) {
                return XML_PROLOG_ENCODING;
            }
            i = close + 2;
        } else if (next == '!') {
            // Whatever starts with "<!" and is not a comment is refused here, without looking for
            // the word DOCTYPE.
            if (!units.Matches(i + 2, "--")) return XML_PROLOG_DOCTYPE;
            // The search starts after the four units of "<!--", so the opening's own dashes cannot
            // serve as the close: "<!-->" is still open.
            const size_t close = units.Find(i + 4, "-->");
            if (close >= units.Count()) return XML_PROLOG_MALFORMED;
            i = close + 3;
        } else if (next < 0) {
            return XML_PROLOG_MALFORMED;
        } else {
            // The root's name is not examined; whether it is well formed is left to the parser.
            return XML_PROLOG_OK;
        }
    }
}

}  // namespace

XmlPrologResult CheckXmlProlog(const uint8_t* data, size_t length) {
    if (!data || length == 0) return XML_PROLOG_MALFORMED;
    // Four-byte forms first: UTF-32 in either order or unusual order, with or without a mark.
    static const char* const FOUR_BYTE[] = {"\0\0\xFE\xFF", "\xFF\xFE\0\0", "\0\0\0<",         "<\0\0\0",
                                            "\0\0<\0",      "\0<\0\0",      "\x4C\x6F\xA7\x94"};
    // These must be tested before the two-byte marks: FF FE 00 00 also begins with FF FE and would
    // otherwise be read as UTF-16.
    for (const char* form : FOUR_BYTE) {
        if (StartsWith(data, length, form, 4)) return XML_PROLOG_ENCODING;
    }
    if (StartsWith(data, length, "\xEF\xBB\xBF", 3)) return WalkProlog(Units(data, length, UNIT_BYTE, 3));
    if (StartsWith(data, length, "\xFF\xFE", 2)) return WalkProlog(Units(data, length, UNIT_UTF16LE, 2));
    if (StartsWith(data, length, "\xFE\xFF", 2)) return WalkProlog(Units(data, length, UNIT_UTF16BE, 2));
    // Without a mark, the place of the zero byte shows the order: "<" stored as 3C 00 is
    // little-endian, as 00 3C big-endian.
    if (length >= 2 && data[0] != 0 && data[1] == 0) return WalkProlog(Units(data, length, UNIT_UTF16LE, 0));
    if (length >= 2 && data[0] == 0 && data[1] != 0) return WalkProlog(Units(data, length, UNIT_UTF16BE, 0));
    // Reached with two leading zero bytes or with a single zero byte as the whole document.
    if (data[0] == 0) return XML_PROLOG_ENCODING;
    return WalkProlog(Units(data, length, UNIT_BYTE, 0));
}

// Returns string literals, which the caller must not free; the default covers the malformed
// result.
const char* XmlPrologResultText(XmlPrologResult result) {
    switch (result) {
        case XML_PROLOG_OK:
            return "prolog accepted";
        case XML_PROLOG_DOCTYPE:
            return "document type declarations are refused";
        case XML_PROLOG_ENCODING:
            return "encoding not accepted";
        default:
            return "no root element";
    }
}
