// The player's command line.
#include "player/app/CommandLine.h"

#include <limits>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The id after prefix at the start of text, or 0 when it does not match.
int32_t IdAfter(std::string_view text, std::string_view prefix) {
    if (text.substr(0, prefix.size()) != prefix) return 0;
    size_t i = prefix.size();
    while (i < text.size() && IsBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Accumulated as a negative number, whose range holds the most negative 64-bit value too.
    int64_t value = 0;
    size_t digits = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) {
        const int digit = text[i] - '0';
        if (value < (std::numeric_limits<int64_t>::min() + digit) / 10) return 0;
        value = value * 10 - digit;
    }
    if (digits == 0) return 0;
    if (!negative) {
        if (value == std::numeric_limits<int64_t>::min()) return 0;
        value = -value;
    }
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

}  // namespace

PlayerCommandLine ParsePlayerCommandLine(std::string_view commandLine) {
    PlayerCommandLine ids;
    ids.advertiserId = IdAfter(commandLine, "\"pimlo:advertiser:");
    ids.outfitId = IdAfter(commandLine, "\"pimlo:reload:");
    return ids;
}
