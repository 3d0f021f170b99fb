// The updater's own settings as the registry gives them: a publisher name in any script, and a
// download base that could reach the request only when it is a clean web address.
#include <gtest/gtest.h>

#include <string>

#include "framework/platform/Win32.h"
#include "update/dialog/UpdateSettings.h"
#include "update/signing/PublisherPinDefault.h"

namespace {

// A key of this test's own, removed again at the end.
class SettingsKey {
public:
    SettingsKey()
        : path_("Software\\Tessu\\Avatar\\UpdateSettingsTest-" + std::to_string(GetCurrentProcessId())) {
        RegCreateKeyExA(HKEY_CURRENT_USER, path_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key_,
                        nullptr);
    }
    ~SettingsKey() {
        if (key_) RegCloseKey(key_);
        RegDeleteKeyA(HKEY_CURRENT_USER, path_.c_str());
    }
    void Set(const wchar_t* name, const std::wstring& value) {
        RegSetValueExW(key_, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                       static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    }
    UpdaterSettings Read() const { return ReadUpdaterSettings(HKEY_CURRENT_USER, path_.c_str()); }

private:
    std::string path_;
    HKEY key_ = nullptr;
};

TEST(UpdateSettings, BuiltInDefaultsWithoutValues) {
    SettingsKey key;
    const UpdaterSettings settings = key.Read();
    EXPECT_EQ(settings.defaultDownloadBase, "http://127.0.0.1/download/");
    const std::wstring builtIn = BUILT_IN_PUBLISHER_NAME;
    EXPECT_EQ(settings.publisher.name, std::u16string(builtIn.begin(), builtIn.end()));
    EXPECT_EQ(settings.publisher.thumbprint, BUILT_IN_PUBLISHER_THUMBPRINT);
}

TEST(UpdateSettings, PublisherNameKeepsCharactersOutsideTheCodePage) {
    SettingsKey key;
    const std::wstring name = L"Tessu \u00C9diteur \u65B0\u66F4\u65B0 \U0001F600";
    key.Set(L"PublisherName", name);
    EXPECT_EQ(key.Read().publisher.name, std::u16string(name.begin(), name.end()));
}

TEST(UpdateSettings, DownloadBaseIsTakenOnlyWhenClean) {
    const struct {
        const wchar_t* value;
        const char* expected;
    } cases[] = {
        {L"http://127.0.0.1:8080/download/", "http://127.0.0.1:8080/download/"},
        {L"http://a.b/\r\nHost: evil.example/", "http://127.0.0.1/download/"},
        {L"http://a.b/\x01/", "http://127.0.0.1/download/"},
        {L"file:///c:/windows/", "http://127.0.0.1/download/"},
    };
    for (const auto& one : cases) {
        SettingsKey key;
        key.Set(L"DownloadBase", one.value);
        EXPECT_EQ(key.Read().defaultDownloadBase, one.expected) << one.expected;
    }
}

}  // namespace
