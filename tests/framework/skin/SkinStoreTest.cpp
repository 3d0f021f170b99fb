// The UI image store: images by number with one shared texture per number, the index rules
// (first entry of an id counts), untouched records for unknown numbers, the cache cleared,
// damaged index and data files refused with their reason, and the generated sample pair.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/io/FileAccess.h"
#include "framework/render/RenderOps.h"
#include "framework/skin/SkinStore.h"
#include "framework/strings/Utf8Conversion.h"
#ifdef _WIN32
#include "framework/platform/Win32.h"
#endif

namespace {

using Bytes = std::vector<uint8_t>;

// Appends the low byte first, whatever the host's byte order: 1001001 (0x000F4629) becomes 29 46
// 0F 00.
void PutU32(Bytes& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A counting renderer: texture handles 1, 2, 3, ... and a log of what was made and deleted.
struct FakeRenderer {
    // The counters are static because Create and Delete have no object to keep them in. They
    // outlive a test, so SetUp has to reset them.
    static uint32_t next;
    static std::vector<uint32_t> deleted;
    static std::vector<uint8_t> firstPixel;  // blue byte of each texture's first pixel
    // An image without area gets handle 0, which stands for no texture, and its pixels are not
    // read.
    static void Create(uint32_t* handle, int32_t width, int32_t height, const uint8_t* pixels) {
        *handle = width > 0 && height > 0 ? next++ : 0;
        if (*handle) firstPixel.push_back(pixels[0]);
    }
    // The handle is logged before it is zeroed; the other way round, the log would hold only
    // zeros.
    static void Delete(uint32_t* handle) {
        deleted.push_back(*handle);
        *handle = 0;
    }
};
uint32_t FakeRenderer::next = 1;
std::vector<uint32_t> FakeRenderer::deleted;
std::vector<uint8_t> FakeRenderer::firstPixel;

// One image entry: header, then width x height pixels whose bytes are all `fill`.
void PutEntry(Bytes& data, int32_t ax, int32_t ay, int32_t w, int32_t h, uint8_t fill) {
    // The header takes 16 bytes. Without a positive width and height it stands alone, which lets a
    // case write a negative size without a negative byte count being passed to insert.
    for (int32_t v : {ax, ay, w, h}) PutU32(data, static_cast<uint32_t>(v));
    if (w > 0 && h > 0) data.insert(data.end(), static_cast<size_t>(w) * h * 4, fill);
}

// Builds a matching index and data file in memory. Add appends to both sides, and IndexBytes turns
// the collected entries into file bytes, so a case can damage a copy of either one.
struct SkinFiles {
    Bytes index;
    Bytes data;
    std::vector<std::array<uint32_t, 3>> entries;
    uint32_t Add(uint32_t id, int32_t ax, int32_t ay, int32_t w, int32_t h, uint8_t fill) {
        // The offset has to be taken before PutEntry grows the data. In SetUp the three images
        // start at 0, 32 and 60: 16 + 2 x 2 x 4 = 32 bytes, then 16 + 3 x 1 x 4 = 28.
        const uint32_t offset = static_cast<uint32_t>(data.size());
        PutEntry(data, ax, ay, w, h, fill);
        entries.push_back({id, offset, static_cast<uint32_t>(data.size() - offset)});
        return offset;
    }
    // Writes a 4-byte count, then 12 bytes an entry: id, offset, and length with the header
    // included. Three entries give 40 bytes.
    Bytes IndexBytes() const {
        Bytes b;
        PutU32(b, static_cast<uint32_t>(entries.size()));
        for (const auto& e : entries)
            for (uint32_t v : e) PutU32(b, v);
        return b;
    }
};

std::u16string Wide(const std::string& s) {
    return Utf8ToWide(s);
}

// Writes the pair into skin_cases/<name>/data and returns the program folder.
std::string WriteCase(const std::string& name, const Bytes& index, const Bytes& data) {
    // Each parent folder comes before its child. The results are not checked, since a folder may
    // remain from an earlier run; if one is really absent, the file writes below report it.
    CreateFolderW(u"skin_cases");
    const std::string folder = "skin_cases\\" + name;
    CreateFolderW(Wide(folder));
    CreateFolderW(Wide(folder + "\\data"));
    // An ASSERT returns without a value and would not compile in a function that returns a string,
    // hence EXPECT.
    EXPECT_TRUE(ReplaceFileContents(Wide(folder + "\\data\\inter.inx"), index));
    EXPECT_TRUE(ReplaceFileContents(Wide(folder + "\\data\\inter.dat"), data));
    return folder;
}

class SkinStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The renderer table is global, so it is saved before the fake functions go in and
        // TearDown puts it back for whatever runs next in this process.
        saved = g_renderOps;
        g_renderOps.CreateTexture = FakeRenderer::Create;
        g_renderOps.DeleteTexture = FakeRenderer::Delete;
        FakeRenderer::next = 1;
        FakeRenderer::deleted.clear();
        FakeRenderer::firstPixel.clear();
        files.Add(1001001, 3, 4, 2, 2, 0x11);
        files.Add(1001002, 5, 6, 3, 1, 0x22);
        files.Add(1001001, 7, 7, 1, 1, 0x33);  // the same id again: ignored
        folder = WriteCase("good", files.IndexBytes(), files.data);
        // Being fatal, a failure here keeps the test body from running against an empty store.
        ASSERT_TRUE(store.Load(folder)) << store.Error();
    }
    void TearDown() override { g_renderOps = saved; }

