// Plain records the service messages carry: outfit item entries and chat entries on the wire,
// and the editor's own chat-sequence entry that the panel composes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr uint8_t NO_ITEM_COLOUR = 255;  // the colour byte of an empty item entry
constexpr size_t SERVICE_ITEM_ENTRIES = 5;

// One of the five item entries of a publish request or a load reply.
struct ServiceItemEntry {
    uint32_t itemId = 0;
    uint8_t colour = NO_ITEM_COLOUR;
};

// One chat entry as it travels: the action's key, the text's byte count L on the wire
// (2 x characters + 2, its terminating zero unit included) and the text.
struct ServiceChatEntry {
    uint32_t actionKey = 0;
    uint32_t byteCount = 2;
    std::u16string text;
};

// One entry of the editor's chat sequence: the one-based index of the action in the
// catalogue's action table, and the text said with it.
struct ChatEntry {
    int32_t action = 0;
    std::u16string text;
};

using ChatEntryList = std::vector<ChatEntry>;
