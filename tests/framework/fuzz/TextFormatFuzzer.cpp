// Any format (UTF-16 units) with one argument of each kind: no crash, each argument is
// substituted at most once and at most a field's worth, and text without '%' passes as it is.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "framework/strings/TextFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::u16string format(size / 2, u'\0');
    for (size_t i = 0; i < format.size(); ++i) format[i] = char16_t(data[2 * i] | (data[2 * i + 1] << 8));
    const FormatArgument arguments[] = {
        FormatArgument::Integer(-1234567890123LL),
        FormatArgument::Floating(-1.5e300),
        FormatArgument::Text(u"text \u540d"),
        FormatArgument::Unsigned(0xFFFFFFFFFFFFFFFFull),
    };
    const std::u16string out = FormatText(format, arguments, 4);
    // The largest field: a width or precision of 511 around a double of 301 digits.
    constexpr size_t FIELD = 2 * FORMAT_FIELD_LIMIT + 400;
    if (out.size() > format.size() + 4 * FIELD) abort();
    if (format.find(u'%') == std::u16string::npos && out != format) abort();
    return 0;
}