    RenderOps saved{};
    SkinFiles files;
    std::string folder;
    SkinStore store;
};

TEST_F(SkinStoreTest, OneTexturePerNumberSharedThroughTheCache) {
    ImageRecord a, b;
    ASSERT_TRUE(store.GetImage(1001001, a, true));
    EXPECT_EQ(a.anchorX, 3) << "the first entry of an id counts";
    EXPECT_EQ(a.anchorY, 4);
    EXPECT_EQ(a.width, 2);
    EXPECT_EQ(a.height, 2);
    EXPECT_EQ(a.rect, (Rect{0, 0, 2, 2}));
    // 0x11 is the fill of the first entry; 0x33 would mean the later duplicate had won.
    EXPECT_EQ(FakeRenderer::firstPixel, (std::vector<uint8_t>{0x11}));

    // Stale values go in first, so the checks below prove that the cached record overwrites them.
    b.rect = Rect{9, 9, 99, 99};
    b.texture = 77;
    b.offsetX = 5;
    ASSERT_TRUE(store.GetImage(1001001, b, true));
    EXPECT_EQ(b.texture, a.texture) << "a second widget shares the texture";
    EXPECT_EQ(b.rect, (Rect{0, 0, 2, 2}));
    EXPECT_EQ(b.offsetX, 0) << "a cached request copies the cached record's offsets";
    EXPECT_EQ(FakeRenderer::next, 2u) << "no second texture was made";

    ImageRecord own;
    own.offsetX = 5;
    ASSERT_TRUE(store.GetImage(1001002, own, false));
    EXPECT_EQ(own.offsetX, 5) << "a read from the entry leaves the offsets alone";
    // The one record kept is 1001001 from the requests above; 1001002 was fetched with the cache
    // off.
    EXPECT_EQ(store.CachedCount(), 1u) << "without the cache nothing is kept";
}

TEST_F(SkinStoreTest, UnknownNumberLeavesTheRecordUntouched) {
    ImageRecord r;
    r.anchorX = 1;
    r.width = 2;
    r.texture = 3;
    r.rect = Rect{4, 5, 6, 7};
    EXPECT_FALSE(store.GetImage(424242, r, true));
    EXPECT_EQ(r.anchorX, 1);
    EXPECT_EQ(r.width, 2);
    EXPECT_EQ(r.texture, 3u);
    EXPECT_EQ(r.rect, (Rect{4, 5, 6, 7}));
    int32_t ax = 0, ay = 0, w = 0, h = 0;
    const uint8_t* pixels = nullptr;
    EXPECT_FALSE(store.ReadEntry(424242, ax, ay, w, h, pixels));
    // The pointer skips the 16 header bytes: 0x22 is the fill of 1001002, while its header starts
    // with the anchor 5. The pixels belong to the store and are not freed here.
    ASSERT_TRUE(store.ReadEntry(1001002, ax, ay, w, h, pixels));
    EXPECT_EQ(pixels[0], 0x22) << "pixels straight from the mapped file";
}

