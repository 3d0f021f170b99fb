// Fuzzes the outfit record and the account file: both decoders, and the account file's
// encoder on what was decoded (which must decode to the same again).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "avatar/outfit/OutfitFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    OutfitRecord record;
    if (DecodeOutfitRecord(data, size, record) && EncodeOutfitRecord(record).size() != OUTFIT_RECORD_SIZE) abort();
    std::string name;
    AckMap acks;
    if (ParseAckFile(data, size, name, acks)) {
        const std::vector<uint8_t> again = EncodeAckFile(name, acks);
        std::string name2;
        AckMap acks2;
        if (!ParseAckFile(again.data(), again.size(), name2, acks2) || name2 != name || acks2 != acks) abort();
    }
    return 0;
}
