// Little-endian writer that appends to a growing byte vector (the packet being built).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class WireWriter {
public:
    explicit WireWriter(std::vector<uint8_t>& out) : out_(out) {}

    void U8(uint8_t value) { out_.push_back(value); }
    void U16(uint16_t value) {
        out_.push_back(static_cast<uint8_t>(value));
        out_.push_back(static_cast<uint8_t>(value >> 8));
    }
    void U32(uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) out_.push_back(static_cast<uint8_t>(value >> shift));
    }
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