TEST_F(SkinStoreTest, ClearingTheCacheDeletesItsTexturesAndTheNextRequestMakesANewOne) {
    ImageRecord a, b;
    ASSERT_TRUE(store.GetImage(1001001, a, true));
    ASSERT_TRUE(store.GetImage(1001002, b, true));
    store.ClearCache();
    EXPECT_EQ(FakeRenderer::deleted.size(), 2u);
    EXPECT_EQ(store.CachedCount(), 0u);
    ImageRecord again;
    ASSERT_TRUE(store.GetImage(1001001, again, true));
    // This comparison works because the fake counts upwards and does not reuse a handle it has
    // deleted.
    EXPECT_NE(again.texture, a.texture);
}

TEST_F(SkinStoreTest, ATextureThatCouldNotBeMadeIsNotCached) {
    g_renderOps.CreateTexture = nullptr;  // no renderer yet
    ImageRecord r;
    // The request succeeds without a renderer, with texture 0. Were that record cached, the second
    // request below would get the 0 back.
    ASSERT_TRUE(store.GetImage(1001001, r, true));
    EXPECT_EQ(r.texture, 0u);
    g_renderOps.CreateTexture = FakeRenderer::Create;
    ASSERT_TRUE(store.GetImage(1001001, r, true));
    EXPECT_NE(r.texture, 0u) << "the next request tries again";
}

TEST_F(SkinStoreTest, DamagedFilesAreRefusedAndTheStoreKeepsWhatItHad) {
    SkinFiles shortPixels;
    shortPixels.Add(5, 0, 0, 2, 2, 1);
    Bytes cutData = shortPixels.data;
    // The index still promises 32 bytes, 16 of header and 16 of pixels, but only 31 are left.
    cutData.resize(cutData.size() - 1);

    SkinFiles negative;
    negative.Add(6, 0, 0, -1, 4, 1);

    SkinFiles huge;  // 65536 x 65536 pixels would wrap a 32-bit size to 0
    huge.Add(7, 0, 0, 1, 1, 1);
    Bytes hugeData = huge.data;
    // Bytes 8 to 11 of an entry hold the width and 12 to 15 the height. Clearing byte 8 and
    // setting byte 10 turns 1 into 0x00010000, or 65536.
    hugeData[8] = 0;
    hugeData[10] = 1;  // width 65536
    hugeData[12] = 0;
    hugeData[14] = 1;  // height 65536

    SkinFiles pastEnd;
    pastEnd.Add(8, 0, 0, 1, 1, 1);
    Bytes pastEndIndex = pastEnd.IndexBytes();
    // Byte 8 follows the count and the id, so it is the low byte of the first offset: 0 becomes
    // 240, while the data has 20 bytes.
    pastEndIndex[8] = 0xF0;  // offset far beyond the data

    Bytes cutIndex = files.IndexBytes();
    // Of 40 bytes 35 remain. Entries 0 and 1 end at byte 28, so entry 2, counted from 0, is the
    // one cut.
    cutIndex.resize(cutIndex.size() - 5);
    Bytes bigCount = files.IndexBytes();
    // Byte 3 is the top byte of the count: 0x40000000 + 3 = 1073741827. The three real entries can
    // be read, and entry 3 is the first to fail.
    bigCount[3] = 0x40;  // a count of a billion entries

    const struct {
        const char* name;
        Bytes index;
        Bytes data;
        const char* reason;
    } cases[] = {
        {"cut_pixels", shortPixels.IndexBytes(), cutData,
         "image 5: its 2 x 2 pixels at offset 0 reach past the end"},
        {"negative", negative.IndexBytes(), negative.data, "image 6: it has a negative size (-1 x 4)"},
        {"huge", huge.IndexBytes(), hugeData, "image 7: its 65536 x 65536 pixels"},
        {"past_end", pastEndIndex, pastEnd.data, "image 8: its header at offset 240 reaches past the end"},
        {"cut_index", cutIndex, files.data, "the index ends inside entry 2 of 3"},
        {"big_count", bigCount, files.data, "the index ends inside entry 3 of 1073741827"},
        {"empty_index", Bytes{1, 0}, files.data, "the index is shorter than its count"},
    };
    ImageRecord before;
    // Caching this image first lets the loop see whether a refused load touches the cache as well
    // as the files: had it been cleared, the fake would hand out a new handle.
    ASSERT_TRUE(store.GetImage(1001002, before, true));
    for (const auto& c : cases) {
        const std::string path = WriteCase(c.name, c.index, c.data);
        EXPECT_FALSE(store.Load(path)) << c.name;
        EXPECT_NE(store.Error().find(c.reason), std::string::npos) << c.name << ": " << store.Error();
        ImageRecord r;
        EXPECT_TRUE(store.GetImage(1001002, r, true)) << c.name << ": the earlier pair stays";
        EXPECT_EQ(r.texture, before.texture) << c.name;
    }
    // Neither file exists in this folder, so the error naming inter.inx shows that the index is
    // the one reported.
    EXPECT_FALSE(store.Load("skin_cases\\missing"));
    EXPECT_NE(store.Error().find("inter.inx: cannot be read"), std::string::npos) << store.Error();
}

