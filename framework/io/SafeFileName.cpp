// The plain-file-name check shared by everything that turns a handle into a file name.
#include "framework/io/SafeFileName.h"

#include "framework/strings/Utf8Conversion.h"

namespace {

char16_t Upper(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - u'a' + u'A') : c; }

bool IsDeviceName(std::u16string_view name) {
    // The device is the part before the first dot, blanks before the dot ignored.
    std::u16string_view base = name.substr(0, name.find(u'.'));
    while (!base.empty() && base.back() == u' ') base.remove_suffix(1);
    std::u16string upper;
    for (char16_t c : base) upper += Upper(c);
    for (const char16_t* device : {u"CON", u"PRN", u"AUX", u"NUL", u"CONIN$", u"CONOUT$", u"CLOCK$"})
        if (upper == device) return true;
    if (upper.size() == 4 && (upper.compare(0, 3, u"COM") == 0 || upper.compare(0, 3, u"LPT") == 0)) {
        const char16_t digit = upper[3];
        // 1-9 and the superscript digits one to three, which the system also takes for ports.
        return (digit >= u'1' && digit <= u'9') || digit == u'\u00B9' || digit == u'\u00B2' || digit == u'\u00B3';
    }
    return false;
}

}  // namespace

bool IsSafeFileName(std::u16string_view name) {
    if (name.empty() || name.size() > SAFE_FILE_NAME_MAX) return false;
    if (name.find(u"..") != std::u16string_view::npos) return false;
    for (char16_t c : name) {
        if (c < 0x20 || c == 0x7F) return false;
        if (std::u16string_view(u"\\/<>:\"|?*").find(c) != std::u16string_view::npos) return false;
    }
    if (name.back() == u'.' || name.back() == u' ') return false;
    return !IsDeviceName(name);
}

bool IsSafeFileNameUtf8(std::string_view name) {
    try {
        return IsSafeFileName(Utf8ToWide(name));
    } catch (const std::exception&) {
        return false;
    }
}
