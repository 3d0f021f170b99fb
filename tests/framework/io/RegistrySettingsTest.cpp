// The registry settings: built-in defaults, overridden by values under the program's own key.
#include <gtest/gtest.h>

#include <string>

#include "framework/io/RegistrySettings.h"

namespace {

// Runs RegistrySettings against a real key under HKEY_CURRENT_USER. The fixture creates the key
// before the test and deletes it afterwards, SetString and SetDword fill it with good and bad
// values, and the test reads them back with defaults that differ from what is stored, so an
// override and a fallback can't be confused.
const char* const TEST_KEY = "Software\\Tessu\\SettingsTest";

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears values left by a run that never reached TearDown; failure because the key doesn't
        // exist is ignored.
        RegDeleteKeyA(HKEY_CURRENT_USER, TEST_KEY);
        ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, TEST_KEY, &key), ERROR_SUCCESS);
    }
    void TearDown() override {
        RegCloseKey(key);
        RegDeleteKeyA(HKEY_CURRENT_USER, TEST_KEY);
    }
    // The stored size decides whether the closing NUL is part of the value: "bare" takes 4 bytes
    // without it and 5 with it. Both forms must read back alike.
    void SetString(const char* name, const std::string& value, bool withTerminator = true) {
        RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                       static_cast<DWORD>(value.size() + (withTerminator ? 1 : 0)));
    }
    void SetDword(const char* name, DWORD value) {
        RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    }
    HKEY key = nullptr;
};

TEST_F(SettingsTest, ValuesOverrideDefaults) {
    SetString("Host", "service.example");
    SetString("HostWithoutNul", "bare", false);
    SetString("Empty", "");
    SetDword("Dword", 4321);
    SetString("Decimal", "5000");
    SetString("NotANumber", "50x");
    SetDword("TooBig", 70000);
    SetDword("Negative", 0xFFFFFFFF);
    // 2000 characters and the NUL make 2001 bytes; the text is dropped for the default, not cut.
    SetString("Long", std::string(2000, 'h'));
    const RegistrySettings settings(HKEY_CURRENT_USER, TEST_KEY);
    EXPECT_EQ(settings.ReadString("Host", "fallback"), "service.example");
    EXPECT_EQ(settings.ReadString("HostWithoutNul", "fallback"), "bare");
    EXPECT_EQ(settings.ReadString("Empty", "fallback"), "fallback");
    EXPECT_EQ(settings.ReadString("Missing", "fallback"), "fallback");
    EXPECT_EQ(settings.ReadString("Dword", "fallback"), "fallback") << "a number is not a text";
    EXPECT_EQ(settings.ReadString("Long", "fallback"), "fallback") << "a value over 1024 bytes";
    const struct {
        const char* name;
        int32_t expected;
    } ints[] = {
        {"Dword", 4321}, {"Decimal", 5000}, {"NotANumber", 1234}, {"TooBig", 1234},
        {"Negative", 1234}, {"Missing", 1234}, {"Host", 1234},
    };
    // Values outside 1 to 65535 give 1234 rather than the nearest bound: 70000 doesn't become
    // 65535. Text must be a number as a whole, so "50x" isn't read as 50, while "5000" is accepted
    // although it is stored as text.
    for (const auto& c : ints) EXPECT_EQ(settings.ReadInt(c.name, 1234, 1, 65535), c.expected) << c.name;
    const RegistrySettings missingKey(HKEY_CURRENT_USER, "Software\\Tessu\\NoSuchKey");
    EXPECT_EQ(missingKey.ReadString("Host", "fallback"), "fallback");
}

}  // namespace
