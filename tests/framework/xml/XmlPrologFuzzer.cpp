// Any bytes through the prolog check: no crash, no read past the length, the same answer twice.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "framework/xml/XmlProlog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An exact-size copy, so that the address sanitizer sees any read past the end.
    const std::vector<uint8_t> copy(data, data + size);
    const XmlPrologResult first = CheckXmlProlog(copy.data(), copy.size());
    if (first != CheckXmlProlog(copy.data(), copy.size())) abort();
    if (first < XML_PROLOG_OK || first > XML_PROLOG_MALFORMED) abort();
    return 0;
}
