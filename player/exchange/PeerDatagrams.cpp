// The exchange's datagram texts.
#include "player/exchange/PeerDatagrams.h"

#include "player/outfit/OutfitNumbers.h"

namespace {

// The colon is part of each prefix. It keeps "CONFIG:" from matching the start of "CONFIGTIME:5".
constexpr std::string_view QUERY_CONFIG_TIME = "QUERYCONFIGTIME:";
constexpr std::string_view CONFIG_TIME = "CONFIGTIME:";
constexpr std::string_view CONFIG = "CONFIG:";
// This spelling goes out in the datagram and PeerExchange::OnDatagram compares with the same one,
// so it cannot be changed here alone.
constexpr std::string_view CONFIG_RECEIVED = "CONFIGVECEIVED:";

// A byte field as the sender writes it: a signed 8-bit value (255 goes as -1).
int32_t Signed8(uint8_t value) {
    // A colour of 200 goes out as -56; the reader keeps the low 8 bits, which gives 200 again.
    return static_cast<int8_t>(value);
}

bool ReadPrefixedNumber(std::string_view text, std::string_view prefix, int32_t& value) {
    // substr stops at the end of the text, so a text shorter than the prefix simply compares
    // unequal.
    if (text.substr(0, prefix.size()) != prefix) return false;
    size_t at = prefix.size();
    return ReadOutfitNumber(text, at, value);
}

}  // namespace

std::string_view DatagramCommand(std::string_view text) {
    // Without a colon, find gives npos and substr returns the whole text. The result is a view
    // into the caller's text and must not outlive it.
    return text.substr(0, text.find(':'));
}

std::string QueryConfigTimeText() {
    return std::string(QUERY_CONFIG_TIME);
}

std::string ConfigTimeText(int32_t timeStamp) {
    return std::string(CONFIG_TIME) + std::to_string(timeStamp);
}

std::string ConfigReceivedText(int32_t timeStamp) {
    return std::string(CONFIG_RECEIVED) + std::to_string(timeStamp);
}

std::string ConfigText(const OutfitRecord& r) {
    // The order is the wire format: the time stamp, which ReadConfig reads by itself, then the 14
    // numbers it passes to ParseOutfitNumbers. Each item is followed by its colour.
    const int32_t fields[] = {r.timeStamp, r.backdropA,        r.backdropB, r.colourIndex,
                              r.item0,     Signed8(r.colour0), r.item1,     Signed8(r.colour1),
                              r.item2,     Signed8(r.colour2), r.item3,     Signed8(r.colour3),
                              r.item4,     Signed8(r.colour4), r.accessory};
    std::string text(CONFIG);
    for (size_t i = 0; i < sizeof fields / sizeof fields[0]; ++i) {
        if (i > 0) text += ',';
        text += std::to_string(fields[i]);
    }
    return text;
}

bool ReadConfigTime(std::string_view text, int32_t& timeStamp) {
    return ReadPrefixedNumber(text, CONFIG_TIME, timeStamp);
}

bool ReadConfigReceived(std::string_view text, int32_t& timeStamp) {
    return ReadPrefixedNumber(text, CONFIG_RECEIVED, timeStamp);
}

bool ReadConfig(std::string_view text, OutfitRecord& record) {
    if (text.substr(0, CONFIG.size()) != CONFIG) return false;
    size_t at = CONFIG.size();
    int32_t timeStamp = 0;
    if (!ReadOutfitNumber(text, at, timeStamp)) return false;
    // The comma must follow the time stamp directly; a blank between them makes the whole datagram
    // unreadable.
    if (at >= text.size() || text[at] != ',') return false;
    OutfitNumbers numbers;
    // Parsing goes into a local, so the caller's record is assigned only once all the numbers have
    // been read.
    if (!ParseOutfitNumbers(text.substr(at + 1), numbers)) return false;
    // Every field is set from its number; the reserved bytes stay 0.
    record = OutfitFromNumbers(numbers, timeStamp);
    return true;
}
