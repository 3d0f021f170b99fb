// The generated sample catalogue read through the product readers: every file loads, every
// picture in the index can be prepared, and the content that later scenes need is there.
// (The actor's tests render it in the eight directions.)
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "avatar/catalogue/Catalogue.h"
#include "avatar/catalogue/ImageKey.h"
#include "avatar/catalogue/ItemImage.h"
#include "avatar/outfit/OutfitFiles.h"
#include "avatar/catalogue/Palettes.h"
#include "framework/strings/Utf8Conversion.h"

namespace {

// Loads the sample catalogue from the folder named by STAGE_DIR and checks that its tables,
// pictures and default outfit agree with one another. The fixture loads pimlo.dat before each
// test, and the tests then read the result through global accessors such as Items(), Actions() and
// ItemIndex(). A test that loads another table file changes what those accessors return from then
// on, so counts must be taken at the right moment. Picture checks build a key with MakeImageKey
// and look it up in the index, while one test goes further and prepares the pixels.
std::string StageFolder() {
    const char* stage = std::getenv("STAGE_DIR");
    return stage ? stage : "";
}

class SampleCatalogue : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(StageFolder().empty()) << "STAGE_DIR is not set";
        InitImageLock();
        ASSERT_TRUE(LoadAvatarData(StageFolder(), "pimlo.dat", false)) << LastCatalogueError();
    }
    static bool Has(int64_t key) {
        ItemIndexEntry entry;
        return LookUpImage(key, entry);
    }
};

TEST_F(SampleCatalogue, BothTableFilesLoadAndOnlyThePlayerKeepsAction1360) {
    ASSERT_NE(FindAction(1360), nullptr);
    ASSERT_NE(FindAction(1353), nullptr);
    // Taken before the next load, because Actions() afterwards describes avatar.dat.
    const size_t playerActions = Actions().size();
    ASSERT_TRUE(LoadAvatarData(StageFolder(), "avatar.dat", true)) << LastCatalogueError();
    EXPECT_EQ(FindAction(1360), nullptr);
    EXPECT_NE(FindAction(1353), nullptr);
    size_t dropped = 0;
    // The player's table is loaded again because the records to count are absent from the one
    // loaded just before.
    ASSERT_TRUE(LoadAvatarData(StageFolder(), "pimlo.dat", false));
    // The comparison adds 1 for a match and 0 otherwise. If the player had 50 actions and one
    // match, avatar.dat would have to give 49.
    for (const ActionRecord& a : Actions()) dropped += a.id == PLAYER_ONLY_ACTION_ID;
    ASSERT_TRUE(LoadAvatarData(StageFolder(), "avatar.dat", true));
    EXPECT_EQ(Actions().size() + dropped, playerActions);
    EXPECT_TRUE(LastPaletteError().empty()) << LastPaletteError();
}

TEST_F(SampleCatalogue, EveryPictureInTheIndexCanBePrepared) {
    ASSERT_FALSE(ItemIndex().empty());
    size_t withKeyGreys = 0;
    for (const auto& [key, entry] : ItemIndex()) {
        PixelImage image;
        ASSERT_TRUE(CopyItemPixels(key, 0, -1, image)) << "picture " << key;
        // The index size covers the header as well as the pixels, so a picture cut short or padded
        // would break this sum.
        EXPECT_EQ(image.pixels.size() + PICTURE_HEADER_SIZE, entry.size) << "picture " << key;
        for (size_t i = 0; i < image.pixels.size(); i += 4) {
            const uint8_t* p = &image.pixels[i];
            // A key grey is a pixel with non-zero alpha, three equal colour bytes and the value
            // 180 or 218. The break below makes the count one of pictures, not of pixels.
            if (p[3] && p[0] == p[1] && p[1] == p[2] && (p[0] == 180 || p[0] == 218)) {
                ++withKeyGreys;
                break;
            }
        }
    }
    EXPECT_GT(withKeyGreys, 10u) << "pictures in key greys, for recolouring";
}

