// Settings the programs leave open (service hosts and ports, base addresses, the expected
// publisher): each has a built-in default that a registry value under the program's own key
// overrides, so that tests and local runs point them elsewhere.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "framework/platform/Win32.h"

class RegistrySettings {
public:
    // root and key name the program's own key, such as HKEY_LOCAL_MACHINE "Software\Tessu\Avatar".
    RegistrySettings(HKEY root, std::string key) : root_(root), key_(std::move(key)) {}

    // A REG_SZ value of at most 1024 bytes that is not empty, else the fallback.
    std::string ReadString(const char* name, const std::string& fallback) const;
    // A REG_DWORD value, or a REG_SZ holding a decimal number, within [minimum, maximum],
    // else the fallback.
    int32_t ReadInt(const char* name, int32_t fallback, int32_t minimum, int32_t maximum) const;

private:
    HKEY root_;
    std::string key_;
};
