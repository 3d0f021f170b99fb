// The UTF-8 / UTF-16 converters, strict and lenient. Every read is bounded by the given end
// pointers.
#include "framework/strings/Utf8Conversion.h"

#include <vector>

// Converts between UTF-8 and UTF-16 and checks every sequence on the way. The two Convert
// functions work on caller-supplied ranges and move the caller's pointers past what they read and
// wrote. In strict mode they stop at bad input, otherwise they put U+FFFD in its place. Utf8ToWide
// and WideToUtf8 wrap them with buffers sized for the worst case, use strict mode and throw this
// text as a runtime_error on any failure.
const char* const UTF_CONVERSION_ERROR = "La falla!";

namespace {

constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;
constexpr char32_t MAX_BMP = 0xFFFF;
constexpr char32_t MAX_UNICODE = 0x10FFFF;
constexpr char32_t HIGH_SURROGATE_START = 0xD800;
constexpr char32_t HIGH_SURROGATE_END = 0xDBFF;
constexpr char32_t LOW_SURROGATE_START = 0xDC00;
constexpr char32_t LOW_SURROGATE_END = 0xDFFF;

// Trailing bytes that follow a lead byte; 4 and 5 for the obsolete F8..FF forms.
int TrailingBytes(uint8_t lead) {
    // A stray trailing byte (80..BF) also counts as a sequence of one here; IsLegalUtf8 refuses it
    // afterwards.
    if (lead < 0xC0) return 0;
    if (lead < 0xE0) return 1;
    if (lead < 0xF0) return 2;
    if (lead < 0xF8) return 3;
    if (lead < 0xFC) return 4;
    return 5;
}

int Utf8Length(char32_t ch) {
    if (ch < 0x80) return 1;
    if (ch < 0x800) return 2;
    if (ch < 0x10000) return 3;
    return 4;
}

// Fills the bytes from last to first, six bits at a time, and puts the length mark on what is
// left. U+20AC with length 3 gives AC, then 82, then E2.
void WriteUtf8(char32_t ch, int length, uint8_t* out) {
    static const uint8_t FIRST_BYTE_MARK[5] = {0x00, 0x00, 0xC0, 0xE0, 0xF0};
    for (int i = length - 1; i > 0; --i) {
        out[i] = static_cast<uint8_t>((ch & 0x3F) | 0x80);
        ch >>= 6;
    }
    out[0] = static_cast<uint8_t>(ch | FIRST_BYTE_MARK[length]);
}

}  // namespace

bool IsLegalUtf8(const uint8_t* source, size_t length) {
    // This also refuses the five- and six-byte forms that TrailingBytes still measures.
    if (length < 1 || length > 4) return false;
    const uint8_t lead = source[0];
    // Trailing bytes, last to second, must be 80..BF.
    for (size_t i = length - 1; i >= 2; --i) {
        if (source[i] < 0x80 || source[i] > 0xBF) return false;
    }
    if (length >= 2) {
        const uint8_t second = source[1];
        // Every second byte is a trailing byte; the four leads below narrow its range further.
        if (second < 0x80 || second > 0xBF) return false;
        switch (lead) {
            // After E0 a second byte below A0, and after F0 one below 90, would encode a character
            // in more bytes than it needs. After ED, anything above 9F would be a surrogate; after
            // F4, anything above 8F would pass U+10FFFF.
            case 0xE0: if (second < 0xA0) return false; break;
            case 0xED: if (second > 0x9F) return false; break;
            case 0xF0: if (second < 0x90) return false; break;
            case 0xF4: if (second > 0x8F) return false; break;
            default: break;
        }
    }
    // 80..BF are trailing bytes and cannot lead; C0 and C1 could only start overlong forms of
    // ASCII characters.
    if (lead >= 0x80 && lead < 0xC2) return false;
    if (lead > 0xF4) return false;
    return true;
}

