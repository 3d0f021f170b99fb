// Conversion between UTF-16 and UTF-8. Text exchanged with Skype, outfit file names and
// account files are UTF-8; text shown to the user is UTF-16. The strict pair throws on
// malformed input; the lenient pair is for text from outside that must not stop a window
// procedure, timer or thread on its way (logging, diagnostics, texts shown as they come).
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

enum ConversionResult {
    CONVERSION_OK = 0,
    CONVERSION_SOURCE_EXHAUSTED = 1,  // the source ends inside a sequence
    CONVERSION_TARGET_EXHAUSTED = 2,  // the target is full
    CONVERSION_SOURCE_ILLEGAL = 3,    // the source is ill-formed
};

enum ConversionFlags {
    CONVERSION_STRICT = 0,
    CONVERSION_LENIENT = 1,  // ill-formed units become U+FFFD instead of stopping
};

// Both advance *sourceStart and *targetStart as far as they converted.
ConversionResult ConvertUtf16ToUtf8(const char16_t** sourceStart, const char16_t* sourceEnd,
                                    uint8_t** targetStart, uint8_t* targetEnd, ConversionFlags flags);
ConversionResult ConvertUtf8ToUtf16(const uint8_t** sourceStart, const uint8_t* sourceEnd,
                                    char16_t** targetStart, char16_t* targetEnd, ConversionFlags flags);
// Whether the length bytes at source form one well-formed UTF-8 sequence.
bool IsLegalUtf8(const uint8_t* source, size_t length);

// The message every malformed conversion throws with.
extern const char* const UTF_CONVERSION_ERROR;

// Throw std::runtime_error(UTF_CONVERSION_ERROR) on malformed input; otherwise return
// exactly the converted text.
std::u16string Utf8ToWide(std::string_view utf8);
std::string WideToUtf8(std::u16string_view wide);

// Never throw: every unpaired surrogate, and every byte that does not belong to a
// well-formed sequence (also one cut off at the end), becomes U+FFFD. Well-formed text
// converts exactly as with the strict pair.
std::u16string Utf8ToWideLenient(std::string_view utf8);
std::string WideToUtf8Lenient(std::u16string_view wide);
