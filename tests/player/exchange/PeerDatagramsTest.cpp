// The exchange's datagram texts: the numbers as a C printf of %d writes them, read back the
// way a C scanf reads them but refusing what does not fit 32 bits.
#include <gtest/gtest.h>

#include "player/exchange/PeerDatagrams.h"

namespace {

// The colours sit on both sides of the signed byte limit: 255 is written as -1, 128 as -128, while
// 127 stays 127. The negative time stamp and the accessory of 2147483647 exercise the sign and the
// upper end of 32 bits.
OutfitRecord SampleRecord() {
    OutfitRecord r;
    r.timeStamp = -123456;
    r.backdropA = 7001;
    r.backdropB = 7002;
    r.colourIndex = -1;
    r.item0 = 11;
    r.colour0 = 255;
    r.item1 = 12;
    r.colour1 = 128;
    r.item2 = 13;
    r.colour2 = 127;
    r.item3 = 14;
    r.colour3 = 0;
    r.item4 = 15;
    r.colour4 = 3;
    r.accessory = 2147483647;
    return r;
}

TEST(PeerDatagrams, TextsCarryTheRecordWithSignedBytes) {
    EXPECT_EQ(QueryConfigTimeText(), "QUERYCONFIGTIME:");
    EXPECT_EQ(ConfigTimeText(0), "CONFIGTIME:0");
    EXPECT_EQ(ConfigTimeText(-5), "CONFIGTIME:-5");
    EXPECT_EQ(ConfigReceivedText(42), "CONFIGVECEIVED:42");
    const OutfitRecord r = SampleRecord();
    // The order is part of the format: time stamp, two backdrops, colour index, five pairs of item
    // and colour, then the accessory, which makes fifteen numbers.
    EXPECT_EQ(ConfigText(r), "CONFIG:-123456,7001,7002,-1,11,-1,12,-128,13,127,14,0,15,3,2147483647");

    OutfitRecord back;
    // The 9 is planted so that the comparison of encodings fails if reading leaves old reserved
    // bytes in place.
    back.reserved[0] = 9;
    ASSERT_TRUE(ReadConfig(ConfigText(r), back));
    EXPECT_EQ(EncodeOutfitRecord(back), EncodeOutfitRecord(r)) << "255 comes back from -1, reserved bytes 0";
}

TEST(PeerDatagrams, ConfigIsReadWholeOrNotAtAll) {
    // Fifteen numbers are required and whatever follows them is ignored. Blanks may stand before a
    // number but not before a comma, and 2147483648 is refused because it is one above the 32-bit
    // maximum.
    const struct {
        const char* text;
        bool ok;
    } cases[] = {
        {"CONFIG:1,2,3,4,5,6,7,8,9,10,11,12,13,14,15", true},
        {"CONFIG:1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16 and more", true},
        {"CONFIG: +1, 2,\t3,4,5,6,7,8,9,10,11,12,13,14,-15", true},
        {"CONFIG:1,2,3,4,5,6,7,8,9,10,11,12,13,14", false},
        {"CONFIG:1,2,3,4,5,6,7,8,9,10,11,12,13,14,", false},
        {"CONFIG:1 ,2,3,4,5,6,7,8,9,10,11,12,13,14,15", false},
        {"CONFIG:1,2,3,4,5,6,7,8,9,10,11,12,13,14,2147483648", false},
        {"CONFIG:99999999999999999999,2,3,4,5,6,7,8,9,10,11,12,13,14,15", false},
        {"CONFIG:,2,3,4,5,6,7,8,9,10,11,12,13,14,15", false},
        {"CONFIG:", false},
        {"CONFIG", false},
        {"config:1,2,3,4,5,6,7,8,9,10,11,12,13,14,15", false},
        {"CONFIG 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15", false},
    };
    for (const auto& c : cases) {
        OutfitRecord r;
        // A marker value: a refused text must leave it alone, even when fourteen good numbers came
        // before the fault.
        r.item0 = 77;
        EXPECT_EQ(ReadConfig(c.text, r), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(r.timeStamp, 1) << c.text;
            // Index 7 is the first character after "CONFIG:". Of the accepted texts, just the one
            // that ends in -15 has a space there.
            EXPECT_EQ(r.accessory, c.text[7] == ' ' ? -15 : 15) << c.text;
        } else {
            EXPECT_EQ(r.item0, 77) << c.text << ": untouched";
        }
    }
}

TEST(PeerDatagrams, OneNumberAfterItsPrefix) {
    // Reading stops at the first character that is not part of the number, so "7abc" gives 7,
    // while "x1" has no number to start with and fails.
    const struct {
        const char* text;
        bool ok;
        int32_t value;
    } cases[] = {
        {"CONFIGTIME:5", true, 5},           {"CONFIGTIME: -5", true, -5},
        {"CONFIGTIME:7abc", true, 7},        {"CONFIGTIME:-2147483648", true, INT32_MIN},
        {"CONFIGTIME:2147483648", false, 0}, {"CONFIGTIME:", false, 0},
        {"CONFIGTIME:x1", false, 0},         {"CONFIGTIME", false, 0},
        {"CONFIGVECEIVED:5", false, 0},
    };
    for (const auto& c : cases) {
        int32_t value = 99;
        EXPECT_EQ(ReadConfigTime(c.text, value), c.ok) << c.text;
        EXPECT_EQ(value, c.ok ? c.value : 99) << c.text;
    }
    int32_t value = 0;
    EXPECT_TRUE(ReadConfigReceived("CONFIGVECEIVED:12", value));
    EXPECT_EQ(value, 12);
    EXPECT_FALSE(ReadConfigReceived("CONFIGTIME:12", value));
}

TEST(PeerDatagrams, TheCommandEndsAtTheFirstColon) {
    EXPECT_EQ(DatagramCommand("CONFIG:1,2"), "CONFIG");
    EXPECT_EQ(DatagramCommand("QUERYCONFIGTIME:"), "QUERYCONFIGTIME");
    EXPECT_EQ(DatagramCommand("a:b:c"), "a");
    // Without a colon the whole text is the command, so a caller can't tell from the result
    // whether a colon was there.
    EXPECT_EQ(DatagramCommand("no colon"), "no colon");
    EXPECT_EQ(DatagramCommand(""), "");
}

}  // namespace
