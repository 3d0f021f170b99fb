// Fuzzes the palette file parser.
#include <cstddef>
#include <cstdint>

#include "avatar/catalogue/Palettes.h"

// Passes arbitrary bytes to the palette parser and ignores its result; the call just has to
// return.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PaletteMap palette;
    std::string error;
    ParsePaletteFile(data, size, palette, error);
    return 0;
}
