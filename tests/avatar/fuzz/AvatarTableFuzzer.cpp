// Fuzzes the three table parsers of avatar.dat with the same bytes.
#include <cstddef>
#include <cstdint>

#include "avatar/catalogue/CatalogueReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<BackdropRecord> backdrops;
    std::vector<ActionRecord> actions;
    std::vector<AccessoryRecord> accessories;
    std::vector<ItemRecord> items;
    std::string error;
    ParseActionTable(data, size, size % 2 == 0, backdrops, actions, error);
    ParseAccessoryTable(data, size, accessories, error);
    ParseItemTable(data, size, items, error);
    return 0;
}
