// The rules by which a loaded avatar is taken: clamps of direction and colours, and the chat
// entries matched to the catalogue's actions.
#include <gtest/gtest.h>

#include "editor/publish/LoadedAvatar.h"

namespace {

PaletteMap PaletteOf(std::initializer_list<int32_t> colours) {
    PaletteMap palette;
    for (int32_t c : colours) palette[c] = PaletteRecord();
    return palette;
}

TEST(LoadedAvatar, DirectionOutside0To7FacesTheFront) {
    const struct {
        uint8_t reply;
        int32_t taken;
    } cases[] = {{0, 0}, {7, 7}, {8, 0}, {255, 0}};
    for (const auto& c : cases) EXPECT_EQ(LoadedDirection(c.reply), c.taken) << "direction " << int(c.reply);
}

TEST(LoadedAvatar, BodyColourOutsideThePaletteKeepsTheNewAvatars) {
    const PaletteMap skin = PaletteOf({0, 1, 43});
    EXPECT_EQ(LoadedBodyColour(43, skin), 43);
    EXPECT_EQ(LoadedBodyColour(0, skin), 0);
    EXPECT_EQ(LoadedBodyColour(2, skin), -1);
    EXPECT_EQ(LoadedBodyColour(255, skin), -1);
}

TEST(LoadedAvatar, ItemColourTable) {
    const PaletteMap colours = PaletteOf({0, 5, 45});
    const struct {
        int32_t category;
        uint8_t reply;
        int32_t entryColour;
        int32_t taken;
    } cases[] = {
        {0, 5, 3, 5},     // a palette colour is taken
        {0, 255, 3, -1},  // 255 is none
        {0, 46, 3, 3},    // outside the palette: the entry's own
        {0, 7, 3, 3},     // a gap in the palette too
        {0, 5, -1, 5},    // only category 2 keeps a fixed colour
        {2, 5, -1, -1},  {2, 5, 3, 5}, {2, 200, 3, 3}, {4, 45, 0, 45},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LoadedItemColour(c.category, c.reply, c.entryColour, colours), c.taken)
            << "category " << c.category << " reply " << int(c.reply) << " entry " << c.entryColour;
}

TEST(LoadedAvatar, ChatEntriesTakeTheFirstActionOfTheirKeyAndUnknownKeysAreDropped) {
    std::vector<ActionRecord> actions(4);
    actions[0].key = 1353;
    actions[1].key = 1400;
    actions[2].key = 1354;
    actions[3].key = 1400;  // the same key again: the first one counts
    const std::vector<ServiceChatEntry> reply = {
        {1400, 8, u"one"}, {9999, 2, u"dropped"}, {1353, 2, u""}, {1354, 6, u"hey"}};
    const ChatEntryList entries = LoadedChatEntries(reply, actions);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].action, 2);
    EXPECT_EQ(entries[0].text, u"one");
    EXPECT_EQ(entries[1].action, 1);
    EXPECT_EQ(entries[2].action, 3);
    EXPECT_EQ(entries[2].text, u"hey");
    EXPECT_TRUE(LoadedChatEntries(reply, {}).empty());
}

}  // namespace
