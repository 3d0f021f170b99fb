// The 14 outfit numbers as the lookup and the feed write them, read the way a C scanf of
// "%d,%d,..." reads them but refusing what does not fit 32 bits.
#include <gtest/gtest.h>

#include "player/outfit/OutfitNumbers.h"

namespace {

// Runs sample texts through the parser, then checks how a parsed array is laid out in an outfit
// record. Parsing is all or nothing: a text that fails leaves the caller's array as it was. The
// rows are read both as narrow and as wide text, and the two readings must agree on success.
TEST(OutfitNumbers, ReadsFourteenNumbersOrNothing) {
    struct Case {
        const char* text;
        bool ok;
        int32_t first;
        int32_t last;
    } cases[] = {
        {"1,2,3,4,5,6,7,8,9,10,11,12,13,14", true, 1, 14},
        {" 1, 2,\t3,\n4,5,6,7,8,9,10,11,12,13,-14", true, 1, -14},
        {"+1,2,3,4,5,6,7,8,9,10,11,12,13,14,99,garbage", true, 1, 14},
        {"1,2,3,4,5,6,7,8,9,10,11,12,13,14abc", true, 1, 14},
        {"2147483647,2,3,4,5,6,7,8,9,10,11,12,13,-2147483648", true, 2147483647, INT32_MIN},
        {"0001,2,3,4,5,6,7,8,9,10,11,12,13,14", true, 1, 14},
        {"1,2,3,4,5,6,7,8,9,10,11,12,13", false, 0, 0},
        {"1,2,3,4,5,6,7,8,9,10,11,12,13,", false, 0, 0},
        {"1 ,2,3,4,5,6,7,8,9,10,11,12,13,14", false, 0, 0},
        {"1,,3,4,5,6,7,8,9,10,11,12,13,14", false, 0, 0},
        {"1,2,3,4,5,6,7,8,9,10,11,12,13,2147483648", false, 0, 0},
        {"1,2,3,4,5,6,7,8,9,10,11,12,13,-2147483649", false, 0, 0},
        {"1,2,3,4,5,6,7,8,9,10,11,12,13,99999999999999999999999", false, 0, 0},
        {"-,2,3,4,5,6,7,8,9,10,11,12,13,14", false, 0, 0},
        {"", false, 0, 0},
    };
    // Blanks may stand before a number but not before its comma, so " 1, 2" reads and "1 ,2" does
    // not. Whatever follows the fourteenth number is ignored, so "14abc" gives 14. The limit is
    // exact: 2147483647 is taken and 2147483648 fails the whole text.
    for (const Case& c : cases) {
        OutfitNumbers numbers;
        // No row begins with 77, so finding it afterwards proves that a failed parse wrote nothing
        // there.
        numbers.fill(77);
        EXPECT_EQ(ParseOutfitNumbers(std::string_view(c.text), numbers), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(numbers[0], c.first) << c.text;
            EXPECT_EQ(numbers[13], c.last) << c.text;
        } else {
            EXPECT_EQ(numbers[0], 77) << c.text << ": untouched";
        }
        // The feed's wide text reads the same.
        const std::string narrow(c.text);
        // The rows are plain ASCII, so widening them character by character gives the same text.
        // Only the result is compared here, as the array may already hold the narrow reading.
        EXPECT_EQ(
            ParseOutfitNumbers(std::u16string_view(std::u16string(narrow.begin(), narrow.end())), numbers),
            c.ok)
            << c.text;
    }
}

TEST(OutfitNumbers, FillTheRecordInItsOrderWithColoursCutTo8Bits) {
    // The order is two backdrops, the colour index, five pairs of item and colour, then the
    // accessory. The values 255, 300 and -1 sit where the narrowing shows.
    const OutfitNumbers n = {1, 2, 255, 4, 300, 6, -1, 8, 9, 10, 11, 12, 13, 14};
    const OutfitRecord r = OutfitFromNumbers(n, 4242);
    EXPECT_EQ(r.timeStamp, 4242);
    EXPECT_EQ(r.backdropA, 1);
    EXPECT_EQ(r.backdropB, 2);
    // In the third place 255 comes out as -1, whereas the colours of the pairs stay in 0 to 255:
    // 300 becomes 44 and -1 becomes 255.
    EXPECT_EQ(r.colourIndex, -1);
    const int32_t items[] = {r.item0, r.item1, r.item2, r.item3, r.item4};
    const int colours[] = {r.colour0, r.colour1, r.colour2, r.colour3, r.colour4};
    const int32_t expectedItems[] = {4, 6, 8, 10, 12};
    const int expectedColours[] = {300 & 0xFF, 255, 9, 11, 13};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(items[i], expectedItems[i]) << "item " << i;
        EXPECT_EQ(colours[i], expectedColours[i]) << "colour " << i;
    }
    EXPECT_EQ(r.accessory, 14);
}

}  // namespace