#ifdef _WIN32
// The data file is opened for reading only: a reader that lets nobody write keeps it open.
TEST_F(SkinStoreTest, DataFileIsOpenedForReadingOnly) {
    // Sharing is limited to FILE_SHARE_READ, so while this handle is open Windows refuses any open
    // that asks for write access.
    HANDLE held = CreateFileW(L"skin_cases\\good\\data\\inter.dat", GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // The fixture's store opened its files before the handle was held, so only a fresh store can
    // show the sharing rule.
    SkinStore another;
    EXPECT_TRUE(another.Load(folder)) << another.Error();
    CloseHandle(held);
}
#endif

std::string StageFolder() {
    const char* stage = std::getenv("STAGE_DIR");
    // getenv returns null for an unset variable, and a std::string must not be built from null.
    return stage ? stage : "";
}

TEST_F(SkinStoreTest, SamplePairHoldsEveryToolkitImage) {
    SkinStore sample;
    ASSERT_TRUE(sample.Load(StageFolder())) << sample.Error();
    std::vector<uint32_t> ids;
    // Both ends are included: 1002001 to 1002002 adds two numbers.
    auto run = [&ids](uint32_t first, uint32_t last) {
        for (uint32_t id = first; id <= last; ++id) ids.push_back(id);
    };
    run(1001001, 1001018);
    run(1002001, 1002002);
    run(1004001, 1004010);
    // The run is split because 1004011 is not among the numbers asked for.
    run(1004012, 1004019);
    run(1006001, 1006018);
    run(1007001, 1007018);
    run(2001001, 2001003);
    ids.insert(ids.end(), {3001001, 3001004, 3001005, 7001001, 7001002, 8001001, 8001004});
    run(4001001, 4001009);
    run(4002001, 4002009);
    run(6001001, 6001009);
    run(8001005, 8001019);
    run(11004001, 11004009);
    run(12001001, 12001009);
    run(14004001, 14004009);
    for (uint32_t id : ids) {
        ImageRecord r;
        // A failed EXPECT lets the loop go on, so one run lists every image that is absent or
        // empty.
        EXPECT_TRUE(sample.GetImage(id, r, false)) << "image " << id;
        EXPECT_GT(r.width, 0) << "image " << id;
        EXPECT_GT(r.height, 0) << "image " << id;
    }
    // Every frame set's centre image has anchors to scale by.
    for (uint32_t centre :
         {1001005u, 1001014u, 1004005u, 1004014u, 4001005u, 6001005u, 11004005u, 12001005u, 14004005u}) {
        ImageRecord r;
        // Fatal, unlike the loop above: without an image the anchor checks below would have
        // nothing to judge.
        ASSERT_TRUE(sample.GetImage(centre, r, false)) << centre;
        EXPECT_GT(r.anchorX, 0) << centre;
        EXPECT_GT(r.anchorY, 0) << centre;
    }
}

}  // namespace
