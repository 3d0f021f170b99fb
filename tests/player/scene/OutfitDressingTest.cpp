// Dressing the player's avatar from outfit files on the sample catalogue: which file is read,
// what a record puts on, and what a short or missing file leaves.
#include <gtest/gtest.h>

#include "avatar/outfit/OutfitFiles.h"
#include "framework/io/FileAccess.h"
#include "player/scene/OutfitDressing.h"
#include "tests/avatar/CatalogueFiles.h"
#include "tests/player/scene/SceneTestKit.h"

using namespace scenekit;
using namespace testfiles;

namespace {

// The sample's ids (tools/sampledata/content.py).
constexpr int32_t HAIR_SHORT = 1, JACKET = 8, TROUSERS_SHORT = 11, SANDALS = 15, T_SHIRT = 18;
// The first id is a set; worn, it shows up as the three parts that follow, each in its own slot.
constexpr int32_t SAILOR_SET = 28, SAILOR_TOP = 22, SAILOR_TROUSERS = 23, SAILOR_BOOTS = 24;
// Ids are unique only within their kind: the sun, the meadow, the flower and the short hair are
// all 1.
constexpr int32_t SUN = 1, MEADOW = 1, RAINBOW = 8, FLOWER = 1, TEDDY = 6;

// Builds a full record in which only the second pair's item varies, so the tests can swap a single
// garment for a set and leave the rest alike.
OutfitRecord Outfit(int32_t item1) {
    OutfitRecord r;
    r.backdropA = RAINBOW;
    r.backdropB = MEADOW;
    r.colourIndex = 20;
    r.item0 = HAIR_SHORT;
    r.colour0 = 30;
    r.item1 = item1;
    r.colour1 = 255;  // no colour
    r.item2 = JACKET;
    r.colour2 = 3;
    r.item3 = TROUSERS_SHORT;
    r.colour3 = 4;
    r.item4 = SANDALS;
    r.colour4 = 5;
    r.accessory = TEDDY;
    return r;
}

class OutfitDressingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadSampleCatalogue());
        folder = Wide(CaseFolder(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A default outfit left by an earlier run would otherwise be loaded where a test expects
        // none.
        DeleteFileAtW(folder + u"\\pimlo.cfg");
        scene = MakeScene(clock);
    }
    // A user's own file lies in the Pimlo subfolder, while the default is pimlo.cfg in the folder
    // itself. The tests tell the two apart by what they put on.
    void WriteOwn(const std::u16string& name, const OutfitRecord& r) {
        ASSERT_TRUE(WriteOutfitRecord(folder + u"\\Pimlo\\" + name + u".cfg", r));
    }
    void WriteDefault(const OutfitRecord& r) { ASSERT_TRUE(WriteOutfitRecord(folder + u"\\pimlo.cfg", r)); }
    // Gives 0 both for an empty slot and for an item that is present but not worn, so 0 means
    // nothing is shown there.
    int32_t Worn(int32_t slot) const {
        const OutfitSlot& s = scene->Actor().GetSlot(slot);
        return s.worn && s.item ? s.item->id : 0;
    }
    bool Load(const std::u16string& name) { return LoadOutfitFile(scene->Actor(), folder, name, 0); }

    Clock clock;
    std::u16string folder;
    std::unique_ptr<PlayerScene> scene;
};

// The slot does not follow from the pair's position: the T-shirt of item1 lands in slot 6, while
// items 2, 3 and 4 land in the slots of the same number.
TEST_F(OutfitDressingTest, ARecordPutsOnWhatTheCatalogueKnows) {
    WriteOwn(u"demo.a", Outfit(T_SHIRT));
    ASSERT_TRUE(Load(u"demo.a"));
    const G_Actor& actor = scene->Actor();
    EXPECT_EQ(Worn(0), HAIR_SHORT);
    EXPECT_EQ(actor.GetSlot(0).colour, 30);
    EXPECT_EQ(Worn(6), T_SHIRT);
    EXPECT_EQ(actor.GetSlot(6).colour, -1) << "colour 255 is no colour";
    EXPECT_EQ(Worn(2), JACKET);
    EXPECT_EQ(Worn(3), TROUSERS_SHORT);
    EXPECT_EQ(Worn(4), SANDALS);
    EXPECT_EQ(actor.GetColourIndex(), 20);
    EXPECT_TRUE(actor.GetSlot(BACKDROP_SLOT_A).worn);
    // For a backdrop the slot's colour field carries the backdrop's id.
    EXPECT_EQ(actor.GetSlot(BACKDROP_SLOT_A).colour, RAINBOW);
    EXPECT_EQ(actor.GetSlot(BACKDROP_SLOT_B).colour, MEADOW);
    ASSERT_NE(actor.GetAccessory(9).accessory, nullptr);
    EXPECT_TRUE(actor.GetAccessory(9).worn);
    EXPECT_EQ(actor.CurrentAction()->key, 1353) << "the base action replays";
}

