// A plain statement of what may stand before an outside XML document's root element, written
// apart from the check itself so that the two can be compared: the table test runs both, and
// the prolog fuzzer holds the check to it on any bytes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "framework/xml/XmlProlog.h"

struct XmlPrologVerdict {
    XmlPrologResult result;
    // The XML declaration names an encoding; the model does not judge the name, so the check
    // may refuse the document for it (XML_PROLOG_ENCODING) where the model goes on.
    bool namesEncoding;
};

XmlPrologVerdict ModelXmlProlog(const uint8_t* data, size_t length);

// Whether the check's answer is the one the model allows.
bool AgreesWithModel(const XmlPrologVerdict& model, XmlPrologResult checked);
