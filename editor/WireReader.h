// Bounds-checked little-endian reader over a byte range of known length. Every read either
// succeeds completely or fails, and a failed read leaves the reader failed for good.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class WireReader {
public:
    WireReader(const uint8_t* data, size_t size) : data_(data), size_(data ? size : 0) {}

    bool Ok() const { return ok_; }
    size_t Position() const { return pos_; }
    size_t Remaining() const { return ok_ ? size_ - pos_ : 0; }

    bool Skip(size_t count) {
        if (!Has(count)) return Fail();
        pos_ += count;
        return true;
    }
    bool U8(uint8_t& value) {
        if (!Has(1)) return Fail();
        value = data_[pos_++];
        return true;
    }
    bool U16(uint16_t& value) {
        if (!Has(2)) return Fail();
        value = static_cast<uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
        pos_ += 2;
        return true;
    }
    bool U32(uint32_t& value) {
        if (!Has(4)) return Fail();
        value = static_cast<uint32_t>(data_[pos_]) | (static_cast<uint32_t>(data_[pos_ + 1]) << 8) |
                (static_cast<uint32_t>(data_[pos_ + 2]) << 16) | (static_cast<uint32_t>(data_[pos_ + 3]) << 24);
        pos_ += 4;
        return true;
    }
    // An 8-bit text held in exactly count bytes, cut at its first zero byte.
    bool FixedAnsi(size_t count, std::string& text) {
        if (!Has(count)) return Fail();
        const char* begin = reinterpret_cast<const char*>(data_ + pos_);
        size_t length = 0;
        while (length < count && begin[length] != '\0') ++length;
        text.assign(begin, length);
        pos_ += count;
        return true;
    }
    // A UTF-16LE text held in exactly count bytes, cut at its first zero unit; an odd last
    // byte belongs to no unit.
    bool FixedWide(size_t count, std::u16string& text) {
        if (!Has(count)) return Fail();
        text.clear();
        for (size_t i = 0; i + 1 < count; i += 2) {
            const char16_t unit = static_cast<char16_t>(data_[pos_ + i] | (data_[pos_ + i + 1] << 8));
            if (unit == 0) break;
            text.push_back(unit);
        }
        pos_ += count;
        return true;
    }

private:
    bool Has(size_t count) const { return ok_ && count <= size_ - pos_; }
    bool Fail() {
        ok_ = false;
        return false;
    }

    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
    bool ok_ = true;
};
