// Test helper: bytes written as hexadecimal text ("06 00 03 01"), blanks and line breaks ignored.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

inline std::vector<uint8_t> HexBytes(const std::string& text) {
    std::vector<uint8_t> bytes;
    // -1 means no digit is waiting. Separators leave a waiting digit alone, so "0 A" still gives
    // 0x0A.
    int high = -1;
    for (char c : text) {
        int digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else if (c == ' ' || c == '\n' || c == '|') continue;
        else throw std::invalid_argument("not a hex digit in test vector");
        if (high < 0) {
            high = digit;
        } else {
            // The first digit is the high one: "1A" gives 1 * 16 + 10 = 26.
            bytes.push_back(static_cast<uint8_t>(high * 16 + digit));
            high = -1;
        }
    }
    // A digit without its partner would otherwise be dropped silently and shorten the vector.
    if (high >= 0) throw std::invalid_argument("odd number of hex digits in test vector");
    return bytes;
}

inline std::vector<uint8_t> PacketBytes(const uint8_t* packet, size_t length) {
    // A null packet becomes an empty vector, whatever length comes with it.
    return packet ? std::vector<uint8_t>(packet, packet + length) : std::vector<uint8_t>();
}
