// The player's command line: the advertiser and outfit ids of the "pimlo:" addresses.
#include <gtest/gtest.h>

#include "player/app/CommandLine.h"

namespace {

// Runs a table of whole command lines through ParsePlayerCommandLine and checks both ids of each,
// so a line that names one id must also leave the other at 0. The opening quote is required, the
// closing one is not.
TEST(PlayerCommandLine, IdsAreTheLow32BitsOfTheNumberAfterAQuotedPrefix) {
    const struct {
        const char* line;
        // Expected ids are the low 32 bits read as signed: 2147483648 is 2^31 and gives INT32_MIN,
        // 9223372036854775807 has all of those bits set and gives -1, and -9223372036854775808 has
        // none set and gives 0.
        int32_t advertiser, outfit;
    } cases[] = {
        {"", 0, 0},
        {"\"pimlo:advertiser:12\"", 12, 0},
        {"\"pimlo:advertiser:12/", 12, 0},
        {"\"pimlo:reload:345\"", 0, 345},
        {"pimlo:advertiser:12", 0, 0},  // no enclosing quote
        {"\"Pimlo:advertiser:12\"", 0, 0},
        {"\"pimlo:advertiser:  -7x\"", -7, 0},
        {"\"pimlo:advertiser:+8\"", 8, 0},
        {"\"pimlo:advertiser:\"", 0, 0},
        {"\"pimlo:advertiser:-\"", 0, 0},
        {"\"pimlo:advertiser:4294967296\"", 0, 0},  // low 32 bits 0
        {"\"pimlo:advertiser:4294967297\"", 1, 0},
        {"\"pimlo:reload:2147483648\"", 0, INT32_MIN},
        {"\"pimlo:reload:9223372036854775807\"", 0, -1},
        {"\"pimlo:reload:-9223372036854775808\"", 0, 0},
        {"\"pimlo:reload:9223372036854775808\"", 0, 0},  // beyond 64 bits: no match
        {"\"pimlo:reload:99999999999999999999999\"", 0, 0},
        {" \"pimlo:reload:5\"", 0, 0},
    };
    for (const auto& c : cases) {
        const PlayerCommandLine ids = ParsePlayerCommandLine(c.line);
        EXPECT_EQ(ids.advertiserId, c.advertiser) << c.line;
        EXPECT_EQ(ids.outfitId, c.outfit) << c.line;
    }
}

}  // namespace
