// The registry key wrapper over the 8-bit registry interface.
#include "framework/io/RegistryKey.h"

#include <cstring>
#include <vector>

// Wraps registry handles so that failure shows as a null key instead of an error code. Open and
// OpenOrCreate are the ways in, and their callers check IsOpen; the reads and writes return false
// on a null key, so using a key that failed to open is harmless. Close resets the handle, which
// lets it run again from the destructor.
RegistryKey RegistryKey::Open(HKEY root, const char* path, bool writable) {
    HKEY key = nullptr;
    const REGSAM access = writable ? KEY_READ | KEY_WRITE : KEY_READ;
    if (RegOpenKeyExA(root, path, 0, access, &key) != ERROR_SUCCESS) key = nullptr;
    return RegistryKey(key);
}

RegistryKey RegistryKey::OpenOrCreate(HKEY root, const char* path) {
    RegistryKey opened = Open(root, path, true);
    if (opened.IsOpen()) return opened;
    HKEY key = nullptr;
    if (RegCreateKeyExA(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        key = nullptr;
    return RegistryKey(key);
}

void RegistryKey::Close() {
    if (key_) RegCloseKey(key_);
    key_ = nullptr;
}

bool RegistryKey::SetString(const char* name, const std::string& text) {
    if (!key_) return false;
    // The size counts the terminating NUL, so "abc" is stored as 4 bytes.
    return RegSetValueExA(key_, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                          static_cast<DWORD>(text.size() + 1)) == ERROR_SUCCESS;
}

bool RegistryKey::SetEmptyString(const char* name) {
    if (!key_) return false;
    return RegSetValueExA(key_, name, 0, REG_SZ, nullptr, 0) == ERROR_SUCCESS;
}

bool RegistryKey::SetDword(const char* name, uint32_t value) {
    if (!key_) return false;
    const DWORD data = value;
    return RegSetValueExA(key_, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof data) ==
           ERROR_SUCCESS;
}

bool RegistryKey::ReadString(const char* name, size_t maxBytes, std::string& text) const {
    if (!key_ || maxBytes == 0) return false;
    // One zeroed byte beyond what the query may fill keeps the data terminated even when the
    // stored value has no NUL.
    std::vector<BYTE> data(maxBytes + 1, 0);
    DWORD type = 0;
    DWORD size = static_cast<DWORD>(maxBytes);
    // A value longer than maxBytes makes the query itself fail. With maxBytes 4, "abc" and its NUL
    // fit, while "abcd" and its NUL do not; text is left as it was.
    if (RegQueryValueExA(key_, name, nullptr, &type, data.data(), &size) != ERROR_SUCCESS || type != REG_SZ)
        return false;
    if (size > maxBytes) return false;
    const char* chars = reinterpret_cast<const char*>(data.data());
    text.assign(chars, strnlen(chars, size));
    return true;
}
