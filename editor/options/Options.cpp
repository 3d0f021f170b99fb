// The Options record, the opt.dat codec and the language texts.
#include "editor/options/Options.h"

#include <algorithm>

// Holds the process-wide options record, converts its login fields to and from the opt.dat bytes,
// and maps the language index to its texts. Decoding stores through the same setters as other
// callers, and these clear the whole field first, so a stored name keeps its NUL and a digest is
// either 32 digits or empty. The language is not part of the file bytes.
Options g_options;

namespace {

constexpr size_t NAME_OFFSET = 1;
// 1 + 2 * 25 = 51, so the digest takes bytes 51 to 83 of the file.
constexpr size_t DIGEST_OFFSET = NAME_OFFSET + 2 * OPTIONS_USER_NAME_UNITS;
constexpr size_t DIGEST_DIGITS = OPTIONS_DIGEST_BYTES - 1;

// Both tables share one index: 3 is "jp" here and "ja" for the news. A new language needs an entry
// at the same place in each, and a higher LANGUAGES.
const char* const REGISTRY_TEXTS[] = {"tw", "cn", "en", "jp", "french"};
const char* const NEWS_CODES[] = {"zh-tw", "zh-cn", "en", "ja", "fr"};
constexpr int32_t LANGUAGES = 5;

bool IsLowerHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

}  // namespace

std::u16string Options::UserName() const {
    // The search stops at the array's width, so an array without a NUL gives all 25 units instead
    // of reading beyond it.
    const char16_t* end = std::find(userName, userName + OPTIONS_USER_NAME_UNITS, u'\0');
    return std::u16string(userName, end);
}

std::string Options::PasswordDigest() const {
    const char* end = std::find(passwordDigest, passwordDigest + OPTIONS_DIGEST_BYTES, '\0');
    return std::string(passwordDigest, end);
}

void Options::SetUserName(std::u16string_view name) {
    // The file stores the array whole, so without this the tail of a longer, earlier name would be
    // written too.
    std::fill(std::begin(userName), std::end(userName), u'\0');
    // Without a NUL, find returns the largest size_t and the other limits decide: a 30-character
    // name is cut to 24, which leaves the last unit zero.
    const size_t count = std::min(name.find(u'\0'), std::min(name.size(), OPTIONS_USER_NAME_UNITS - 1));
    std::copy_n(name.begin(), count, userName);
}

void Options::SetPasswordDigest(std::string_view digest) {
    std::fill(std::begin(passwordDigest), std::end(passwordDigest), '\0');
    if (IsPasswordDigest(digest)) std::copy(digest.begin(), digest.end(), passwordDigest);
}

bool IsPasswordDigest(std::string_view text) {
    return text.size() == DIGEST_DIGITS && std::all_of(text.begin(), text.end(), IsLowerHexDigit);
}

std::array<uint8_t, OPTIONS_FILE_SIZE> EncodeOptionsFile(const Options& options) {
    std::array<uint8_t, OPTIONS_FILE_SIZE> bytes{};
    bytes[0] = options.remember;
    for (size_t i = 0; i < OPTIONS_USER_NAME_UNITS; ++i) {
        // Splitting by value puts the low byte first whatever the machine's byte order.
        bytes[NAME_OFFSET + 2 * i] = static_cast<uint8_t>(options.userName[i] & 0xFF);
        bytes[NAME_OFFSET + 2 * i + 1] = static_cast<uint8_t>(options.userName[i] >> 8);
    }
    std::copy_n(options.passwordDigest, OPTIONS_DIGEST_BYTES, reinterpret_cast<char*>(&bytes[DIGEST_OFFSET]));
    return bytes;
}

void DecodeOptionsFile(const uint8_t* data, size_t size, Options& options) {
    if (!data) return;
    // Each field is read only if the file reaches its end, at 1, 51 and 84 bytes: a 60-byte file
    // sets the remember flag and the name but leaves the digest alone.
    if (size >= NAME_OFFSET) options.remember = data[0] == 1 ? 1 : 0;
    if (size >= DIGEST_OFFSET) {
        std::u16string name;
        for (size_t i = 0; i < OPTIONS_USER_NAME_UNITS; ++i) {
            const char16_t unit = static_cast<char16_t>(data[NAME_OFFSET + 2 * i] | data[NAME_OFFSET + 2 * i + 1] << 8);
            if (unit == u'\0') break;
            name.push_back(unit);
        }
        options.SetUserName(name);
    }
    if (size >= OPTIONS_FILE_SIZE) {
        const char* digest = reinterpret_cast<const char*>(data + DIGEST_OFFSET);
        const bool terminated = digest[DIGEST_DIGITS] == '\0';
        // The empty view fails the length test in SetPasswordDigest, so an unterminated digest
        // clears the stored one.
        options.SetPasswordDigest(terminated ? std::string_view(digest, DIGEST_DIGITS) : std::string_view());
    }
}

std::optional<int32_t> LanguageFromRegistryText(std::string_view text) {
    for (int32_t i = 0; i < LANGUAGES; ++i)
        if (text == REGISTRY_TEXTS[i]) return i;
    return std::nullopt;
}

const char* RegistryTextOfLanguage(int32_t language) {
    return language >= 0 && language < LANGUAGES ? REGISTRY_TEXTS[language] : REGISTRY_TEXTS[0];
}

const char* NewsLanguageCode(int32_t language) {
    return language >= 0 && language < LANGUAGES ? NEWS_CODES[language] : NEWS_CODES[0];
}
