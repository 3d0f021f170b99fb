// Outfit records and account files: their exact bytes, short and damaged files, and writes
// that never leave a damaged file in place of a good one.
#include <gtest/gtest.h>

#include "framework/io/ByteReader.h"
#include "framework/io/ByteWriter.h"
#include "framework/io/FileAccess.h"
#include "avatar/outfit/OutfitFiles.h"
#include "tests/avatar/CatalogueFiles.h"

using namespace testfiles;

namespace {

// Encodes outfit records and account files, reads them back whole, shortened or damaged, and
// checks both the returned result and what the output arguments hold afterwards. Sample() gives
// the record tests fields whose bytes can be told apart. Layout and damage tests work on byte
// vectors in memory, while the rest write beneath the Pimlo subfolder of a folder named for the
// case. The failure tests first put known content in the outputs or on disk, so that an unwanted
// change shows.
OutfitRecord Sample() {
    OutfitRecord r;
    r.timeStamp = -123456;
    r.backdropA = 3;
    // Four different bytes, so a wrong byte order cannot pass unnoticed.
    r.backdropB = 0x01020304;
    // Stored in a single byte, so it appears in the file as 255.
    r.colourIndex = -1;
    r.item0 = 11;
    r.colour0 = 1;
    r.item1 = 61;
    r.colour1 = 255;
    r.item2 = 21;
    r.colour2 = 2;
    r.item3 = 31;
    r.colour3 = 3;
    r.item4 = 41;
    r.colour4 = 4;
    r.accessory = 7;
    return r;
}

// The caller must leave at least four bytes after the offset, since the reader is told it has four
// without looking at the vector's size.
int32_t I32At(const std::vector<uint8_t>& b, size_t at) {
    ByteReader in(b.data() + at, 4);
    int32_t v = 0;
    in.I32(v);
    return v;
}

TEST(OutfitRecordFile, FieldsLieAtTheirOffsets) {
    const std::vector<uint8_t> b = EncodeOutfitRecord(Sample());
    ASSERT_EQ(b.size(), OUTFIT_RECORD_SIZE);
    // Three integers fill bytes 0 to 11 and the colour index is byte 12. Five packed groups of a
    // four-byte item and a one-byte colour follow from 13, so item2 lies at 13 + 2 * 5 = 23 and
    // its colour at 27. Bytes 38 and 39 are zero, and the accessory starts at 40.
    struct Field {
        const char* name;
        size_t offset;
        int32_t value;
    } int32Fields[] = {{"timeStamp", 0, -123456}, {"backdropA", 4, 3},  {"backdropB", 8, 0x01020304},
                       {"item0", 13, 11},         {"item1", 18, 61},    {"item2", 23, 21},
                       {"item3", 28, 31},         {"item4", 33, 41},    {"accessory", 40, 7}};
    for (const Field& f : int32Fields) EXPECT_EQ(I32At(b, f.offset), f.value) << f.name;
    const std::pair<size_t, int> bytes[] = {{12, 255}, {17, 1}, {22, 255}, {27, 2}, {32, 3}, {37, 4}, {38, 0}, {39, 0}};
    for (const auto& [offset, value] : bytes) EXPECT_EQ(b[offset], value) << "byte " << offset;
}

TEST(OutfitRecordFile, WriteThenReadRoundTrips) {
    const std::string folder = CaseFolder("outfit_roundtrip");
    const std::u16string path = Wide(folder + "\\Pimlo\\alice.cfg");
    ASSERT_TRUE(WriteOutfitRecord(path, Sample()));
    OutfitRecord read;
    ASSERT_TRUE(ReadOutfitRecord(path, read));
    // Comparing the encodings covers each stored field at once.
    EXPECT_EQ(EncodeOutfitRecord(read), EncodeOutfitRecord(Sample()));

    // A second write replaces the file whole; no temporary is left beside it.
    OutfitRecord changed = Sample();
    changed.accessory = 9;
    ASSERT_TRUE(WriteOutfitRecord(path, changed));
    ASSERT_TRUE(ReadOutfitRecord(path, read));
    EXPECT_EQ(read.accessory, 9);
    std::vector<std::u16string> names;
    ASSERT_TRUE(ListFolderW(Wide(folder + "\\Pimlo"), names));
    size_t files = 0;
    // The folder's own "." and ".." entries are left out of the count.
    for (const auto& n : names) files += n != u"." && n != u"..";
    EXPECT_EQ(files, 1u);
}

TEST(OutfitRecordFile, ShortMissingAndLongFiles) {
    const std::string folder = CaseFolder("outfit_short");
    std::vector<uint8_t> bytes = EncodeOutfitRecord(Sample());
    bytes.pop_back();
    WriteFile(folder + "\\Pimlo\\short.cfg", bytes);
    // Filled beforehand, so that the zeroing done by the failed read can be seen.
    OutfitRecord r = Sample();
    EXPECT_FALSE(ReadOutfitRecord(Wide(folder + "\\Pimlo\\short.cfg"), r));
    EXPECT_EQ(EncodeOutfitRecord(r), std::vector<uint8_t>(OUTFIT_RECORD_SIZE)) << "a short file zeroes the record";

    r = Sample();
    EXPECT_FALSE(ReadOutfitRecord(Wide(folder + "\\Pimlo\\missing.cfg"), r));
    EXPECT_EQ(r.accessory, 7) << "a missing file leaves the record untouched";

    bytes = EncodeOutfitRecord(Sample());
    // Extra bytes after a full record are ignored, unlike missing ones.
    bytes.insert(bytes.end(), {1, 2, 3});
    WriteFile(folder + "\\Pimlo\\long.cfg", bytes);
    OutfitRecord longer;
    EXPECT_TRUE(ReadOutfitRecord(Wide(folder + "\\Pimlo\\long.cfg"), longer));
    EXPECT_EQ(longer.timeStamp, -123456);

    // The write does not create a missing folder; it fails.
    EXPECT_FALSE(WriteOutfitRecord(Wide(folder + "\\no such folder\\x.cfg"), Sample()));
}

TEST(AckFile, EmptyMapHoldsTheNameAndACountOfZero) {
    // The name's length is 4 because it counts the NUL after "bob". The last four bytes are the
    // number of acknowledgements.
    const std::vector<uint8_t> want = {4, 0, 0, 0, 'b', 'o', 'b', 0, 0, 0, 0, 0};
    EXPECT_EQ(EncodeAckFile("bob", {}), want);
    const std::vector<uint8_t> unnamed = {1, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(EncodeAckFile("", {}), unnamed);
}

TEST(AckFile, AcknowledgementsGoInAscendingByteOrderAndRoundTrip) {
    const AckMap acks = {{"zed", 1}, {"Amy", -2}, {"\xC3\xA9mile", 3}, {"amy", 4}};
    const std::vector<uint8_t> b = EncodeAckFile("account", acks);
    ByteReader in(b.data(), b.size());
    // Steps over the name: its four-byte length, then "account" and its NUL, 8 bytes.
    in.Skip(4 + 8);
    uint32_t count = 0;
    in.U32(count);
    ASSERT_EQ(count, 4u);
    std::vector<std::string> order;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t m = 0;
        in.U32(m);
        // The stored length includes the NUL, so the key is one byte shorter. The NUL and the
        // four-byte value are skipped afterwards.
        std::string key(m - 1, '\0');
        in.Bytes(key.data(), m - 1);
        in.Skip(1 + 4);
        order.push_back(key);
    }
    // The first bytes are 0x41, 0x61, 0x7A and 0xC3. Compared as signed characters, 0xC3 would be
    // negative and the last key would come first.
    EXPECT_EQ(order, (std::vector<std::string>{"Amy", "amy", "zed", "\xC3\xA9mile"}));  // bytes, unsigned

    const std::string folder = CaseFolder("ack_roundtrip");
    const std::u16string path = Wide(folder + "\\Pimlo\\me.dat");
    ASSERT_TRUE(WriteAckFile(path, "account", acks));
    // Old content in both outputs shows that the read replaces the map and does not merge into it.
    std::string name = "old";
    AckMap read = {{"stale", 1}};
    ASSERT_TRUE(ReadAckFile(path, name, read));
    EXPECT_EQ(name, "account");
    EXPECT_EQ(read, acks);
}

TEST(AckFile, DamagedFilesAreRefused) {
    // The length is passed separately from the text, so that a case can state one that does not
    // fit.
    const auto text = [](std::vector<uint8_t>& b, uint32_t length, const std::string& s) {
        PutU32(b, length);
        b.insert(b.end(), s.begin(), s.end());
    };
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty file", {}});
    {
        std::vector<uint8_t> b;
        // Properly ended, but its 201 bytes are one over the limit of 200.
        text(b, 201, std::string(200, 'n') + '\0');
        PutU32(b, 0);
        cases.push_back({"name of 201 bytes", b});
    }
    {
        std::vector<uint8_t> b;
        // The length is within the limit, so the lack of a NUL is what gets it refused.
        text(b, 200, std::string(200, 'n'));
        PutU32(b, 0);
        cases.push_back({"name of 200 bytes without a NUL", b});
    }
    {
        std::vector<uint8_t> b;
        text(b, 4, std::string("bob") + '\0');
        PutU32(b, 1);
        text(b, 200, std::string(200, 'k'));
        PutI32(b, 1);
        cases.push_back({"key of 200 bytes without a NUL", b});
    }
    {
        std::vector<uint8_t> b;
        text(b, 4, std::string("bob") + '\0');
        // Claims a huge number of entries with no bytes behind them.
        PutU32(b, 0x10000000);
        cases.push_back({"count beyond the file", b});
    }
    {
        std::vector<uint8_t> b;
        text(b, 4, std::string("bob") + '\0');
        PutU32(b, 1);
        text(b, 300, "k");
        cases.push_back({"key length 300", b});
    }
    {
        std::vector<uint8_t> b;
        text(b, 4, std::string("bob") + '\0');
        PutU32(b, 1);
        text(b, 2, std::string("k") + '\0');
        // One byte stands where the four-byte value should be.
        b.push_back(1);
        cases.push_back({"value truncated", b});
    }
    {
        std::vector<uint8_t> b;
        text(b, 9, "bob");
        cases.push_back({"name truncated", b});
    }
    for (const Case& c : cases) {
        std::string name = "kept";
        AckMap acks = {{"kept", 1}};
        EXPECT_FALSE(ParseAckFile(c.bytes.data(), c.bytes.size(), name, acks)) << c.name;
        // A refused file must leave both outputs untouched, so the parser may hand over its
        // results only once the whole file has been accepted.
        EXPECT_EQ(name, "kept") << c.name;
        EXPECT_EQ(acks.size(), 1u) << c.name;
    }
}

TEST(AckFile, TextsEndAtTheirFirstNulAndTheFirstOfTwoKeysWins) {
    std::vector<uint8_t> b;
    PutU32(b, 200);
    // The explicit length of 8 keeps the NUL inside the literal, and 192 more letters make the
    // stated 200 bytes. The last byte is no NUL, but the one after "ann" is enough to end the
    // text.
    const std::string name = std::string("ann\0junk", 8) + std::string(192, 'x');
    b.insert(b.end(), name.begin(), name.end());
    PutU32(b, 2);
    // The same key is written twice; 5 is read first and stays.
    for (int32_t value : {5, 6}) {
        PutU32(b, 4);
        b.insert(b.end(), {'k', 'e', 'y', 0});
        PutI32(b, value);
    }
    std::string got;
    AckMap acks;
    ASSERT_TRUE(ParseAckFile(b.data(), b.size(), got, acks));
    EXPECT_EQ(got, "ann");
    EXPECT_EQ(acks, (AckMap{{"key", 5}}));
}

TEST(AckFile, WritesThatCannotBeReadBackAreNotMade) {
    const std::string folder = CaseFolder("ack_limits");
    const std::u16string path = Wide(folder + "\\Pimlo\\me.dat");
    ASSERT_TRUE(WriteAckFile(path, "good", {{"a", 1}}));
    // 200 letters and a NUL need 201 bytes, more than the reader takes, so the write is refused
    // before the good file is replaced.
    EXPECT_FALSE(WriteAckFile(path, std::string(200, 'n'), {}));
    std::string name;
    AckMap acks;
    ASSERT_TRUE(ReadAckFile(path, name, acks));
    EXPECT_EQ(name, "good") << "the good file stays in place";

    // 199 letters and a NUL just fit in 200 bytes. A key that is too long is dropped and the write
    // still succeeds, whereas a name that is too long makes it fail.
    ASSERT_TRUE(WriteAckFile(path, std::string(199, 'n'), {{std::string(199, 'k'), 1}, {std::string(200, 'k'), 2}}));
    ASSERT_TRUE(ReadAckFile(path, name, acks));
    EXPECT_EQ(name.size(), 199u);
    EXPECT_EQ(acks, (AckMap{{std::string(199, 'k'), 1}})) << "a key no reader could take is left out";

    EXPECT_FALSE(ReadAckFile(Wide(folder + "\\Pimlo\\none.dat"), name, acks));
    // The map held an entry from the read before, so a missing file clears it. ParseAckFile, by
    // contrast, leaves its outputs alone when it refuses the bytes.
    EXPECT_TRUE(acks.empty());
}

}  // namespace

namespace {

// A replace that cannot finish leaves what was there and no temporary file beside it.
TEST(OutfitRecordFile, AFailedReplaceLeavesNoTemporary) {
    const std::string folder = CaseFolder("outfit_failed_replace");
    const std::u16string blocked = Wide(folder + "\\Pimlo\\blocked.cfg");
    ASSERT_TRUE(CreateFolderW(blocked));  // a folder where the file should go
    // Both writers are tried on the same blocked path, so a temporary left by either would show in
    // the count below.
    EXPECT_FALSE(WriteOutfitRecord(blocked, Sample()));
    EXPECT_FALSE(WriteAckFile(blocked, "name", {}));
    std::vector<std::u16string> names;
    ASSERT_TRUE(ListFolderW(Wide(folder + "\\Pimlo"), names));
    size_t entries = 0;
    for (const auto& n : names) entries += n != u"." && n != u"..";
    EXPECT_EQ(entries, 1u) << "only the folder itself";
}

}  // namespace
