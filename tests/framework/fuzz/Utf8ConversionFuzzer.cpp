// Any bytes, read as UTF-8 and as UTF-16 units: no crash, what converts converts back exactly,
// and the lenient conversions never throw, agree with the strict ones on what those convert,
// and always give well-formed text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include "framework/strings/Utf8Conversion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string utf8(reinterpret_cast<const char*>(data), size);
    const std::u16string lenientWide = Utf8ToWideLenient(utf8);
    try {
        const std::u16string wide = Utf8ToWide(utf8);
        if (WideToUtf8(wide) != utf8 || lenientWide != wide) abort();
    } catch (const std::runtime_error&) {
    }
    if (Utf8ToWide(WideToUtf8(lenientWide)) != lenientWide) abort();  // throws on ill-formed text

    std::u16string units(size / 2, u'\0');
    if (!units.empty()) std::memcpy(&units[0], data, units.size() * 2);
    const std::string lenientUtf8 = WideToUtf8Lenient(units);
    try {
        const std::string back = WideToUtf8(units);
        if (Utf8ToWide(back) != units || lenientUtf8 != back) abort();
    } catch (const std::runtime_error&) {
    }
    if (WideToUtf8(Utf8ToWide(lenientUtf8)) != lenientUtf8) abort();
    return 0;
}
