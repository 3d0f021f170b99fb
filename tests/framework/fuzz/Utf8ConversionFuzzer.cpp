// Any bytes, read as UTF-8 and as UTF-16 units: no crash, and what converts converts back exactly.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include "framework/strings/Utf8Conversion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string utf8(reinterpret_cast<const char*>(data), size);
    try {
        const std::u16string wide = Utf8ToWide(utf8);
        if (WideToUtf8(wide) != utf8) abort();
    } catch (const std::runtime_error&) {
    }
    std::u16string units(size / 2, u'\0');
    if (!units.empty()) std::memcpy(&units[0], data, units.size() * 2);
    try {
        const std::string back = WideToUtf8(units);
        if (Utf8ToWide(back) != units) abort();
    } catch (const std::runtime_error&) {
    }
    return 0;
}
