// Counted texts, chat-entry lists and the outfit block of the service messages. Reads go over a
// bounds-checked reader: a count that runs past the packet fails the read instead of being trusted.
#pragma once

#include <string>
#include <vector>

#include "editor/net/ServiceRecords.h"
#include "framework/io/ByteReader.h"
#include "framework/io/ByteWriter.h"

// uint32 byte count L, then L bytes of 8-bit text cut at the first zero byte.
bool ReadCountedAnsi(ByteReader& reader, std::string& text);
// uint32 byte count L, then L bytes of UTF-16 text cut at the first zero unit.
bool ReadCountedWide(ByteReader& reader, std::u16string& text);
// uint32 n, then n entries of {uint32 action key, counted UTF-16 text}.
bool ReadChatEntries(ByteReader& reader, std::vector<ServiceChatEntry>& entries);

// The outfit block that the publish request and the load reply share: direction, two backdrops,
// colour index, the item entries, the accessory and the chat entries. Message is either class.
template <class Message>
void WriteOutfitBlock(ByteWriter& writer, const Message& m) {
    writer.U8(m.direction);
    writer.U32(m.backdrop1);
    writer.U32(m.backdrop2);
    writer.U8(m.colourIndex);
    for (const ServiceItemEntry& item : m.items) {
        writer.U32(item.itemId);
        writer.U8(item.colour);
    }
    writer.U32(m.accessory);
    writer.U32(static_cast<uint32_t>(m.chatEntries.size()));
    for (const ServiceChatEntry& entry : m.chatEntries) {
        writer.U32(entry.actionKey);
        writer.CountedWide(entry.text);
    }
}

// False when the block runs past the packet's end.
template <class Message>
bool ReadOutfitBlock(ByteReader& reader, Message& m) {
    reader.U8(m.direction);
    reader.U32(m.backdrop1);
    reader.U32(m.backdrop2);
    reader.U8(m.colourIndex);
    for (ServiceItemEntry& item : m.items) {
        reader.U32(item.itemId);
        reader.U8(item.colour);
    }
    reader.U32(m.accessory);
    return reader.Ok() && ReadChatEntries(reader, m.chatEntries);
}
