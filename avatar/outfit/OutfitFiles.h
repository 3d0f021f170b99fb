// Outfit records (.cfg files, 44 bytes) and account files (.dat: the account name and the
// contacts' acknowledgements). Files are replaced whole and safely, never appended to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct OutfitRecord {
    int32_t timeStamp = 0;  // version of the outfit (timeGetTime when it was made)
    int32_t backdropA = 0;
    int32_t backdropB = 0;
    int8_t colourIndex = 0;
    int32_t item0 = 0;  // slot 0 or 1
    uint8_t colour0 = 0;
    int32_t item1 = 0;  // slot 6 (a set is held here alone)
    uint8_t colour1 = 0;
    int32_t item2 = 0;  // slot 2
    uint8_t colour2 = 0;
    int32_t item3 = 0;  // slot 3 or 5
    uint8_t colour3 = 0;
    int32_t item4 = 0;  // slot 4
    uint8_t colour4 = 0;
    uint8_t reserved[2] = {};
    int32_t accessory = 0;
};

constexpr size_t OUTFIT_RECORD_SIZE = 44;
// Names and keys of an account file are at most this long, their NUL included.
constexpr uint32_t ACK_TEXT_MAX = 200;

using AckMap = std::map<std::string, int32_t>;

std::vector<uint8_t> EncodeOutfitRecord(const OutfitRecord& record);
// Decodes the first 44 bytes; false (record untouched) when there are fewer.
bool DecodeOutfitRecord(const uint8_t* data, size_t size, OutfitRecord& record);

// True only when all 44 bytes were written; a good file is never left half-replaced.
bool WriteOutfitRecord(const std::u16string& path, const OutfitRecord& record);
// False when the file cannot be opened (record untouched); a file shorter than 44 bytes
// sets the record to all zero and gives false.
bool ReadOutfitRecord(const std::u16string& path, OutfitRecord& record);

// The account file's bytes. Acknowledgements go in ascending byte order of their keys; a key
// too long for a reader's buffer (over 199 bytes) is left out, as no reader could take it.
std::vector<uint8_t> EncodeAckFile(const std::string& accountName, const AckMap& acks);
// Parses an account file. A name or key longer than 199 bytes, a count the file cannot hold,
// or a truncated file refuses the file: false, outputs untouched. Each text is taken up to
// its first NUL; a key present twice keeps its first value.
bool ParseAckFile(const uint8_t* data, size_t size, std::string& accountName, AckMap& acks);
// False when the file cannot be created, or when the account name is over 199 bytes (the
// file could not be read back, so the old one is kept).
bool WriteAckFile(const std::u16string& path, const std::string& accountName, const AckMap& acks);
// Empties acks, then reads the file; false when it cannot be opened or is refused (the
// account name then keeps its value).
bool ReadAckFile(const std::u16string& path, std::string& accountName, AckMap& acks);
