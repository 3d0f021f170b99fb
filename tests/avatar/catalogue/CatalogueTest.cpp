// Loading the catalogue tables from hand-made files: the records as stored, the lookups, the
// player's and the editor's action tables, and damaged files that must fail cleanly.
#include <gtest/gtest.h>

#include <functional>

#include "avatar/catalogue/Catalogue.h"
#include "avatar/catalogue/ImageKey.h"
#include "tests/avatar/CatalogueFiles.h"

using namespace testfiles;

namespace {

// Small builders make records with telltale values, SampleTable gathers them, and WriteCatalogue
// puts them with an archive into a folder of the test's own. LoadAvatarData then reads that folder
// into tables shared by the whole process, which the tests inspect through Backdrops, Actions,
// Accessories, Items and ItemIndex. The last argument of the load chooses between the player's
// tables (false) and the editor's (true). Since a load replaces what an earlier one left, a test
// must load its own catalogue before it looks at a table. The damaged-file test uses that
// carry-over on purpose to see which tables a failed load has touched.
BackdropRecord Backdrop(int32_t kind, int32_t id, uint8_t shown, int32_t price = 0) {
    BackdropRecord r;
    r.kind = kind;
    r.id = id;
    r.shown = shown;
    r.price = price;
    return r;
}

// The id and the key are separate arguments because lookups go by the key while the editor's
// filter goes by the id; a test can only tell them apart when they differ, as in id 1400 with key
// 20.
Action MakeAction(uint32_t id, uint16_t key, int frames, int partsPerFrame = 1) {
    Action a;
    a.id = id;
    a.key = key;
    a.price = static_cast<int32_t>(id % 7);
    for (int f = 0; f < frames; ++f) {
        FrameRecord frame;
        frame.duration = 100 + f;
        // The first frame gets -1, so a reader that treats the turn as unsigned is caught.
        frame.bodyTurn = f - 1;
        // The image number mixes layer and frame, so swapped layers or frames show: layer 1 of
        // frame 2 holds 12, layer 2 of frame 1 holds 21. Only layer 0 is moved off the origin,
        // with a negative y to test the sign.
        for (int l = 0; l < FRAME_LAYER_COUNT; ++l) frame.layers[l] = FrameLayer{0, l * 10 + f, l % 3, l == 0 ? 5 : 0, l == 0 ? -6 : 0};
        // Part 1 of frame 2 gets image 2001, a y of -1 and the mask 0x1E, so neighbouring parts
        // never look alike. With partsPerFrame 0 the frame has an empty list, which is a valid
        // record too.
        for (int p = 0; p < partsPerFrame; ++p) frame.bodyParts.push_back(BodyPart{1000 * f + p, 0, p, -p, 0x0Fu << p});
        a.frames.push_back(frame);
    }
    return a;
}

AccessoryRecord Accessory(int32_t slot, uint16_t id, int32_t variant) {
    AccessoryRecord r;
    r.slot = slot;
    r.id = id;
    r.variant = variant;
    r.price = 30;
    // All four bytes differ, so a read at a shifted place or in the wrong byte order cannot give
    // the same value.
    r.notRead1 = 0x11223344;  // bytes the system never reads are still kept
    return r;
}

ItemRecord Item(int32_t slot, uint16_t id, int32_t kind = 0) {
    ItemRecord r;
    r.slot = slot;
    r.id = id;
    r.kind = kind;
    r.colour = 3;
    r.shown = 1;
    r.price = 50;
    // Items of kind 0 keep the initial part values; in the sample table just item 9 has its parts
    // filled in.
    if (kind) {
        r.part1 = 61;
        r.part2 = 31;
        r.part3 = 41;
    }
    return r;
}

// The repeats are deliberate. Backdrop 7 of kind 2 appears first with shown 0 and then with shown
// 2, accessory 1 and item 1 each appear twice, and two actions have id 1360 under the keys 1360
// and 21. Tests refer to these records by position, and the damaged-file test computes byte
// offsets from the four backdrops, so adding or reordering records means changing those tests as
// well.
TableFile SampleTable() {
    TableFile t;
    t.backdrops = {Backdrop(1, 7, 1, 20), Backdrop(2, 7, 0), Backdrop(2, 7, 2, 5), Backdrop(1, -3, 1)};
    t.actions = {MakeAction(1353, 1353, 3, 2), MakeAction(1360, 1360, 1), MakeAction(1400, 20, 2, 0),
                 MakeAction(1360, 21, 1)};
    t.accessories = {Accessory(8, 1, 2), Accessory(9, 2, 0), Accessory(9, 1, 5)};
    t.items = {Item(0, 1), Item(6, 9, 1), Item(2, 65535), Item(3, 1)};
    return t;
}

// The picture has 2 x 2 pixels of 4 bytes, so with its 24-byte header it takes 40 bytes of the
// archive. Its key works out to 1050000000.
Archive OnePicture() {
    Archive a;
    a.Add(MakeImageKey(1, 5, 0, 0, 0, 0), Picture::Filled(2, 2, 1, 2, 3, 255));
    return a;
}

// The fixture has no set-up of its own: nothing is loaded or cleared between tests.
class CatalogueLoad : public ::testing::Test {};

TEST_F(CatalogueLoad, KeepsEveryRecordAsStored) {
    const std::string folder = CaseFolder("records");
    const TableFile table = SampleTable();
    // The table gets another name than the avatar.dat used elsewhere, so the load has to honour
    // the name it is given.
    WriteCatalogue(folder, table, OnePicture(), "pimlo.dat");
    ASSERT_TRUE(LoadAvatarData(folder, "pimlo.dat", false)) << LastCatalogueError();

    // Sizes are checked with ASSERT because the lines below index into the tables; going on after
    // a short table would read past its end.
    ASSERT_EQ(Backdrops().size(), 4u);
    EXPECT_EQ(Backdrops()[0].price, 20);
    // The value 2 must survive as stored and not be reduced to a yes or no.
    EXPECT_EQ(Backdrops()[2].shown, 2);
    ASSERT_EQ(Accessories().size(), 3u);
    EXPECT_EQ(Accessories()[0].slot, 8);
    EXPECT_EQ(Accessories()[0].variant, 2);
    EXPECT_EQ(Accessories()[0].notRead1, 0x11223344);
    ASSERT_EQ(Items().size(), 4u);
    EXPECT_EQ(Items()[1].kind, 1);
    EXPECT_EQ(Items()[1].part2, 31);
    // The largest 16-bit id; read as a signed number it would come back as -1.
    EXPECT_EQ(Items()[2].id, 65535);

    // The player keeps action 1360; every action keeps its frames, layers and body parts.
    ASSERT_EQ(Actions().size(), 4u);
    // The player's table has the same order and length as the file, so record i of one can be
    // compared with record i of the other.
    for (size_t i = 0; i < table.actions.size(); ++i) {
        const Action& want = table.actions[i];
        const ActionRecord& got = Actions()[i];
        SCOPED_TRACE("action " + std::to_string(i));
        EXPECT_EQ(got.id, want.id);
        EXPECT_EQ(got.key, want.key);
        EXPECT_EQ(got.price, want.price);
        // The stored count and the length of the frame list are separate members and both have to
        // agree with the source.
        ASSERT_EQ(got.frameCount, static_cast<int32_t>(want.frames.size()));
        ASSERT_EQ(got.frames.size(), want.frames.size());
        for (size_t f = 0; f < want.frames.size(); ++f) {
            SCOPED_TRACE("frame " + std::to_string(f));
            EXPECT_EQ(got.frames[f].duration, want.frames[f].duration);
            EXPECT_EQ(got.frames[f].bodyTurn, want.frames[f].bodyTurn);
            for (int l = 0; l < FRAME_LAYER_COUNT; ++l) {
                EXPECT_EQ(got.frames[f].layers[l].image, want.frames[f].layers[l].image) << "layer " << l;
                EXPECT_EQ(got.frames[f].layers[l].turn, want.frames[f].layers[l].turn) << "layer " << l;
            }
            // Compared with plain numbers, so the check does not depend on what MakeAction stored.
            EXPECT_EQ(got.frames[f].layers[0].x, 5);
            EXPECT_EQ(got.frames[f].layers[0].y, -6);
            // For action 1400 both sizes are 0 and the loop below does not run; the assertion
            // still proves that no parts were made up.
            ASSERT_EQ(got.frames[f].bodyParts.size(), want.frames[f].bodyParts.size());
            for (size_t p = 0; p < want.frames[f].bodyParts.size(); ++p) {
                EXPECT_EQ(got.frames[f].bodyParts[p].image, want.frames[f].bodyParts[p].image);
                EXPECT_EQ(got.frames[f].bodyParts[p].y, want.frames[f].bodyParts[p].y);
                EXPECT_EQ(got.frames[f].bodyParts[p].directionMask, want.frames[f].bodyParts[p].directionMask);
            }
        }
    }
}

// The sample has two actions with id 1360, at positions 1 and 3, so four records shrink to two.
TEST_F(CatalogueLoad, EditorDropsEveryAction1360AndLaterActionsMoveUp) {
    const std::string folder = CaseFolder("drop1360");
    WriteCatalogue(folder, SampleTable(), OnePicture());
    ASSERT_TRUE(LoadAvatarData(folder, "avatar.dat", true)) << LastCatalogueError();
    ASSERT_EQ(Actions().size(), 2u);
    EXPECT_EQ(Actions()[0].id, 1353u);
    EXPECT_EQ(Actions()[1].id, 1400u);  // was third, now second
    // The action with key 21 is gone because its id is 1360: the editor filters by id, not by key.
    EXPECT_EQ(FindAction(21), nullptr);
    EXPECT_EQ(FindAction(1360), nullptr);
}

// Results are compared as addresses, not values, because that is what shows which of several
// matching records was chosen.
TEST_F(CatalogueLoad, LookupsFollowTheirRules) {
    const std::string folder = CaseFolder("lookups");
    WriteCatalogue(folder, SampleTable(), OnePicture());
    ASSERT_TRUE(LoadAvatarData(folder, "avatar.dat", false)) << LastCatalogueError();

    EXPECT_EQ(FindItem(0), nullptr);
    EXPECT_EQ(FindAccessory(-5), nullptr);
    EXPECT_EQ(FindItem(1), &Items()[0]);  // the first in file order
    EXPECT_EQ(FindItem(65535), &Items()[2]);
    // The sum is 131071, whose low 16 bits are 65535 again. A lookup that cut the argument down to
    // 16 bits would wrongly return the item above.
    EXPECT_EQ(FindItem(65535 + 65536), nullptr);  // the stored id is 16 bits wide
    EXPECT_EQ(FindItem(2), nullptr);
    // Accessory 1 is stored at positions 0 and 2, and the earlier one wins, as with items.
    EXPECT_EQ(FindAccessory(1), &Accessories()[0]);
    // The id comes first and the kind second, the reverse of the order in the Backdrop builder.
    EXPECT_EQ(FindBackdrop(7, 1), &Backdrops()[0]);
    EXPECT_EQ(FindBackdrop(7, 2), &Backdrops()[2]);  // the withdrawn one before it is skipped
    EXPECT_EQ(FindBackdrop(-3, 1), &Backdrops()[3]);  // no lower bound on backdrop ids
    EXPECT_EQ(FindBackdrop(7, 3), nullptr);
    EXPECT_EQ(FindAction(1353), &Actions()[0]);
    // Key 20 belongs to the action with id 1400, so this finds it by key.
    EXPECT_EQ(FindAction(20), &Actions()[2]);
    // 65556 cut down to 16 bits would be 20, so the comparison must use the full width.
    EXPECT_EQ(FindAction(20 + 65536), nullptr);
}

TEST_F(CatalogueLoad, CountsOfZeroOrBelowGiveEmptyTables) {
    const std::string folder = CaseFolder("emptycounts");
    std::vector<uint8_t> bytes;
    // The header holds the start of three sections. Backdrops and actions share the one at 12 with
    // two 4-byte counts, accessories start at 20 and items at 24, so the whole file is 28 bytes.
    for (uint32_t v : {12u, 20u, 24u}) PutU32(bytes, v);
    // The file is written by hand because a negative count cannot come from the size of a list.
    PutI32(bytes, -4);  // backdrops
    PutI32(bytes, 0);   // actions
    PutI32(bytes, 0);   // accessories
    PutI32(bytes, -1);  // items
    WriteFile(folder + "\\data\\avatar.dat", bytes);
    // The picture files have to be good ones, since a load without them fails whatever the table
    // holds.
    const Archive archive = OnePicture();
    WriteFile(folder + "\\data\\avatar.inx", archive.IndexBytes());
    WriteFile(folder + "\\data\\avatar.iso", archive.iso);
    ASSERT_TRUE(LoadAvatarData(folder, "avatar.dat", true)) << LastCatalogueError();
    EXPECT_TRUE(Backdrops().empty());
    EXPECT_TRUE(Actions().empty());
    EXPECT_TRUE(Accessories().empty());
    EXPECT_TRUE(Items().empty());
}

TEST_F(CatalogueLoad, IndexKeepsTheFirstOfTwoEntriesWithOneKey) {
    const std::string folder = CaseFolder("duplicatekey");
    Archive archive = OnePicture();
    // The second entry has the same key but offset 7 and size 99, so the values read back tell
    // which of the two was kept.
    archive.entries.push_back({archive.entries[0].key, 7, 99});
    // A negative key is an ordinary key to the index. Its entry covers just the 24 header bytes.
    archive.entries.push_back({-5, 0, 24});
    WriteCatalogue(folder, SampleTable(), archive);
    ASSERT_TRUE(LoadAvatarData(folder, "avatar.dat", true)) << LastCatalogueError();
    ItemIndexEntry entry;
    ASSERT_TRUE(LookUpImage(1050000000, entry));
    EXPECT_EQ(entry.offset, 0u);
    // The 24-byte header plus 2 x 2 pixels of 4 bytes: the first entry's 40 bytes, not the 99 of
    // the duplicate.
    EXPECT_EQ(entry.size, 24u + 16u);
    EXPECT_TRUE(LookUpImage(-5, entry));
    // Three entries went in under two different keys.
    EXPECT_EQ(ItemIndex().size(), 2u);
    EXPECT_EQ(ItemArchiveSize(), archive.iso.size());
}

TEST_F(CatalogueLoad, MissingFilesFailButAMissingPaletteDoesNot) {
    EXPECT_FALSE(LoadAvatarData("", "avatar.dat", true));
    struct Case {
        const char* name;
        const char* removed;
    } cases[] = {{"no_table", "\\data\\avatar.dat"}, {"no_index", "\\data\\avatar.inx"}, {"no_archive", "\\data\\avatar.iso"}};
    for (const Case& c : cases) {
        const std::string folder = CaseFolder(c.name);
        WriteCatalogue(folder, SampleTable(), OnePicture());
        // A complete catalogue is written first and one file is then taken away, so the failure
        // can only come from that file.
        DeleteFileAtW(Wide(folder + c.removed));
        EXPECT_FALSE(LoadAvatarData(folder, "avatar.dat", true)) << c.name;
        // The first six characters are the folder part, so "\data\avatar.inx" is searched for as
        // "avatar.inx".
        EXPECT_NE(LastCatalogueError().find(std::string(c.removed).substr(6)), std::string::npos)
            << c.name << ": " << LastCatalogueError();
    }
    // No palette file is written for this folder, and the load has to succeed all the same.
    const std::string folder = CaseFolder("no_palettes");
    WriteCatalogue(folder, SampleTable(), OnePicture());
    EXPECT_TRUE(LoadAvatarData(folder, "avatar.dat", true)) << LastCatalogueError();
}

// Damaged tables: each case bends a good file; the load fails with a message naming the file
// and the tables that were loaded before keep their content.
// The tables in the order the load fills them (backdrops with actions, accessories, the
// picture index with the archive, items), each as a text of its records.
std::vector<std::string> TablesByStep() {
    // Backdrops and actions share one text because a single step loads them together. The good
    // catalogue of the damaged-file test gives "backdrops 1:42; actions 77x2 78x1 79x3", the
    // number after the x being the count of frames.
    std::string actions = "backdrops";
    for (const auto& r : Backdrops()) actions += " " + std::to_string(r.kind) + ":" + std::to_string(r.id);
    actions += "; actions";
    for (const auto& r : Actions()) actions += " " + std::to_string(r.id) + "x" + std::to_string(r.frames.size());
    std::string accessories = "accessories";
    for (const auto& r : Accessories()) accessories += " " + std::to_string(r.id);
    std::string index = "index";
    for (const auto& [key, entry] : ItemIndex()) index += " " + std::to_string(key) + "@" + std::to_string(entry.offset);
    index += "; archive " + std::to_string(ItemArchiveSize());
    std::string items = "items";
    for (const auto& r : Items()) items += " " + std::to_string(r.id);
    // The position in this list is the step number that failingStep refers to, so the order must
    // not change.
    return {actions, accessories, index, items};
}

TEST_F(CatalogueLoad, DamagedFilesFailWithAMessageNamingTheFile) {
    struct Case {
        const char* name;
        const char* file;
        int failingStep;  // of TablesByStep: the steps before it loaded the damaged catalogue
        std::function<void(std::vector<uint8_t>&)> bend;
    };
    // Writes the value with its lowest byte first, as the files store it: 0x7FFFFFF0 becomes F0 FF
    // FF 7F. The four bytes must already exist, because the vector is not grown.
    const auto setU32 = [](std::vector<uint8_t>& b, size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    // Header, backdrop count, four backdrops of 16 bytes and the action count: 12 + 4 + 64 + 4 =
    // 84. The action count is therefore at 80 and the first action's frame count at 88; its frames
    // start 17 bytes in, at 101.
    const size_t firstAction = 12 + 4 + 4 * 16 + 4;
    // The section starts at bytes 0, 4 and 8 fail in steps 0, 1 and 3, because the picture files
    // are read as step 2, before the items. The large counts also test the size arithmetic:
    // 0x40000000 times 4 is 2^32, which is 0 in 32 bits.
    const Case cases[] = {
        {"header_truncated", "avatar.dat", 0, [](auto& b) { b.resize(10); }},
        {"section_a_beyond_end", "avatar.dat", 0, [&](auto& b) { setU32(b, 0, 0x7FFFFFF0u); }},
        {"section_b_beyond_end", "avatar.dat", 1, [&](auto& b) { setU32(b, 4, static_cast<uint32_t>(b.size())); }},
        {"section_c_beyond_end", "avatar.dat", 3, [&](auto& b) { setU32(b, 8, 0xFFFFFFFFu); }},
        {"backdrop_count_too_big", "avatar.dat", 0, [&](auto& b) { setU32(b, 12, 100000); }},
        {"action_count_too_big", "avatar.dat", 0, [&](auto& b) { setU32(b, firstAction - 4, 0x7FFFFFFF); }},
        {"frame_count_negative", "avatar.dat", 0, [&](auto& b) { setU32(b, firstAction + 4, 0xFFFFFFFFu); }},
        {"frame_count_too_big", "avatar.dat", 0, [&](auto& b) { setU32(b, firstAction + 4, 0x10000000); }},
        {"body_part_count_too_big", "avatar.dat", 0, [&](auto& b) { setU32(b, firstAction + 17 + 12, 0xFFFFFFFFu); }},
        {"truncated_inside_frame", "avatar.dat", 0, [&](auto& b) { b.resize(firstAction + 17 + 100); }},
        {"index_count_too_big", "avatar.inx", 2, [&](auto& b) { setU32(b, 0, 0x40000000); }},
        {"index_truncated", "avatar.inx", 2, [](auto& b) { b.resize(b.size() - 1); }},
        {"index_empty", "avatar.inx", 2, [](auto& b) { b.clear(); }},
        {"archive_empty", "avatar.iso", 2, [](auto& b) { b.clear(); }},
    };
    // A good catalogue unlike the damaged ones is loaded first: the failing step leaves its
    // table, and the steps after it theirs, as they were (neither emptied nor half-read);
    // the steps before it keep what they loaded.
    const std::string good = CaseFolder("damaged_good");
    // Each of the four texts must differ from the sample's, or the comparison at the end could not
    // tell a kept table from a replaced one.
    TableFile goodTable;
    goodTable.backdrops = {Backdrop(1, 42, 1)};
    goodTable.actions = {MakeAction(77, 77, 2), MakeAction(78, 78, 1), MakeAction(79, 79, 3)};
    goodTable.accessories = {Accessory(8, 3, 1), Accessory(9, 4, 0)};
    goodTable.items = {Item(0, 11), Item(2, 12)};
    Archive goodArchive = OnePicture();
    // The second picture makes the index and the archive size differ from the sample's as well.
    goodArchive.Add(MakeImageKey(2, 6, 0, 0, 0, 0), Picture::Filled(3, 1, 4, 5, 6, 255));
    WriteCatalogue(good, goodTable, goodArchive);
    const std::string sample = CaseFolder("damaged_sample");
    WriteCatalogue(sample, SampleTable(), OnePicture());
    ASSERT_TRUE(LoadAvatarData(sample, "avatar.dat", false)) << LastCatalogueError();
    // The damaged files are bent copies of this same sample, so these are the texts expected from
    // the steps that succeed before the failure.
    const std::vector<std::string> fromSample = TablesByStep();
    ASSERT_TRUE(LoadAvatarData(good, "avatar.dat", false)) << LastCatalogueError();
    const std::vector<std::string> fromGood = TablesByStep();
    for (const Case& c : cases) {
        // Reloaded for each case because a failed load may already have replaced some tables: a
        // failure in step 3 leaves steps 0 to 2 holding the sample.
        ASSERT_TRUE(LoadAvatarData(good, "avatar.dat", false)) << LastCatalogueError();
        const std::string folder = CaseFolder(std::string("damaged_") + c.name);
        TableFile table = SampleTable();
        Archive archive = OnePicture();
        std::vector<uint8_t> bytes[3] = {table.Bytes(), archive.IndexBytes(), archive.iso};
        const std::string names[3] = {"avatar.dat", "avatar.inx", "avatar.iso"};
        for (int i = 0; i < 3; ++i) {
            // Just the named file is bent; the other two are written intact, so the error message
            // has to name this one.
            if (names[i] == c.file) c.bend(bytes[i]);
            WriteFile(folder + "\\data\\" + names[i], bytes[i]);
        }
        EXPECT_FALSE(LoadAvatarData(folder, "avatar.dat", false)) << c.name;
        EXPECT_NE(LastCatalogueError().find(c.file), std::string::npos) << c.name << ": " << LastCatalogueError();
        const std::vector<std::string> now = TablesByStep();
        // For section_c_beyond_end the first three texts must be the sample's and the items still
        // "items 11 12"; for header_truncated all four must be the good catalogue's.
        for (int step = 0; step < 4; ++step)
            EXPECT_EQ(now[step], step < c.failingStep ? fromSample[step] : fromGood[step]) << c.name;
    }
}

}  // namespace
