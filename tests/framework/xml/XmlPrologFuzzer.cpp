// Any bytes through the prolog check: no crash, no read past the length, and the answer the
// plain model of the rule gives (XmlPrologModel.h), so a check that lets a document type
// declaration through where the model sees one is caught.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "framework/xml/XmlProlog.h"
#include "tests/framework/xml/XmlPrologModel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An exact-size copy, so that the address sanitizer sees any read past the end.
    const std::vector<uint8_t> copy(data, data + size);
    const XmlPrologResult checked = CheckXmlProlog(copy.data(), copy.size());
    if (checked < XML_PROLOG_OK || checked > XML_PROLOG_MALFORMED) abort();
    if (!AgreesWithModel(ModelXmlProlog(copy.data(), copy.size()), checked)) abort();
    return 0;
}
