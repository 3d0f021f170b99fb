// The rules of taking a loaded avatar.
#include "editor/publish/LoadedAvatar.h"

// Turns bytes and keys from a service reply into values the editor can hold, each function working
// alone and without shared state. Input that does not fit becomes a fallback value or, for chat
// entries, is left out; nothing is reported as an error.
int32_t LoadedDirection(uint8_t direction) {
    return direction < DIRECTION_COUNT ? direction : 0;
}

int32_t LoadedBodyColour(uint8_t colour, const PaletteMap& bodyPalette) {
    return bodyPalette.count(colour) ? colour : -1;
}

int32_t LoadedItemColour(int32_t category, uint8_t replyColour, int32_t entryColour,
                         const PaletteMap& itemPalette) {
    if (category == CATEGORY_KEEPS_FIXED_COLOUR && entryColour == -1) return -1;
    // Must come before the palette test: 255 missing from the palette would otherwise give the
    // entry's own colour instead of -1.
    if (replyColour == NO_ITEM_COLOUR) return -1;
    if (!itemPalette.count(replyColour)) return entryColour;
    return replyColour;
}

ChatEntryList LoadedChatEntries(const std::vector<ServiceChatEntry>& entries,
                                const std::vector<ActionRecord>& actions) {
    ChatEntryList sequence;
    for (const ServiceChatEntry& entry : entries) {
        for (size_t i = 0; i < actions.size(); ++i) {
            if (actions[i].key != entry.actionKey) continue;
            // Numbers start at 1, so a key matching actions[0] gives 1.
            sequence.push_back(ChatEntry{static_cast<int32_t>(i + 1), entry.text});
            break;
        }
    }
    return sequence;
}
