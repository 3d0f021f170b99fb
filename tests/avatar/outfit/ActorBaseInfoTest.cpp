// ActorBaseInfo's defaults and its name.
#include <gtest/gtest.h>

#include "avatar/actor/ActorBaseInfo.h"

namespace {

// Checks the values a new ActorBaseInfo starts with, then that its setters store what they are
// given and that a null display name is accepted.
TEST(ActorBaseInfo, StartsWithTheDefaults) {
    const ActorBaseInfo info;
    EXPECT_EQ(info.GetColourIndex(), 4);
    EXPECT_EQ(info.GetDirection(), 0);
    EXPECT_FALSE(info.IsFriend());
    EXPECT_FALSE(info.IsSelf());
    EXPECT_TRUE(info.GetDisplayName().empty());
    for (int i = 0; i < ACCESSORY_SLOT_COUNT; ++i) {
        EXPECT_EQ(info.GetAccessorySlot(i).accessory, nullptr) << "accessory slot " << i;
        EXPECT_FALSE(info.GetAccessorySlot(i).worn) << "accessory slot " << i;
    }
    for (int i = 0; i < OUTFIT_SLOT_COUNT; ++i) {
        EXPECT_EQ(info.GetOutfitSlot(i).item, nullptr) << "outfit slot " << i;
        EXPECT_EQ(info.GetOutfitSlot(i).colour, 0) << "outfit slot " << i;
        EXPECT_FALSE(info.GetOutfitSlot(i).worn) << "outfit slot " << i;
    }
}

TEST(ActorBaseInfo, SettersAndTheName) {
    ActorBaseInfo info;
    // The colour, direction and flags set here differ from the defaults checked above, so a setter
    // that did nothing would be noticed.
    info.SetBaseAction(1353);
    info.SetColourIndex(12);
    info.SetDirection(7);
    info.SetFriend(true);
    info.SetSelf(true);
    EXPECT_EQ(info.GetBaseAction(), 1353);
    EXPECT_EQ(info.GetColourIndex(), 12);
    EXPECT_EQ(info.GetDirection(), 7);
    EXPECT_TRUE(info.IsFriend());
    EXPECT_TRUE(info.IsSelf());
    info.SetDisplayName(u"Ann \u00e9");
    EXPECT_EQ(info.GetDisplayName(), u"Ann \u00e9");
    // Null is passed while a name is held, which shows that it clears the old name and does not
    // just leave it in place.
    info.SetDisplayName(nullptr);
    EXPECT_TRUE(info.GetDisplayName().empty());
}

}  // namespace
