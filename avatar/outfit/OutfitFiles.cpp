// Outfit and account files, little-endian with no padding.
#include "avatar/outfit/OutfitFiles.h"

#include <cstring>

#include "framework/io/ByteReader.h"
#include "framework/io/ByteWriter.h"
#include "framework/io/FileAccess.h"

namespace {

// Converts outfit records and account files to and from bytes, and reads or replaces them on disk.
// The encoders build all the bytes before the file is replaced; the decoders fill local values and
// hand them over only at the end, so refused bytes give no half-filled result. Encoder and decoder
// of each format must keep the same field order and limits.
void PutItem(std::vector<uint8_t>& out, int32_t item, uint8_t colour) {
    PutI32(out, item);
    PutU8(out, colour);
}

// A length-prefixed, NUL-terminated text of at most ACK_TEXT_MAX bytes. The text is taken up
// to its first NUL, which must come within those bytes: a text that fills all ACK_TEXT_MAX
// bytes could not be written back.
bool ReadText(ByteReader& in, std::string& text) {
    uint32_t length = 0;
    if (!in.U32(length) || length > ACK_TEXT_MAX) return false;
    // The extra zero byte ends the text even when all 200 bytes read are non-zero; the text then
    // has 200 characters and the size test below refuses it. A length of 0 gives an empty text.
    char buffer[ACK_TEXT_MAX + 1] = {};
    if (!in.Bytes(buffer, length)) return false;
    text.assign(buffer);
    return text.size() < ACK_TEXT_MAX;
}

void PutText(std::vector<uint8_t>& out, const std::string& text) {
    // The length counts the NUL, so 199 characters are stored with length 200, the most ReadText
    // accepts.
    PutU32(out, static_cast<uint32_t>(text.size() + 1));
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
}

}  // namespace

std::vector<uint8_t> EncodeOutfitRecord(const OutfitRecord& r) {
    std::vector<uint8_t> out;
    out.reserve(OUTFIT_RECORD_SIZE);
    // The fields add up to 12 + 1 + 5 x 5 + 2 + 4 = 44 bytes.
    PutI32(out, r.timeStamp);
    PutI32(out, r.backdropA);
    PutI32(out, r.backdropB);
    PutU8(out, static_cast<uint8_t>(r.colourIndex));
    PutItem(out, r.item0, r.colour0);
    PutItem(out, r.item1, r.colour1);
    PutItem(out, r.item2, r.colour2);
    PutItem(out, r.item3, r.colour3);
    PutItem(out, r.item4, r.colour4);
    out.insert(out.end(), r.reserved, r.reserved + 2);
    PutI32(out, r.accessory);
    return out;
}

bool DecodeOutfitRecord(const uint8_t* data, size_t size, OutfitRecord& record) {
    if (size < OUTFIT_RECORD_SIZE) return false;
    ByteReader in(data, OUTFIT_RECORD_SIZE);
    OutfitRecord r;
    // The size check above covers every field, so this chain runs to its end.
    in.I32(r.timeStamp) && in.I32(r.backdropA) && in.I32(r.backdropB) && in.I8(r.colourIndex) && in.I32(r.item0) &&
        in.U8(r.colour0) && in.I32(r.item1) && in.U8(r.colour1) && in.I32(r.item2) && in.U8(r.colour2) &&
        in.I32(r.item3) && in.U8(r.colour3) && in.I32(r.item4) && in.U8(r.colour4) && in.Bytes(r.reserved, 2) &&
        in.I32(r.accessory);
    record = r;
    return true;
}

bool WriteOutfitRecord(const std::u16string& path, const OutfitRecord& record) {
    return ReplaceFileContents(path, EncodeOutfitRecord(record));
}

bool ReadOutfitRecord(const std::u16string& path, OutfitRecord& record) {
    std::vector<uint8_t> bytes;
    if (!ReadFileBytesW(path, bytes, OUTFIT_RECORD_SIZE)) return false;
    if (!DecodeOutfitRecord(bytes.data(), bytes.size(), record)) {
        record = OutfitRecord{};
        return false;
    }
    return true;
}

std::vector<uint8_t> EncodeAckFile(const std::string& accountName, const AckMap& acks) {
    std::vector<uint8_t> out;
    PutText(out, accountName);
    // The count is written before the entries, so the keys to keep are picked first; the size of
    // acks would also count the keys left out.
    std::vector<const AckMap::value_type*> kept;
    for (const auto& ack : acks)
        if (ack.first.size() < ACK_TEXT_MAX) kept.push_back(&ack);
    PutU32(out, static_cast<uint32_t>(kept.size()));
    for (const auto* ack : kept) {  // std::map orders keys by unsigned bytes
        PutText(out, ack->first);
        PutI32(out, ack->second);
    }
    return out;
}

bool ParseAckFile(const uint8_t* data, size_t size, std::string& accountName, AckMap& acks) {
    ByteReader in(data, size);
    std::string name;
    uint32_t count = 0;
    // An entry takes at least 8 bytes, a length of 0 and a 4-byte value; with 80 bytes left, a
    // count of 11 is refused before any entry is read.
    if (!ReadText(in, name) || !in.U32(count) || !in.Fits(count, 8)) return false;
    AckMap read;
    for (uint32_t i = 0; i < count; ++i) {
        std::string key;
        int32_t value = 0;
        if (!ReadText(in, key) || !in.I32(value)) return false;
        read.emplace(key, value);  // a key already present keeps its first value
    }
    accountName = std::move(name);
    acks = std::move(read);
    return true;
}

bool WriteAckFile(const std::u16string& path, const std::string& accountName, const AckMap& acks) {
    // Tested before the file is replaced: a 200-byte name would be stored with length 201, which
    // ReadText refuses.
    if (accountName.size() >= ACK_TEXT_MAX) return false;
    return ReplaceFileContents(path, EncodeAckFile(accountName, acks));
}

bool ReadAckFile(const std::u16string& path, std::string& accountName, AckMap& acks) {
    acks.clear();
    std::vector<uint8_t> bytes;
    if (!ReadFileBytesW(path, bytes)) return false;
    return ParseAckFile(bytes.data(), bytes.size(), accountName, acks);
}
