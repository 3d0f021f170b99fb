// The four datagrams of the players' outfit exchange, as texts and read back: the command is
// the text up to its first colon, the numbers are signed decimals after it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "avatar/outfit/OutfitFiles.h"

// A datagram's command: its text up to the first colon, or the whole text.
std::string_view DatagramCommand(std::string_view text);

// "QUERYCONFIGTIME:": which version of my outfit do you hold?
std::string QueryConfigTimeText();
// "CONFIGTIME:<t>": the time stamp of the asker's outfit the holder keeps (0 for none).
std::string ConfigTimeText(int32_t timeStamp);
// "CONFIG:<15 numbers>": a whole outfit record, its time stamp first, the byte fields signed.
std::string ConfigText(const OutfitRecord& record);
// "CONFIGVECEIVED:<t>": the time stamp of the outfit received.
std::string ConfigReceivedText(int32_t timeStamp);

// Read "CONFIGTIME:%d" and "CONFIGVECEIVED:%d": the prefix exactly, then one number (blanks
// before it, an optional sign); text after it is ignored. False (value untouched) when the
// prefix differs, the number is missing or it does not fit 32 bits.
bool ReadConfigTime(std::string_view text, int32_t& timeStamp);
bool ReadConfigReceived(std::string_view text, int32_t& timeStamp);
// Reads "CONFIG:" and 15 numbers separated by single commas into a whole record: each byte
// field takes the low 8 bits of its number and the reserved bytes are 0. False (record untouched) with fewer
// numbers or one that does not fit 32 bits.
bool ReadConfig(std::string_view text, OutfitRecord& record);
