// Registry and command line.
#include "update/dialog/UpdateSettings.h"

#include "framework/io/RegistrySettings.h"
#include "framework/platform/Win32.h"
#include "framework/strings/AnsiConversion.h"
#include "update/plan/UpdatePlan.h"
#include "update/signing/PublisherPinDefault.h"

#include <shellapi.h>

#include <algorithm>

namespace {

const wchar_t VERSION_KEY[] = L"Software\\Tessu\\Avatar\\CurrentVersion\\";
const char SETTINGS_KEY[] = "Software\\Tessu\\Avatar\\Update";
const char DEFAULT_DOWNLOAD_BASE[] = "http://127.0.0.1/download/";
// A certificate's name is far shorter; a longer value is not read.
constexpr size_t MAX_PUBLISHER_NAME = 1024;

class RegistryKey {
public:
    explicit RegistryKey(const wchar_t* path, HKEY root = HKEY_LOCAL_MACHINE) {
        if (RegOpenKeyExW(root, path, 0, KEY_QUERY_VALUE, &key_) != ERROR_SUCCESS) key_ = nullptr;
    }
    ~RegistryKey() {
        if (key_) RegCloseKey(key_);
    }
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;
    HKEY Get() const { return key_; }

    bool Dword(const wchar_t* name, uint32_t* value) const {
        DWORD type = 0;
        DWORD data = 0;
        DWORD size = sizeof data;
        if (RegQueryValueExW(key_, name, nullptr, &type, reinterpret_cast<BYTE*>(&data), &size) !=
                ERROR_SUCCESS ||
            type != REG_DWORD || size != sizeof data) {
            return false;
        }
        *value = data;
        return true;
    }
    // A text value of at most capacity bytes, up to its first NUL or its returned size.
    bool Narrow(const char* name, size_t capacity, std::string* value) const {
        std::string buffer(capacity, '\0');
        DWORD type = 0;
        DWORD size = static_cast<DWORD>(capacity);
        if (RegQueryValueExA(key_, name, nullptr, &type, reinterpret_cast<BYTE*>(&buffer[0]), &size) !=
                ERROR_SUCCESS ||
            (type != REG_SZ && type != REG_EXPAND_SZ)) {
            return false;
        }
        buffer.resize(std::min<size_t>(size, capacity));
        value->assign(buffer.c_str(), strnlen(buffer.c_str(), buffer.size()));
        return true;
    }
    // A text value of at most capacity UTF-16 units, through the wide interface, up to its first
    // NUL or its returned size.
    bool Wide(const wchar_t* name, size_t capacity, std::wstring* value) const {
        std::wstring buffer(capacity, L'\0');
        DWORD type = 0;
        DWORD size = static_cast<DWORD>(capacity * sizeof(wchar_t));
        if (!key_ ||
            RegQueryValueExW(key_, name, nullptr, &type, reinterpret_cast<BYTE*>(&buffer[0]), &size) !=
                ERROR_SUCCESS ||
            (type != REG_SZ && type != REG_EXPAND_SZ)) {
            return false;
        }
        buffer.resize(std::min<size_t>(size / sizeof(wchar_t), capacity));
        value->assign(buffer.c_str(), wcsnlen(buffer.c_str(), buffer.size()));
        return true;
    }

private:
    HKEY key_ = nullptr;
};

}  // namespace

bool ReadVersionValues(VersionValues* values) {
    const RegistryKey key(VERSION_KEY);
    // Stops at the first failure, so on false some fields may already be filled.
    return key.Get() && key.Dword(L"ver", &values->ver) && key.Dword(L"newver", &values->newver) &&
           key.Narrow("news", 500, &values->news);
}

UpdaterSettings ReadUpdaterSettings() {
    return ReadUpdaterSettings(HKEY_LOCAL_MACHINE, SETTINGS_KEY);
}

UpdaterSettings ReadUpdaterSettings(HKEY root, const char* key) {
    const RegistrySettings registry(root, key);
    UpdaterSettings settings;
    // The base ends up in the request: one that is no clean web address is not used.
    settings.defaultDownloadBase = registry.ReadString("DownloadBase", DEFAULT_DOWNLOAD_BASE);
    if (!IsDownloadBase(settings.defaultDownloadBase)) settings.defaultDownloadBase = DEFAULT_DOWNLOAD_BASE;
    std::wstring name;
    if (!RegistryKey(AnsiToWide(key).c_str(), root).Wide(L"PublisherName", MAX_PUBLISHER_NAME, &name) ||
        name.empty()) {
        name = BUILT_IN_PUBLISHER_NAME;
    }
    settings.publisher.name = ToU16String(name);
    // A value of blanks says "no thumbprint": the name alone decides.
    settings.publisher.thumbprint = registry.ReadString("PublisherThumbprint", BUILT_IN_PUBLISHER_THUMBPRINT);
    return settings;
}

std::string DownloadBaseArgument() {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    std::string base;
    // Argument 0 is the program itself, so the first real one needs a count of at least 2.
    if (arguments && count >= 2) {
        base = WideToAnsi(arguments[1]);
    }
    // CommandLineToArgvW returns one block, which is freed with a single LocalFree.
    if (arguments) LocalFree(arguments);
    return base;
}
