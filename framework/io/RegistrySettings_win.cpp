// Registry reads for the settings, with the 8-bit registry interface.
#include "framework/io/RegistrySettings.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "framework/io/RegistryKey.h"

namespace {

// Looks up one setting at a time and gives the caller's fallback whenever the stored value is
// missing, too long, of the wrong type or unusable. QueryValue opens the key afresh for each read,
// so a changed value is seen by the next call, and OpenKey closes it again. ReadString and ReadInt
// then interpret the raw bytes, both using AsText for REG_SZ data.
constexpr DWORD MAX_SETTING_BYTES = 1024;

// The value's type and bytes, or false when it is missing or too long.
bool QueryValue(HKEY root, const std::string& key, const char* name, DWORD& type, std::vector<BYTE>& data) {
    const RegistryKey open = RegistryKey::Open(root, key.c_str());
    if (!open.IsOpen()) return false;
    DWORD size = MAX_SETTING_BYTES;
    data.assign(MAX_SETTING_BYTES + 1, 0);
    if (RegQueryValueExA(open.Get(), name, nullptr, &type, data.data(), &size) != ERROR_SUCCESS) return false;
    data.resize(size);
    return true;
}

std::string AsText(const std::vector<BYTE>& data) {
    std::string text(data.begin(), data.end());
    const size_t zero = text.find('\0');
    if (zero != std::string::npos) text.resize(zero);  // stored with or without its terminator
    return text;
}

}  // namespace

std::string RegistrySettings::ReadString(const char* name, const std::string& fallback) const {
    DWORD type = 0;
    std::vector<BYTE> data;
    if (!QueryValue(root_, key_, name, type, data) || type != REG_SZ) return fallback;
    const std::string text = AsText(data);
    return text.empty() ? fallback : text;
}

int32_t RegistrySettings::ReadInt(const char* name, int32_t fallback, int32_t minimum, int32_t maximum) const {
    DWORD type = 0;
    std::vector<BYTE> data;
    if (!QueryValue(root_, key_, name, type, data)) return fallback;
    long long value = 0;
    if (type == REG_DWORD && data.size() == sizeof(DWORD)) {
        DWORD number = 0;
        std::memcpy(&number, data.data(), sizeof number);
        // Read as signed, so a stored 0xFFFFFFFF means -1 and is checked against the range as
        // such.
        value = static_cast<int32_t>(number);
    } else if (type == REG_SZ) {
        const std::string text = AsText(data);
        // Eleven characters are enough for "-2147483648" and too few to overflow a long long.
        if (text.empty() || text.size() > 11) return fallback;
        char* end = nullptr;
        errno = 0;
        value = std::strtoll(text.c_str(), &end, 10);
        // The number must reach the end of the text: "80x" stops at the x and gives the fallback,
        // as does "abc".
        if (errno != 0 || end == nullptr || *end != '\0') return fallback;
    } else {
        return fallback;
    }
    // The range is checked before narrowing, so "99999999999" gives the fallback instead of a
    // wrapped number. The fallback itself is not checked against the range.
    return (value < minimum || value > maximum) ? fallback : static_cast<int32_t>(value);
}
