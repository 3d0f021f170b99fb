// Any bytes as an installer's version resource: no crash, no read past the length, and a
// version only from a block whose header, key and signature are where they must be.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "update/plan/VersionResource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An exact-size copy, so that the address sanitizer sees any read past the end.
    const std::vector<uint8_t> copy(data, data + size);
    uint32_t version = 0x5A5A5A5A;
    if (!ReadDataVersion(copy.data(), copy.size(), &version)) {
        if (version != 0x5A5A5A5A) abort();
        return 0;
    }
    static const uint8_t KEY[] = {'V', 0, 'S', 0, '_', 0, 'V', 0, 'E', 0, 'R', 0, 'S', 0, 'I', 0,
                                  'O', 0, 'N', 0, '_', 0, 'I', 0, 'N', 0, 'F', 0, 'O', 0, 0,   0};
    static const uint8_t SIGNATURE[] = {0xBD, 0x04, 0xEF, 0xFE};
    const size_t declared = copy[0] | copy[1] << 8;
    if (size < 92 || declared > size || declared < 92 || copy[2] != 52 || copy[3] != 0) abort();
    if (std::memcmp(&copy[6], KEY, sizeof KEY) != 0 || std::memcmp(&copy[40], SIGNATURE, 4) != 0) abort();
    uint32_t stored = 0;
    for (int i = 3; i >= 0; --i) stored = stored << 8 | copy[56 + i];
    if (stored != version) abort();
    return 0;
}
