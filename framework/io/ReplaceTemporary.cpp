// The names of the temporary files a replace writes beside its target, shared by both
// platforms' ReplaceFileContents and by the folder scans that remove left-over ones.
#include "framework/io/FileAccess.h"

#include <string>

namespace {

void AppendNumber(std::u16string& out, uint32_t value) {
    std::u16string digits;
    do {
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + value % 10));
        value /= 10;
    } while (value);
    out += digits;
}

// Digits from pos up to the next dot; false when there are none or something else.
bool SkipDigits(std::u16string_view name, size_t& pos) {
    const size_t start = pos;
    while (pos < name.size() && name[pos] >= u'0' && name[pos] <= u'9') ++pos;
    return pos > start && pos < name.size() && name[pos] == u'.';
}

}  // namespace

std::u16string ReplaceTemporaryPath(const std::u16string& path, uint32_t processId, uint32_t serial) {
    std::u16string temp = path + u".";
    AppendNumber(temp, processId);
    temp += u".";
    AppendNumber(temp, serial);
    return temp + u".tmp";
}

bool IsReplaceTemporaryName(std::u16string_view name) {
    constexpr std::u16string_view SUFFIX = u".tmp";
    if (name.size() <= SUFFIX.size() || name.substr(name.size() - SUFFIX.size()) != SUFFIX) return false;
    const std::u16string_view stem = name.substr(0, name.size() - SUFFIX.size() + 1);  // keeps the dot
    // stem = <target>.<process>.<serial>.
    const size_t serialDot = stem.rfind(u'.', stem.size() - 2);
    if (serialDot == std::u16string_view::npos || serialDot == 0) return false;
    const size_t processDot = stem.rfind(u'.', serialDot - 1);
    if (processDot == std::u16string_view::npos || processDot == 0) return false;
    size_t pos = processDot + 1;
    if (!SkipDigits(stem, pos) || pos != serialDot) return false;
    ++pos;
    return SkipDigits(stem, pos) && pos == stem.size() - 1;
}

void RemoveLeftOverTemporaries(const std::u16string& folder, const std::vector<std::u16string>& names) {
    for (const std::u16string& name : names)
        if (IsReplaceTemporaryName(name)) DeleteFileAtW(folder + u"\\" + name);
}
