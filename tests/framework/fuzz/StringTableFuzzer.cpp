// Any bytes as a string table: no crash; a table that loads keeps only texts within the
// limit and without a zero unit; a refused one keeps the table it had.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "framework/strings/StringTable.h"

namespace {

// One record: five one-unit texts "k", id 1, category 0.
const uint8_t KEPT[] = {1,   0, 'k', 0, 1,   0, 'k', 0, 1, 0, 'k', 0, 1, 0,
                        'k', 0, 1,   0, 'k', 0, 1,   0, 0, 0, 0,   0, 0, 0};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StringTable table(STRING_LANGUAGE_ENGLISH);
    if (!table.LoadBytes(KEPT, sizeof KEPT)) abort();
    if (!table.LoadBytes(data, size)) {
        if (table.GetString(1) != u"k" || table.Error().empty()) abort();
        return 0;
    }
    for (const auto& category : table.categories)
        for (const auto& entry : category)
            for (const auto& text : entry.second.texts)
                if (text.size() > STRING_MAX_UNITS || text.find(u'\0') != std::u16string::npos) abort();
    for (int32_t group = -1; group < 8; ++group) table.GetGroupString(group, 1);
    return 0;
}