// Both pointers are written back whatever the result, so a caller can see how far the conversion
// came and go on from there.
ConversionResult ConvertUtf16ToUtf8(const char16_t** sourceStart, const char16_t* sourceEnd,
                                    uint8_t** targetStart, uint8_t* targetEnd, ConversionFlags flags) {
    ConversionResult result = CONVERSION_OK;
    const char16_t* source = *sourceStart;
    uint8_t* target = *targetStart;
    while (source < sourceEnd) {
        // Remembered so that a character that cannot be finished is given back whole, even when
        // both units of a pair have been read.
        const char16_t* const oldSource = source;
        char32_t ch = *source++;
        if (ch >= HIGH_SURROGATE_START && ch <= HIGH_SURROGATE_END) {
            // A high surrogate as the last unit is reported as exhausted in both modes, since its
            // partner may come with the next piece of input.
            if (source >= sourceEnd) {
                source = oldSource;
                result = CONVERSION_SOURCE_EXHAUSTED;
                break;
            }
            const char32_t low = *source;
            if (low >= LOW_SURROGATE_START && low <= LOW_SURROGATE_END) {
                // Each half carries ten bits: D83D DE00 gives 3D x 400 + 200 + 10000 = 1F600, all
                // in hex.
                ch = ((ch - HIGH_SURROGATE_START) << 10) + (low - LOW_SURROGATE_START) + 0x10000;
                ++source;
            } else if (flags == CONVERSION_STRICT) {
                source = oldSource;
                result = CONVERSION_SOURCE_ILLEGAL;
                break;
            } else {
                // Only the lone high surrogate is consumed; the unit after it is read in the next
                // round as a character of its own.
                ch = REPLACEMENT_CHARACTER;
            }
        } else if (ch >= LOW_SURROGATE_START && ch <= LOW_SURROGATE_END) {
            if (flags == CONVERSION_STRICT) {
                source = oldSource;
                result = CONVERSION_SOURCE_ILLEGAL;
                break;
            }
            ch = REPLACEMENT_CHARACTER;
        }
        const int length = Utf8Length(ch);
        // Room for the whole sequence is checked before the first byte is written, so the output
        // never ends inside a character.
        if (targetEnd - target < length) {
            source = oldSource;
            result = CONVERSION_TARGET_EXHAUSTED;
            break;
        }
        WriteUtf8(ch, length, target);
        target += length;
    }
    *sourceStart = source;
    *targetStart = target;
    return result;
}

ConversionResult ConvertUtf8ToUtf16(const uint8_t** sourceStart, const uint8_t* sourceEnd,
                                    char16_t** targetStart, char16_t* targetEnd, ConversionFlags flags) {
    ConversionResult result = CONVERSION_OK;
    const uint8_t* source = *sourceStart;
    char16_t* target = *targetStart;
    while (source < sourceEnd) {
        const int extra = TrailingBytes(*source);
        // The sequence needs extra + 1 bytes. E2 82 at the end has extra 2 and two bytes left, so
        // it counts as exhausted, in lenient mode too.
        if (extra >= sourceEnd - source) {
            result = CONVERSION_SOURCE_EXHAUSTED;
            break;
        }
        const size_t length = static_cast<size_t>(extra) + 1;
        if (!IsLegalUtf8(source, length)) {
            if (flags == CONVERSION_STRICT) {
                result = CONVERSION_SOURCE_ILLEGAL;
                break;
            }
            // Lenient: one replacement per bad lead byte, then resynchronise on the next byte.
            if (target >= targetEnd) {
                result = CONVERSION_TARGET_EXHAUSTED;
                break;
            }
            *target++ = static_cast<char16_t>(REPLACEMENT_CHARACTER);
            ++source;
            continue;
        }
        // Masks the length mark off the lead byte: 7F for one byte, then 1F, 0F and 07 for two to
        // four. E2 leaves 2, and the trailing bytes 82 AC bring it to 82 and then to 20AC.
        char32_t ch = static_cast<char32_t>(*source & (0xFF >> (length == 1 ? 1 : length + 1)));
        for (size_t i = 1; i < length; ++i) ch = (ch << 6) | (source[i] & 0x3F);
        // IsLegalUtf8 has already refused surrogates and code points above U+10FFFF.
        if (ch <= MAX_BMP) {
            if (target >= targetEnd) {
                result = CONVERSION_TARGET_EXHAUSTED;
                break;
            }
            *target++ = static_cast<char16_t>(ch);
        } else if (ch <= MAX_UNICODE) {
            // A surrogate pair needs two free units; with only one left nothing is written, so no
            // half pair is left behind.
            if (targetEnd - target < 2) {
                result = CONVERSION_TARGET_EXHAUSTED;
                break;
            }
            // The reverse of the joining above: 1F600 becomes F600, whose upper ten bits give D83D
            // and lower ten DE00.
            ch -= 0x10000;
            *target++ = static_cast<char16_t>((ch >> 10) + HIGH_SURROGATE_START);
            *target++ = static_cast<char16_t>((ch & 0x3FF) + LOW_SURROGATE_START);
        } else {
            result = CONVERSION_SOURCE_ILLEGAL;
            break;
        }
        // Moved on only after the character is written, so each break above leaves source at the
        // first byte of the one that failed.
        source += length;
    }
    *sourceStart = source;
    *targetStart = target;
    return result;
}

