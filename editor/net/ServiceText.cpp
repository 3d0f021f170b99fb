// Readers of the counted texts and chat entries shared by the service messages.
#include "editor/net/ServiceText.h"

namespace {
constexpr size_t CHAT_ENTRY_MIN_BYTES = 8;  // action key and byte count
}

bool ReadCountedAnsi(ByteReader& reader, std::string& text) {
    uint32_t count = 0;
    return reader.U32(count) && reader.FixedAnsi(count, text);
}

bool ReadCountedWide(ByteReader& reader, std::u16string& text) {
    uint32_t count = 0;
    return reader.U32(count) && reader.FixedWide(count, text);
}

bool ReadChatEntries(ByteReader& reader, std::vector<ServiceChatEntry>& entries) {
    entries.clear();
    uint32_t count = 0;
    if (!reader.U32(count)) return false;
    // Each entry takes at least 8 bytes, so a count beyond that is refused before any memory
    // is set aside for it.
    if (count > reader.Remaining() / CHAT_ENTRY_MIN_BYTES) return false;
    entries.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        ServiceChatEntry entry;
        if (!reader.U32(entry.actionKey) || !reader.U32(entry.byteCount) ||
            !reader.FixedWide(entry.byteCount, entry.text)) {
            entries.clear();
            return false;
        }
        entries.push_back(std::move(entry));
    }
    return true;
}
