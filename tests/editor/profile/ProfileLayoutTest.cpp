// The profile panel's platform-free rules: the snapshot's part of the canvas, the link
// table's press order and hover pairs, and the tooltip's 14-pixel rule.
#include <gtest/gtest.h>

#include <vector>

#include "avatar/actor/G_Actor.h"
#include "editor/profile/ProfileLayout.h"
#include "editor/profile/SnapshotCrop.h"

namespace {

TEST(Snapshot, RowsComeUprightFromColumns80To175AndRows129To224) {
    // Each canvas pixel holds its picture row (from the top) and column.
    std::vector<uint8_t> canvas(ACTOR_CANVAS_BYTES);
    for (int32_t storage = 0; storage < 256; ++storage)
        for (int32_t x = 0; x < 256; ++x) {
            uint8_t* p = &canvas[(static_cast<size_t>(storage) * 256 + x) * 4];
            p[0] = static_cast<uint8_t>(255 - storage), p[1] = static_cast<uint8_t>(x), p[2] = 7, p[3] = 200;
        }
    uint8_t row[SNAPSHOT_ROW_BYTES];
    for (int32_t r : {0, 1, 95}) {
        CopySnapshotRow(canvas.data(), r, row);
        EXPECT_EQ(row[0], 129 + r) << "row " << r;
        EXPECT_EQ(row[1], 80) << "row " << r;
        EXPECT_EQ(row[SNAPSHOT_ROW_BYTES - 3], 175) << "row " << r;
        EXPECT_EQ(row[SNAPSHOT_ROW_BYTES - 1], 200) << "row " << r;
    }
}

TEST(Snapshot, FileNameTakesTheTickAsASignedNumber) {
    EXPECT_EQ(SnapshotFileName(1234), u"tessu_1234.bmp");
    EXPECT_EQ(SnapshotFileName(0xFFFFFFFFu), u"tessu_-1.bmp");
}

int32_t Width(uint32_t textId) {
    return textId == 444 ? 30 : 50;
}

TEST(ProfileLinks, PressesHitTheirLinkAndMissesAroundIt) {
    const struct {
        int32_t x, y;
        ProfileLink link;
    } cases[] = {
        {122, 227, ProfileLink::HELP},
        {151, 211, ProfileLink::HELP},  // top-right corner of the click area
        {152, 227, ProfileLink::NONE},
        {122, 234, ProfileLink::NONE},
        {130, 311, ProfileLink::PRIVACY},
        {130, 395, ProfileLink::ACCOUNT},
        {124, 475, ProfileLink::CARD},
        {340, 306, ProfileLink::PHOTO_FOLDER},
        {441, 191, ProfileLink::SKYPE_PICTURE},
        {441, 211, ProfileLink::SKYPE_PICTURE_TOO},
        {441, 196, ProfileLink::SKYPE_PICTURE},  // in both click areas: 522 is tested first
        {10, 10, ProfileLink::NONE},
    };
    for (const auto& c : cases) EXPECT_EQ(ProfileLinkAt(c.x, c.y, Width), c.link) << c.x << ", " << c.y;
}

TEST(ProfileLinks, TheTwoSkypeLinksTurnRedTogether) {
    EXPECT_TRUE(ProfileLinkHot(ProfileLink::SKYPE_PICTURE, 445, 207, Width));  // over 530 only
    EXPECT_TRUE(ProfileLinkHot(ProfileLink::SKYPE_PICTURE_TOO, 445, 180, Width));
    EXPECT_FALSE(ProfileLinkHot(ProfileLink::HELP, 445, 180, Width));
    EXPECT_TRUE(ProfileLinkHot(ProfileLink::HELP, 122, 212, Width));
    EXPECT_FALSE(ProfileLinkHot(ProfileLink::HELP, 122, 232, Width));  // hover ends at y + 5
}

TEST(ProfileTooltip, StaysFourteenPixelsInsideTheWindow) {
    EXPECT_EQ(ProfileTooltipBox(100, 100, 50, 12, 654, 537), (Rect{110, 110, 166, 128}));
    // Near the right or bottom edge: moved so that the box ends 8 pixels inside.
    const Rect right = ProfileTooltipBox(620, 100, 50, 12, 654, 537);
    EXPECT_EQ(right.left, 654 - 50 - 14);
    EXPECT_EQ(right.right, 654 - 8);
    const Rect bottom = ProfileTooltipBox(100, 520, 50, 12, 654, 537);
    EXPECT_EQ(bottom.top, 537 - 12 - 14);
    EXPECT_EQ(bottom.bottom, 537 - 8);
    // Exactly at the limits it is not moved; one pixel further it is.
    EXPECT_EQ(ProfileTooltipBox(588, 501, 50, 12, 654, 537).left, 598);
    EXPECT_EQ(ProfileTooltipBox(588, 501, 50, 12, 654, 537).top, 511);
}

TEST(ProfileTooltip, MovesAtTheFirstPixelPastEachLimit) {
    // A 50 x 12 text: the right limit is x + 56 <= 644, the bottom one y + 18 <= 519.
    const struct {
        int32_t x, y;
        Rect box;
    } cases[] = {
        {588, 100, {598, 110, 654, 128}},  // right edge at its limit: 10 to the right
        {589, 100, {590, 110, 646, 128}},  // one past: moved to end 8 inside
        {100, 501, {110, 511, 166, 529}},  // bottom edge at its limit: 10 below
        {100, 502, {110, 511, 166, 529}},  // one past: moved to end 8 inside
        {589, 502, {590, 511, 646, 529}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProfileTooltipBox(c.x, c.y, 50, 12, 654, 537), c.box) << c.x << ", " << c.y;
}

}  // namespace
