// Counted texts and chat-entry lists of the service messages, read over a bounds-checked reader:
// a count that runs past the packet fails the read instead of being trusted.
#pragma once

#include <string>
#include <vector>

#include "editor/ServiceRecords.h"
#include "framework/ByteReader.h"

// uint32 byte count L, then L bytes of 8-bit text cut at the first zero byte.
bool ReadCountedAnsi(ByteReader& reader, std::string& text);
// uint32 byte count L, then L bytes of UTF-16 text cut at the first zero unit.
bool ReadCountedWide(ByteReader& reader, std::u16string& text);
// uint32 n, then n entries of {uint32 action key, counted UTF-16 text}.
bool ReadChatEntries(ByteReader& reader, std::vector<ServiceChatEntry>& entries);
