// The MD5 message digest (RFC 1321) and its 32-digit lower-case hexadecimal form, used for the
// password digests the service expects.
#pragma once

#include <cstddef>
#include <cstdint>

class Md5 {
public:
    Md5() { Init(); }
    void Init();
    void Update(const uint8_t* data, size_t size);
    // Pads, appends the bit count and writes the 16-byte digest; Init before reusing.
    void Final(uint8_t digest[16]);

private:
    void Transform(const uint8_t block[64]);

    uint32_t state_[4];
    uint64_t byteCount_;
    uint8_t buffer_[64];
};

class Md5Hex {
public:
    Md5Hex() = default;
    // The digest of the text's bytes without its terminator; a null text hashes as empty.
    bool Hash(const char* text);
    // The 32 hexadecimal digits after a Hash, else null.
    const char* GetHex() const { return valid ? hex : nullptr; }

private:
    bool valid = false;
    const char* text = nullptr;  // borrowed
    uint8_t digest[16] = {};
    char hex[33] = {};
};