// The set takes the top, trousers and boots slots, and pairs 2 to 4 are then passed over. The
// record still names a jacket, short trousers and sandals, so each check would fail if its pair
// were put on after the set.
TEST_F(OutfitDressingTest, ABundleInTheSecondPairHidesTheRest) {
    WriteOwn(u"demo.a", Outfit(SAILOR_SET));
    ASSERT_TRUE(Load(u"demo.a"));
    EXPECT_EQ(Worn(6), SAILOR_TOP);
    EXPECT_EQ(Worn(3), SAILOR_TROUSERS) << "not the short trousers of pair 3";
    EXPECT_EQ(Worn(4), SAILOR_BOOTS) << "not the sandals of pair 4";
    EXPECT_EQ(Worn(2), 0) << "the jacket of pair 2 would have taken the set off";
}

TEST_F(OutfitDressingTest, TheFileReadAndWhatAShortOrMissingFileLeaves) {
    OutfitRecord standard = Outfit(T_SHIRT);
    // The default differs from the user's outfit in hair and backdrop, so the table can tell which
    // file was read: hair 1 with the rainbow is the user's own, no hair with the sun is the
    // default.
    standard.item0 = 0;
    standard.backdropA = SUN;
    standard.accessory = FLOWER;
    WriteDefault(standard);
    OutfitRecord own = Outfit(T_SHIRT);
    WriteOwn(u"demo.a", own);
    OutfitRecord bad = own;
    bad.colourIndex = -1;  // stored as 255
    WriteOwn(u"badcolour", bad);
    ASSERT_TRUE(ReplaceFileContents(folder + u"\\Pimlo\\short.cfg", std::vector<uint8_t>(43, 1)));
    // This file holds a complete outfit on purpose. If the name "." were joined to the path as it
    // stands, its row would show hair 1 and the rainbow instead of the default.
    ASSERT_TRUE(ReplaceFileContents(folder + u"\\Pimlo\\..cfg", EncodeOutfitRecord(own)));

    const struct {
        const char16_t* name;
        int32_t hair;       // slot 0 afterwards
        int32_t backdropA;  // backdrop A's id, 0 when none is set
        int32_t colourIndex;
    } cases[] = {
        {u"demo.a", HAIR_SHORT, RAINBOW, 20},
        {u"nobody", 0, SUN, 20},                 // no file: the default outfit
        {u"short", 0, 0, 0},                     // 43 bytes: undressed
        {u"badcolour", HAIR_SHORT, RAINBOW, 0},  // colour index 255 leaves 0
        {u".", 0, SUN, 20},                      // not a plain file name: never Pimlo\..cfg
        {u"..\\pimlo", 0, SUN, 20},
        {u"", 0, SUN, 20},
    };
    // One scene goes through all the rows, so a load must also clear what the row before put on:
    // after demo.a, the row "nobody" has to show no hair.
    for (const auto& c : cases) {
        const std::string name = WideToUtf8(c.name);
        // The load succeeds for the short file as well: it counts as found, so the default does
        // not step in and the avatar ends up undressed.
        ASSERT_TRUE(Load(c.name)) << name;
        EXPECT_EQ(Worn(0), c.hair) << name;
        const OutfitSlot& a = scene->Actor().GetSlot(BACKDROP_SLOT_A);
        EXPECT_EQ(a.worn ? a.colour : 0, c.backdropA) << name;
        EXPECT_EQ(scene->Actor().GetColourIndex(), c.colourIndex) << name;
        EXPECT_EQ(scene->Actor().CurrentAction()->key, 1353) << name;
    }

    // Neither file: false, and the avatar keeps what it wore.
    ASSERT_TRUE(Load(u"demo.a"));
    // The user "nobody" has no file of their own, so with the default gone there is nothing left
    // to read.
    ASSERT_TRUE(DeleteFileAtW(folder + u"\\pimlo.cfg"));
    EXPECT_FALSE(Load(u"nobody"));
    EXPECT_EQ(Worn(0), HAIR_SHORT);
    EXPECT_EQ(scene->Actor().GetColourIndex(), 20);
}

}  // namespace
