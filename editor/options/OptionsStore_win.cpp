// opt.dat, the language value and the URL scheme keys.
#include <cstdio>
#include <vector>

#include "editor/options/Options.h"
#include "editor/options/OptionsStore.h"
#include "framework/io/FileAccess.h"
#include "framework/io/RegistryKey.h"
#include "framework/strings/AnsiConversion.h"

const char* const LANGUAGE_KEY = "Software\\Tessu\\Pimlo\\";

namespace {

// One less than this, 19, is passed as the read limit; the longest text accepted, "french", needs
// only 6.
constexpr size_t LANGUAGE_VALUE_BYTES = 20;

std::string OptionsPath(const std::string& folder) { return folder + "\\opt.dat"; }

// A whole new file in place of the old one, so a crash mid-write never costs the remembered
// login; a write that fails keeps the old file.
bool WriteOptionsFile(const std::string& path) {
    // The bytes come from g_options as it stands, so the record must hold the wanted login before
    // the call.
    const auto bytes = EncodeOptionsFile(g_options);
    return ReplaceFileContents(ToU16String(AnsiToWide(path.c_str())), std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

}  // namespace

void LoadOptions(const std::string& folder) {
    const std::string path = OptionsPath(folder);
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        uint8_t bytes[OPTIONS_FILE_SIZE] = {};
        const size_t got = std::fread(bytes, 1, sizeof bytes, file);
        std::fclose(file);
        // The count read decides which fields change: a file of 51 bytes fills the remember byte
        // and the name (1 + 50), and the digest stays as it was. Bytes after the 84th are never
        // read.
        DecodeOptionsFile(bytes, got, g_options);
    } else {
        WriteOptionsFile(path);
    }

    // opt.dat holds no language, so this is its only source here; without a usable value the
    // record keeps the language it had.
    if (const auto language = ReadLanguageSetting()) g_options.language = *language;
}

std::optional<int32_t> ReadLanguageSetting() {
    const RegistryKey key = RegistryKey::Open(HKEY_LOCAL_MACHINE, LANGUAGE_KEY);
    std::string text;
    if (!key.ReadString("language", LANGUAGE_VALUE_BYTES - 1, text)) return std::nullopt;
    return LanguageFromRegistryText(text);
}

void SaveOptions(const std::string& folder) {
    WriteOptionsFile(OptionsPath(folder));
    RegistryKey key = RegistryKey::OpenOrCreate(HKEY_LOCAL_MACHINE, LANGUAGE_KEY);
    // An index outside 0 to 4 is stored as "tw", so the next load gives language 0.
    key.SetString("language", RegistryTextOfLanguage(g_options.language));
}

void RegisterUrlProtocol(const std::string& folder) {
    {
        RegistryKey scheme = RegistryKey::OpenOrCreate(HKEY_CLASSES_ROOT, "Avatar");
        scheme.SetString("", "URL: Avatar Protocol");
        // Windows takes a key for a URL scheme because this value is present; its content does not
        // matter.
        scheme.SetEmptyString("URL Protocol");
    }
    RegistryKey command = RegistryKey::OpenOrCreate(HKEY_CLASSES_ROOT, "Avatar\\shell\\open\\command");
    // The shell puts the clicked link in place of %1 when it runs this command.
    command.SetString("", UrlProtocolCommand(folder));
}
