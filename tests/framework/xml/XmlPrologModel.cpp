// The rule, said plainly: the bytes are read as 8-bit or 16-bit code units (four-byte forms
// and EBCDIC are not read at all); then, after white space, there may come comments ("<!--" up
// to the first "-->" after it, the two sharing no dash) and processing instructions ("<?" up
// to the first "?>"), in any number; any other "<!" is a document type declaration; and the
// first "<" followed by anything else opens the root. Anything else is no document.
#include "tests/framework/xml/XmlPrologModel.h"

#include <initializer_list>
#include <string>

namespace {

bool Begins(const uint8_t* data, size_t length, std::initializer_list<uint8_t> bytes) {
    if (length < bytes.size()) return false;
    size_t i = 0;
    for (uint8_t byte : bytes) {
        if (data[i++] != byte) return false;
    }
    return true;
}

bool UnreadableForm(const uint8_t* data, size_t length) {
    return Begins(data, length, {0x00, 0x00, 0xFE, 0xFF}) || Begins(data, length, {0xFF, 0xFE, 0x00, 0x00}) ||
           Begins(data, length, {0x00, 0x00, 0x00, '<'}) || Begins(data, length, {'<', 0x00, 0x00, 0x00}) ||
           Begins(data, length, {0x00, 0x00, '<', 0x00}) || Begins(data, length, {0x00, '<', 0x00, 0x00}) ||
           Begins(data, length, {0x4C, 0x6F, 0xA7, 0x94});
}

std::u16string Bytes(const uint8_t* data, size_t length) {
    return std::u16string(data, data + length);
}

std::u16string Pairs(const uint8_t* data, size_t length, bool littleEndian) {
    std::u16string text;
    for (size_t i = 0; i + 1 < length; i += 2) {
        text += littleEndian ? static_cast<char16_t>(data[i] | data[i + 1] << 8)
                             : static_cast<char16_t>(data[i] << 8 | data[i + 1]);
    }
    return text;
}

XmlPrologVerdict Walk(const std::u16string& text) {
    XmlPrologVerdict verdict{XML_PROLOG_MALFORMED, false};
    size_t at = 0;
    for (;;) {
        at = text.find_first_not_of(u" \t\r\n", at);
        if (at == std::u16string::npos || text[at] != u'<' || at + 1 == text.size()) {
            verdict.result = XML_PROLOG_MALFORMED;
            return verdict;
        }
        if (text.compare(at, 4, u"<!--") == 0) {
            const size_t end = text.find(u"-->", at + 4);
            if (end == std::u16string::npos) return verdict;
            at = end + 3;
        } else if (text.compare(at, 2, u"<!") == 0) {
            verdict.result = XML_PROLOG_DOCTYPE;
            return verdict;
        } else if (text.compare(at, 2, u"<?") == 0) {
            const size_t end = text.find(u"?>", at + 2);
            if (end == std::u16string::npos) return verdict;
            const std::u16string instruction = text.substr(at + 2, end - at - 2);
            const bool declaration = instruction.compare(0, 3, u"xml") == 0 && instruction.size() > 3 &&
                                     std::u16string(u" \t\r\n").find(instruction[3]) != std::u16string::npos;
            if (declaration && instruction.find(u"encoding") != std::u16string::npos)
                verdict.namesEncoding = true;
            at = end + 2;
        } else {
            verdict.result = XML_PROLOG_OK;
            return verdict;
        }
    }
}

}  // namespace

XmlPrologVerdict ModelXmlProlog(const uint8_t* data, size_t length) {
    if (data == nullptr || length == 0) return {XML_PROLOG_MALFORMED, false};
    if (UnreadableForm(data, length)) return {XML_PROLOG_ENCODING, false};
    if (Begins(data, length, {0xEF, 0xBB, 0xBF})) return Walk(Bytes(data + 3, length - 3));
    if (Begins(data, length, {0xFF, 0xFE})) return Walk(Pairs(data + 2, length - 2, true));
    if (Begins(data, length, {0xFE, 0xFF})) return Walk(Pairs(data + 2, length - 2, false));
    if (length >= 2 && data[0] != 0 && data[1] == 0) return Walk(Pairs(data, length, true));
    if (length >= 2 && data[0] == 0 && data[1] != 0) return Walk(Pairs(data, length, false));
    if (data[0] == 0) return {XML_PROLOG_ENCODING, false};
    return Walk(Bytes(data, length));
}

bool AgreesWithModel(const XmlPrologVerdict& model, XmlPrologResult checked) {
    return checked == model.result || (model.namesEncoding && checked == XML_PROLOG_ENCODING);
}