TEST_F(SampleCatalogue, ContentThatLaterScenesNeed) {
    EXPECT_GE(Palette(PALETTE_BODY).size(), 44u);
    EXPECT_GE(Palette(PALETTE_ITEMS).size(), 46u);

    std::set<int32_t> slots, kinds, accessorySlots, backdropKinds;
    for (const ItemRecord& item : Items()) {
        slots.insert(item.slot);
        kinds.insert(item.kind);
        // An item whose shown value lies outside 1 to 3 needs no thumbnail.
        if (item.shown >= 1 && item.shown <= 3) {
            EXPECT_TRUE(Has(MakeImageKey(item.id, IMAGE_THUMBNAIL, 0, 0, item.slot, 0))) << "thumbnail of item " << item.id;
        }
        if (item.kind == ITEM_KIND_SET_6_3_4 || item.kind == ITEM_KIND_SET_6_5_4) {
            // The parts of a set must lie in fixed slots, in this order: 6, 3, 4 for one kind and
            // 6, 5, 4 for the other.
            const int32_t want[3] = {6, item.kind == ITEM_KIND_SET_6_3_4 ? 3 : 5, 4};
            const int32_t parts[3] = {item.part1, item.part2, item.part3};
            for (int k = 0; k < 3; ++k) {
                const ItemRecord* part = FindItem(parts[k]);
                // Fatal, because the next line dereferences the part.
                ASSERT_NE(part, nullptr) << "set " << item.id << " part " << k;
                EXPECT_EQ(part->slot, want[k]) << "set " << item.id << " part " << k;
            }
        }
    }
    for (int32_t slot = 0; slot <= 6; ++slot) EXPECT_TRUE(slots.count(slot)) << "an item in slot " << slot;
    EXPECT_TRUE(kinds.count(ITEM_KIND_SET_6_3_4) && kinds.count(ITEM_KIND_SET_6_5_4)) << "both kinds of set";
    for (const AccessoryRecord& a : Accessories()) {
        accessorySlots.insert(a.slot);
        // Accessories put their slot in the third argument and their variant in the fifth, whereas
        // items put their slot in the fifth.
        EXPECT_TRUE(Has(MakeImageKey(a.id, IMAGE_THUMBNAIL, a.slot, 0, a.variant, 0))) << "thumbnail of accessory " << a.id;
    }
    EXPECT_TRUE(accessorySlots.count(8) && accessorySlots.count(9)) << "accessories in slots 8 and 9";
    for (const BackdropRecord& b : Backdrops()) {
        // Recorded before the shown check, so a hidden backdrop still counts towards the kinds but
        // needs no pictures.
        backdropKinds.insert(b.kind);
        if (!b.shown) continue;
        for (int32_t d = 0; d < 8; ++d)
            EXPECT_TRUE(Has(MakeImageKey(b.id, 0, b.kind, d, 0, 0))) << "backdrop " << b.id << " kind " << b.kind << " direction " << d;
    }
    EXPECT_TRUE(backdropKinds.count(1) && backdropKinds.count(2)) << "backdrops of both kinds";
    for (int32_t id : {1, 2}) EXPECT_TRUE(Has(MakeImageKey(id, IMAGE_FIXED, 0, 0, 0, 0))) << "badge " << id;
    for (int32_t id = 10; id <= 25; ++id) EXPECT_TRUE(Has(MakeImageKey(id, IMAGE_FIXED, 0, 0, 0, 0))) << "bubble sprite " << id;

    // Every body part of every frame has its picture in all eight directions.
    std::set<int32_t> parts;
    size_t turning = 0;
    for (const ActionRecord& a : Actions()) {
        // One-frame actions exist (short chat entries); the others animate.
        EXPECT_GE(a.frames.size(), 1u) << "frames of action " << a.key;
        for (const FrameRecord& f : a.frames) {
            turning += f.bodyTurn != 0;
            // The set keeps one copy of each image number, so a part used in many frames is looked
            // up once per direction.
            for (const BodyPart& p : f.bodyParts) parts.insert(p.image);
        }
    }
    EXPECT_GT(turning, 0u) << "turning frames";
    for (int32_t image : parts)
        for (int32_t d = 0; d < 8; ++d)
            EXPECT_TRUE(Has(MakeImageKey(image, IMAGE_BODY_PART, 0, d, 0, 0))) << "body part " << image << " direction " << d;
}

TEST_F(SampleCatalogue, DefaultOutfitNamesCatalogueEntries) {
    OutfitRecord record;
    ASSERT_TRUE(ReadOutfitRecord(Utf8ToWide(StageFolder() + "\\pimlo.cfg"), record));
    const int32_t items[5] = {record.item0, record.item1, record.item2, record.item3, record.item4};
    for (int k = 0; k < 5; ++k) {
        // Zero marks an empty place and is not looked up.
        if (items[k]) {
            EXPECT_NE(FindItem(items[k]), nullptr) << "item place " << k;
        }
    }
    // The two backdrop fields are tied to kinds: backdropA must be of kind 1 and backdropB of kind
    // 2.
    if (record.backdropA) {
        EXPECT_NE(FindBackdrop(record.backdropA, 1), nullptr);
    }
    if (record.backdropB) {
        EXPECT_NE(FindBackdrop(record.backdropB, 2), nullptr);
    }
    if (record.accessory) {
        EXPECT_NE(FindAccessory(record.accessory), nullptr);
    }
}

}  // namespace
