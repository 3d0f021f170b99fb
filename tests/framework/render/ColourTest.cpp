// Colour's three constructors keep all nine fields consistent.
#include <gtest/gtest.h>

#include "framework/render/Colour.h"

namespace {

// Each constructor starts from one form of a colour, packed, integer or float, and the checks
// compare the other forms derived from it.
TEST(Colour, FromArgbSplitsAndScales) {
    const Colour black = Colour::FromArgb(0xFF000000u);
    EXPECT_EQ(black.argb, 0xFF000000u);
    EXPECT_EQ(black.red, 0);
    EXPECT_EQ(black.green, 0);
    EXPECT_EQ(black.blue, 0);
    EXPECT_EQ(black.alpha, 255);
    EXPECT_EQ(black.redF, 0.0f);
    EXPECT_EQ(black.alphaF, 1.0f) << "255 * (1/255 in single precision) rounds to exactly 1";

    const Colour c = Colour::FromArgb(0x80102030u);
    EXPECT_EQ(c.alpha, 0x80);
    EXPECT_EQ(c.red, 0x10);
    EXPECT_EQ(c.green, 0x20);
    EXPECT_EQ(c.blue, 0x30);
    EXPECT_FLOAT_EQ(c.greenF, 32 * 0.003921569f);
}

TEST(Colour, FromBytesKeepsOutOfRangeIntegersButMasksThePackedForm) {
    const Colour c = Colour::FromBytes(300, 0, 0, 255);
    EXPECT_EQ(c.red, 300);
    EXPECT_EQ(c.redF, 300 * 0.003921569f);
    // 300 is 0x12C and only its low byte 0x2C fits the red bits of the packed form, so the packed
    // red and the integer red differ here.
    EXPECT_EQ(c.argb, 0xFF2C0000u);
    EXPECT_EQ(Colour::FromBytes(1, 2, 3, 4).argb, 0x04010203u);
}

TEST(Colour, FromFloatsTruncatesTowardZero) {
    const Colour c = Colour::FromFloats(0.5f, 0.5f, 0.5f, 1.0f);
    // 0.5 * 255 is 127.5, cut to 127, which is 0x7F in the packed form.
    EXPECT_EQ(c.red, 127);
    EXPECT_EQ(c.green, 127);
    EXPECT_EQ(c.blue, 127);
    EXPECT_EQ(c.alpha, 255);
    EXPECT_EQ(c.argb, 0xFF7F7F7Fu);
    EXPECT_EQ(c.redF, 0.5f) << "the floats are stored as given";
    EXPECT_EQ(Colour::FromFloats(-0.5f, 0, 0, 0).red, -127) << "toward zero, not down";
}

TEST(Colour, FromFloatsSurvivesWildValues) {
    // 0.0f / 0.0f is NaN. A plain cast of these three values to int is undefined in C++, so the
    // conversion has to sort them out before it casts.
    const Colour c = Colour::FromFloats(1e30f, -1e30f, 0.0f / 0.0f, 0.0f);
    EXPECT_EQ(c.red, INT32_MAX);
    EXPECT_EQ(c.green, INT32_MIN);
    EXPECT_EQ(c.blue, 0);
}

}  // namespace
