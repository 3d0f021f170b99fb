// RegistryKey: an open registry key that closes itself, with the few reads and writes the
// programs make through the 8-bit registry interface.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/platform/Win32.h"

class RegistryKey {
public:
    RegistryKey() = default;
    ~RegistryKey() { Close(); }
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;
    RegistryKey(RegistryKey&& other) noexcept : key_(other.key_) { other.key_ = nullptr; }

    // Opens an existing key for reading, or for reading and writing.
    static RegistryKey Open(HKEY root, const char* path, bool writable = false);
    // Opens the key for writing, or creates it when it cannot be opened.
    static RegistryKey OpenOrCreate(HKEY root, const char* path);

    bool IsOpen() const { return key_ != nullptr; }
    HKEY Get() const { return key_; }
    void Close();

    // A REG_SZ value stored with its terminating NUL (an empty name is the default value).
    bool SetString(const char* name, const std::string& text);
    // A REG_SZ value with no data bytes at all.
    bool SetEmptyString(const char* name);
    bool SetDword(const char* name, uint32_t value);
    // A REG_SZ value of at most maxBytes bytes (its NUL included), cut at its first NUL;
    // false when it is missing, of another type or longer.
    bool ReadString(const char* name, size_t maxBytes, std::string& text) const;

private:
    explicit RegistryKey(HKEY key) : key_(key) {}
    HKEY key_ = nullptr;
};
