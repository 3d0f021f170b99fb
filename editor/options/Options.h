// The editor's remembered login and interface language: the process-wide Options record, the
// 84-byte opt.dat codec and the texts of the language value. Platform-free.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

constexpr size_t OPTIONS_USER_NAME_UNITS = 25;  // 24 characters and a NUL
constexpr size_t OPTIONS_DIGEST_BYTES = 33;     // 32 hexadecimal digits and a NUL
constexpr size_t OPTIONS_FILE_SIZE = 1 + 2 * OPTIONS_USER_NAME_UNITS + OPTIONS_DIGEST_BYTES;  // 84

struct Options {
    uint8_t remember = 0;
    char16_t userName[OPTIONS_USER_NAME_UNITS] = {};
    char passwordDigest[OPTIONS_DIGEST_BYTES] = {};
    int32_t language = 0;

    std::u16string UserName() const;
    std::string PasswordDigest() const;
    // Keep to the widths: a name of at most 24 characters, a digest of 32 lower-case
    // hexadecimal digits (anything else stores an empty digest).
    void SetUserName(std::u16string_view name);
    void SetPasswordDigest(std::string_view digest);
};

// The editor's one record, zero until LoadOptions fills it.
extern Options g_options;

// The file's bytes: remember, the 25 name units (UTF-16LE), the 33 digest bytes.
std::array<uint8_t, OPTIONS_FILE_SIZE> EncodeOptionsFile(const Options& options);
// Reads the login fields from a file of `size` bytes into `options` (the language stays).
// Only whole fields are read; a field the file is too short for stays as it was. The name
// ends at its first NUL and after 24 characters; the remember byte counts when it is 1; the
// digest is taken only as 32 lower-case hexadecimal digits followed by a NUL, else it is
// empty.
void DecodeOptionsFile(const uint8_t* data, size_t size, Options& options);
bool IsPasswordDigest(std::string_view text);

// The registry value `language`: "tw", "cn", "en", "jp", "french" for 0..4. Reading takes an
// exact match only; writing gives "tw" for an index outside 0..4.
std::optional<int32_t> LanguageFromRegistryText(std::string_view text);
const char* RegistryTextOfLanguage(int32_t language);
// The language code of the news address: "zh-tw", "zh-cn", "en", "ja", "fr" ("zh-tw" for
// an index outside 0..4, as the registry text).
const char* NewsLanguageCode(int32_t language);
