// The check every outside XML document passes before it reaches the XML parser: the part before
// the root element may hold only an XML declaration, processing instructions, comments and
// white space, in an encoding whose markup the check reads the same way the parser does.
#pragma once

#include <cstddef>
#include <cstdint>

enum XmlPrologResult {
    XML_PROLOG_OK = 0,
    XML_PROLOG_DOCTYPE = 1,    // a document type declaration (or any other "<!" markup) before the root
    XML_PROLOG_ENCODING = 2,   // UTF-32, EBCDIC or a declared encoding outside the accepted list
    XML_PROLOG_MALFORMED = 3,  // no root element, text before it, or an unterminated declaration
};

// Checks the length bytes at data. Never reads past length.
XmlPrologResult CheckXmlProlog(const uint8_t* data, size_t length);

// A short English text for a result, for logs.
const char* XmlPrologResultText(XmlPrologResult result);
