// A bounds-checked little-endian reader over bytes whose length is known. Every read past
// the end fails and leaves the reader failed; nothing is ever read outside the span.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

class ByteReader {
public:
    ByteReader(const uint8_t* data, size_t size) : data_(data), size_(data ? size : 0) {}

    bool Ok() const { return ok_; }
    size_t Position() const { return pos_; }
    size_t Size() const { return size_; }
    size_t Remaining() const { return ok_ ? size_ - pos_ : 0; }

    // Moves to an absolute offset; an offset beyond the end fails the reader.
    bool Seek(uint64_t offset) {
        if (!ok_ || offset > size_) return Fail();
        pos_ = static_cast<size_t>(offset);
        return true;
    }
    bool Skip(uint64_t count) {
        if (!ok_ || count > size_ - pos_) return Fail();
        pos_ += static_cast<size_t>(count);
        return true;
    }
    // Whether count records of recordSize bytes each still fit, without overflow.
    bool Fits(uint64_t count, uint64_t recordSize) const {
        if (!ok_) return false;
        const uint64_t left = size_ - pos_;
        return recordSize == 0 || count <= left / recordSize;
    }
    bool Bytes(void* out, size_t count) {
        if (!ok_ || count > size_ - pos_) return Fail();
        if (count) std::memcpy(out, data_ + pos_, count);
        pos_ += count;
        return true;
    }
    bool U8(uint8_t& v) { return Bytes(&v, 1); }
    bool I8(int8_t& v) {
        uint8_t b = 0;
        if (!U8(b)) return false;
        v = static_cast<int8_t>(b);
        return true;
    }
    bool U16(uint16_t& v) {
        uint8_t b[2];
        if (!Bytes(b, 2)) return false;
        v = static_cast<uint16_t>(b[0] | (b[1] << 8));
        return true;
    }
    bool U32(uint32_t& v) {
        uint8_t b[4];
        if (!Bytes(b, 4)) return false;
        v = static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
            (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
        return true;
    }
    bool I32(int32_t& v) {
        uint32_t u = 0;
        if (!U32(u)) return false;
        v = static_cast<int32_t>(u);
        return true;
    }
    bool I64(int64_t& v) {
        uint32_t lo = 0, hi = 0;
        if (!U32(lo) || !U32(hi)) return false;
        v = static_cast<int64_t>((static_cast<uint64_t>(hi) << 32) | lo);
        return true;
    }

    // An 8-bit text held in exactly count bytes, cut at its first zero byte.
    bool FixedAnsi(size_t count, std::string& text) {
        if (!ok_ || count > size_ - pos_) return Fail();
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
        if (!ok_ || count > size_ - pos_) return Fail();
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
    bool Fail() {
        ok_ = false;
        return false;
    }
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
    bool ok_ = true;
};
