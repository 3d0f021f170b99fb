// The player's command line: an advertiser id or an outfit id that a web page hands over
// through the "pimlo:" address scheme.
#pragma once

#include <cstdint>
#include <string_view>

struct PlayerCommandLine {
    int32_t advertiserId = 0;  // 0 = none
    int32_t outfitId = 0;
};

// Matches the text against a double quote, "pimlo:advertiser:" and a signed decimal number,
// and against a double quote, "pimlo:reload:" and a number; each id is the low 32 bits of its
// number. Blanks may come before the number and anything may follow it; a number that does
// not fit 64 bits matches nothing.
PlayerCommandLine ParsePlayerCommandLine(std::string_view commandLine);