std::u16string Utf8ToWide(std::string_view utf8) {
    // One unit per byte is enough: sequences of one to three bytes give one unit and those of four
    // give two. The extra unit keeps the buffer from being empty for an empty text.
    std::vector<char16_t> buffer(utf8.size() + 1);
    const uint8_t* source = reinterpret_cast<const uint8_t*>(utf8.data());
    char16_t* target = buffer.data();
    const ConversionResult result = ConvertUtf8ToUtf16(&source, source + utf8.size(), &target,
                                                       buffer.data() + buffer.size(), CONVERSION_STRICT);
    // A text cut off inside its last character throws as well, not only one with illegal bytes.
    if (result != CONVERSION_OK) throw std::runtime_error(UTF_CONVERSION_ERROR);
    return std::u16string(buffer.data(), static_cast<size_t>(target - buffer.data()));
}

std::string WideToUtf8(std::u16string_view wide) {
    // Three bytes per unit is the worst case; a surrogate pair takes four bytes for its two units.
    std::vector<uint8_t> buffer(3 * wide.size() + 1);
    const char16_t* source = wide.data();
    uint8_t* target = buffer.data();
    const ConversionResult result = ConvertUtf16ToUtf8(&source, source + wide.size(), &target,
                                                       buffer.data() + buffer.size(), CONVERSION_STRICT);
    // With the buffer large enough, what fails here is an unpaired surrogate.
    if (result != CONVERSION_OK) throw std::runtime_error(UTF_CONVERSION_ERROR);
    return std::string(reinterpret_cast<const char*>(buffer.data()), static_cast<size_t>(target - buffer.data()));
}

std::u16string Utf8ToWideLenient(std::string_view utf8) {
    std::vector<char16_t> buffer(utf8.size() + 1);
    const uint8_t* source = reinterpret_cast<const uint8_t*>(utf8.data());
    const uint8_t* const end = source + utf8.size();
    char16_t* target = buffer.data();
    // Each unit of the target holds at least one byte's worth, so the target never fills;
    // only a sequence cut off at the end stops the lenient routine, and its lead byte is
    // replaced before going on.
    while (ConvertUtf8ToUtf16(&source, end, &target, buffer.data() + buffer.size(), CONVERSION_LENIENT) ==
               CONVERSION_SOURCE_EXHAUSTED &&
           source < end) {
        *target++ = static_cast<char16_t>(REPLACEMENT_CHARACTER);
        ++source;
    }
    return std::u16string(buffer.data(), static_cast<size_t>(target - buffer.data()));
}

std::string WideToUtf8Lenient(std::u16string_view wide) {
    std::vector<uint8_t> buffer(3 * wide.size() + 1);
    const char16_t* source = wide.data();
    const char16_t* const end = source + wide.size();
    uint8_t* target = buffer.data();
    // Only a high surrogate as the last unit stops the lenient routine: it is replaced too.
    while (ConvertUtf16ToUtf8(&source, end, &target, buffer.data() + buffer.size(), CONVERSION_LENIENT) ==
               CONVERSION_SOURCE_EXHAUSTED &&
           source < end) {
        WriteUtf8(REPLACEMENT_CHARACTER, 3, target);
        target += 3;
        ++source;
    }
    return std::string(reinterpret_cast<const char*>(buffer.data()),
                       static_cast<size_t>(target - buffer.data()));
}
