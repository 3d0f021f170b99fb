// The outfit store: which files its scan takes and under which key, and handles that must
// not name a file.
#include <gtest/gtest.h>

#include "avatar/outfit/OutfitStore.h"
#include "tests/avatar/CatalogueFiles.h"

using namespace testfiles;

namespace {

// The tests write small files into a case folder, point a store at it and compare its records map,
// its folder or the disk with what was planted. Open leaves the store on the Pimlo subfolder and
// fills records; later Scan calls work on whatever folder and records hold by then, so some tests
// change those by hand first. WithStamp derives timeStamp and item1 from one number, so a record
// can be traced back to the file it came from.
OutfitRecord WithStamp(int32_t stamp) {
    OutfitRecord r;
    r.timeStamp = stamp;
    r.item1 = stamp + 1;
    return r;
}

TEST(OutfitStore, ScanTakesOnlyNamesEndingInCfg) {
    const std::string folder = CaseFolder("store_scan");
    struct File {
        const char* name;
        const char* key;  // null = not taken
    } files[] = {
        {"bob.cfg", "bob"},
        {"bob.v2.cfg", "bob.v2"},  // the extension starts at the last dot
        {"bob.cfg.bak", nullptr},
        {"carol.CFG", nullptr},  // the case must match
        {".hidden.cfg", nullptr},
        {"cfg", nullptr},
        {"dave.dat", nullptr},
        {"\xC3\xA9lodie.cfg", "\xC3\xA9lodie"},  // keys are UTF-8
    };
    int stamp = 100;
    // Stamps follow table order, 100 for bob.cfg up to 107 for the last row, so a file taken under
    // a wrong key still shows by its stamp.
    for (const File& f : files) WriteOutfitRecord(Wide(folder + "\\Pimlo\\" + f.name), WithStamp(stamp++));
    OutfitStore store;
    store.Open(Wide(folder));
    EXPECT_EQ(store.folder, Wide(folder + "\\Pimlo"));
    size_t taken = 0;
    stamp = 100;
    for (const File& f : files) {
        const int32_t want = stamp++;
        if (!f.key) {
            // A refused file has no key to look up, so every record is searched for its stamp
            // instead.
            for (const auto& [key, record] : store.records) EXPECT_NE(record.timeStamp, want) << f.name << " taken";
            continue;
        }
        ++taken;
        // Looking up with find keeps a missing key from being inserted, which operator[] would do
        // and so upset the size check at the end.
        const auto found = store.records.find(f.key);
        ASSERT_NE(found, store.records.end()) << f.name;
        EXPECT_EQ(found->second.timeStamp, want) << f.name;
    }
    EXPECT_EQ(store.records.size(), taken);
}

TEST(OutfitStore, ShortFilesAreNotTakenAndZeroAnExistingEntry) {
    const std::string folder = CaseFolder("store_short");
    WriteFile(folder + "\\Pimlo\\short.cfg", std::vector<uint8_t>(43, 1));
    WriteOutfitRecord(Wide(folder + "\\Pimlo\\kept.cfg"), WithStamp(5));
    OutfitStore store;
    store.Open(Wide(folder));
    EXPECT_EQ(store.records.count("short"), 0u);
    ASSERT_EQ(store.records.count("kept"), 1u);

    // The file short.cfg was ignored while it had no entry. With an entry planted under its key,
    // the rescan must zero that entry rather than leave stamp 9 in it.
    store.records["short"] = WithStamp(9);
    WriteFile(folder + "\\Pimlo\\kept.cfg", std::vector<uint8_t>(10, 1));
    store.Scan();
    // Comparing encoded bytes with a zero-filled vector covers the whole encoded record, not just
    // the stamp.
    EXPECT_EQ(EncodeOutfitRecord(store.records["short"]), std::vector<uint8_t>(OUTFIT_RECORD_SIZE));
    EXPECT_EQ(EncodeOutfitRecord(store.records["kept"]), std::vector<uint8_t>(OUTFIT_RECORD_SIZE));

    // A rescan reads a changed file into its existing entry.
    WriteOutfitRecord(Wide(folder + "\\Pimlo\\kept.cfg"), WithStamp(77));
    store.Scan();
    EXPECT_EQ(store.records["kept"].timeStamp, 77);
}

TEST(OutfitStore, OpenCreatesTheFolderAndAnUnlistableFolderChangesNothing) {
    const std::string folder = CaseFolder("store_open") + "\\fresh";
    CreateFolderW(Wide(folder));
    OutfitStore store;
    store.Open(Wide(folder));
    std::vector<std::u16string> names;
    EXPECT_TRUE(ListFolderW(Wide(folder + "\\Pimlo"), names));

    store.records["x"] = WithStamp(1);
    // This folder was never created, so listing it fails and Scan has to leave the planted record
    // alone.
    store.folder = Wide(folder + "\\missing");
    store.Scan();
    EXPECT_EQ(store.records.size(), 1u);
    EXPECT_EQ(store.records["x"].timeStamp, 1);
}

// Temporaries of a replace that a crash interrupted are removed by the next scan; files that
// only look alike stay.
TEST(OutfitStore, ScanRemovesTemporariesACrashLeftBehind) {
    const std::string folder = CaseFolder("store_temporaries");
    const std::string pimlo = folder + "\\Pimlo\\";
    WriteOutfitRecord(Wide(pimlo + "bob.cfg"), WithStamp(3));
    // A name is removed only when two numeric parts stand between the record file's name and a
    // final .tmp. The refused rows break this one way each: a letter for a number, a single
    // number, no record name, or another ending.
    const struct {
        const char* name;
        bool removed;
    } files[] = {
        {"bob.cfg.1234.0.tmp", true},
        {"me.dat.7.15.tmp", true},
        {"bob.cfg.x.0.tmp", false},
        {"bob.cfg.12.tmp", false},
        {"notes.tmp", false},
        {"bob.cfg.1.2.tmp.cfg", false},
    };
    for (const auto& f : files) WriteFile(pimlo + f.name, {1, 2, 3});
    OutfitStore store;
    store.Open(Wide(folder));
    for (const auto& f : files) {
        std::vector<uint8_t> bytes;
        EXPECT_EQ(!ReadFileBytesW(Wide(pimlo + f.name), bytes), f.removed) << f.name;
    }
    EXPECT_EQ(store.records["bob"].timeStamp, 3);
}

TEST(OutfitStore, HandlesThatAreNoPlainFileNameNameNoFile) {
    OutfitStore store;
    store.folder = u"C:\\prog\\Pimlo";
    std::u16string path;
    ASSERT_TRUE(store.FilePathFor("live:alice", u".cfg", path) == false);
    ASSERT_TRUE(store.FilePathFor("alice.smith", u".cfg", path));
    EXPECT_EQ(path, u"C:\\prog\\Pimlo\\alice.smith.cfg");
    // The rows cover parent steps, a separator, an empty handle, a reserved Windows device name
    // and a byte that is not valid UTF-8.
    for (const char* bad : {"..\\..\\x", "a/b", "", "CON", "\xFF"}) {
        // The marker is set again for each handle, to show that a refusal leaves the output path
        // untouched.
        path = u"unchanged";
        EXPECT_FALSE(store.FilePathFor(bad, u".dat", path)) << bad;
        EXPECT_EQ(path, u"unchanged") << bad;
    }
}

}  // namespace
