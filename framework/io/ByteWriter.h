// Little-endian writing into a growing byte vector: free functions for single values, and a
// writer class for packets and records built field by field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

inline void PutU8(std::vector<uint8_t>& out, uint8_t v) { out.push_back(v); }
inline void PutU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
inline void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(v >> shift));
}
inline void PutI32(std::vector<uint8_t>& out, int32_t v) { PutU32(out, static_cast<uint32_t>(v)); }
inline void PutI64(std::vector<uint8_t>& out, int64_t v) {
    const uint64_t u = static_cast<uint64_t>(v);
    PutU32(out, static_cast<uint32_t>(u));
    PutU32(out, static_cast<uint32_t>(u >> 32));
}

class ByteWriter {
public:
    explicit ByteWriter(std::vector<uint8_t>& out) : out_(out) {}

    void U8(uint8_t value) { PutU8(out_, value); }
    void U16(uint16_t value) { PutU16(out_, value); }
    void U32(uint32_t value) { PutU32(out_, value); }
    void Zeros(size_t count) { out_.insert(out_.end(), count, 0); }
    // The text's bytes, then zeros up to count; the caller has checked that it fits.
    void FixedAnsi(const std::string& text, size_t count) {
        out_.insert(out_.end(), text.begin(), text.end());
        Zeros(count - text.size());
    }
    void FixedWide(const std::u16string& text, size_t count) {
        for (char16_t unit : text) U16(static_cast<uint16_t>(unit));
        Zeros(count - 2 * text.size());
    }
    // Byte count L, then the UTF-16 text with its terminating zero unit (L = 2 x length + 2).
    void CountedWide(const std::u16string& text) {
        U32(static_cast<uint32_t>(2 * text.size() + 2));
        FixedWide(text, 2 * text.size() + 2);
    }
    void CountedAnsi(const std::string& text) {
        U32(static_cast<uint32_t>(text.size()));
        FixedAnsi(text, text.size());
    }

private:
    std::vector<uint8_t>& out_;
};
