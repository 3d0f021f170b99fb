// Preparing archive pictures: recolouring with the key greys, the canvas blend rules, the
// texture and pixel-copy forms, and pictures whose header or index entry is damaged.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "avatar/catalogue/Catalogue.h"
#include "avatar/catalogue/ImageKey.h"
#include "avatar/catalogue/ItemImage.h"
#include "avatar/catalogue/Palettes.h"
#include "framework/render/RenderOps.h"
#include "tests/avatar/CatalogueFiles.h"

using namespace testfiles;

namespace {

// One archive, written and loaded once for the suite, holds a picture for each rule or kind of
// damage, and the tests refer to them by key. The same picture can be taken as a texture
// (MakeItemImage), as a pixel copy (CopyItemPixels) or drawn onto a canvas (DrawItemToCanvas), and
// all three must refuse the same bad input. No real texture is made: each test swaps in a recorder
// for texture creation and puts the old operations back afterwards. Pixel bytes are in the order
// blue, green, red, alpha, while the palette files list red first.
const uint8_t GREYS[6] = {100, 180, 218, 238, 242, 255};

// Keys of the pictures in the fixture's archive.
enum : int64_t {
    KEY_GREYS = 1001,       // the six key greys, then three pixels that are no key grey
    KEY_SOLID = 1002,       // 1 x 1, blue 200 green 100 red 0, alpha 128
    KEY_PLACED = 1003,      // 2 x 3 at offset (5, 7), pixel i = (i, i, i + 1, 255)
    KEY_CORNER = 1004,      // 4 x 4 at offset (126, -2): only a 2 x 2 corner is inside
    KEY_FAR = 1005,         // offsets at the limits of int32
    // 256 x 512 pixels of 4 bytes are 524288 bytes; together with the next key this pins the limit
    // from both sides.
    KEY_LARGEST = 1006,     // 131072 pixels: exactly the shared buffer
    KEY_TOO_LARGE = 1007,   // one row more
    KEY_WRONG_SIZE = 1008,  // header 3 x 3, but 2 x 2 pixels stored
    KEY_SHORT = 1009,       // index size below the 24-byte header
    KEY_PAST_END = 1010,    // index entry reaching past the archive
    KEY_WRAPPING = 1011,    // offset + size wraps in 32 bits
    KEY_NEGATIVE = 1012,    // width and height -2: (-2) x (-2) x 4 = 16 would match
    KEY_KEY_GREY_A0 = 1013  // grey 180 with alpha 0
};

Picture GreysPicture() {
    Picture p;
    p.width = 9;
    p.height = 1;
    // The alphas run 10, 50, 90 up to 210, one for each grey, so a test can see that recolouring
    // leaves each pixel its own alpha.
    for (int g = 0; g < 6; ++g) p.pixels.insert(p.pixels.end(), {GREYS[g], GREYS[g], GREYS[g], uint8_t(40 * g + 10)});
    p.pixels.insert(p.pixels.end(), {181, 181, 181, 255});  // a grey, but no key grey
    p.pixels.insert(p.pixels.end(), {180, 180, 181, 255});  // not a grey
    p.pixels.insert(p.pixels.end(), {50, 100, 200, 7});
    return p;
}

class ItemImage : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. The tests read the loaded catalogue and do not
    // change it, which is why they can share it.
    static void SetUpTestSuite() {
        const std::string folder = CaseFolder("item_image");
        Archive a;
        a.Add(KEY_GREYS, GreysPicture());
        a.Add(KEY_SOLID, Picture::Filled(1, 1, 200, 100, 0, 128));
        Picture placed = Picture::Filled(2, 3, 0, 0, 0, 255);
        // Each pixel carries its own number, and red is one higher than blue, so a misplaced pixel
        // or swapped channels show.
        for (int i = 0; i < 6; ++i) {
            placed.pixels[i * 4] = placed.pixels[i * 4 + 1] = uint8_t(i);
            placed.pixels[i * 4 + 2] = uint8_t(i + 1);
        }
        placed.offsetX = 5;
        placed.offsetY = 7;
        placed.anchorX = -1;
        placed.anchorY = 9;
        a.Add(KEY_PLACED, placed);
        // The top row lands on 128 - 4 + 2 = 126 and the left column on 126, so two rows and two
        // columns are inside and the rest falls off the bottom and the right.
        Picture corner = Picture::Filled(4, 4, 9, 9, 9, 255);
        corner.offsetX = 126;
        corner.offsetY = -2;
        a.Add(KEY_CORNER, corner);
        Picture far = Picture::Filled(2, 2, 9, 9, 9, 255);
        // Adding a column to INT_MAX, or subtracting INT_MIN from the canvas height, overflows in
        // 32 bits.
        far.offsetX = INT_MAX;
        far.offsetY = INT_MIN;
        a.Add(KEY_FAR, far);
        a.Add(KEY_LARGEST, Picture::Filled(256, 512, 1, 2, 3, 4));
        a.Add(KEY_TOO_LARGE, Picture::Filled(256, 513, 1, 2, 3, 4));
        Picture wrong = Picture::Filled(2, 2, 1, 1, 1, 255);
        // The header is changed after the pixels were made: it now promises 3 x 3 x 4 = 36 bytes
        // where 16 are stored.
        wrong.width = wrong.height = 3;
        a.Add(KEY_WRONG_SIZE, wrong);
        a.entries.push_back({KEY_SHORT, 0, 20});
        a.entries.push_back({KEY_PAST_END, a.entries[0].offset, static_cast<uint32_t>(a.iso.size() + 4)});
        // 0xFFFFFFF0 + 0x30 is 0x20 in 32 bits, which would look like an end inside the archive;
        // the bounds check needs a wider sum.
        a.entries.push_back({KEY_WRAPPING, 0xFFFFFFF0u, 0x30});
        Picture negative = Picture::Filled(2, 2, 1, 1, 1, 255);
        // The product of the two negative sides matches the 16 stored bytes, so the sign has to be
        // tested separately from the size.
        negative.width = negative.height = -2;
        a.Add(KEY_NEGATIVE, negative);
        a.Add(KEY_KEY_GREY_A0, Picture::Filled(1, 1, 180, 180, 180, 0));
        // This is the picture LoadBadgeImages fetches. It is filled with key grey 180, so any
        // recolouring would be visible.
        a.Add(MakeImageKey(1, IMAGE_FIXED, 0, 0, 0, 0), Picture::Filled(3, 2, 180, 180, 180, 255));

        // The table stays empty because pictures are found through the index and archive alone.
        TableFile table;
        WriteCatalogue(folder, table, a);
        // Five item colours: record i has colour g = (10 i + g, 100 + g, 200 - g).
        std::vector<std::vector<std::vector<uint8_t>>> colours(5);
        for (int i = 0; i < 5; ++i)
            for (int g = 0; g < 6; ++g) colours[i].push_back({uint8_t(10 * i + g), uint8_t(100 + g), uint8_t(200 - g)});
        // The palettes go into the folder itself, not into data, and must be there before
        // LoadAvatarData runs.
        WriteFile(folder + "\\color.dat", PaletteBytes(colours));
        WriteFile(folder + "\\skin.dat", PaletteBytes({{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}, {13, 14, 15}, {16, 17, 18}}}));
        // The lock has to be set up before any picture is prepared.
        InitImageLock();
        ASSERT_TRUE(LoadAvatarData(folder, "avatar.dat", true)) << LastCatalogueError();
    }

    void SetUp() override {
        saved_ = g_renderOps;
        // Starts from empty operations, so texture creation is the one operation the tests supply.
        g_renderOps = RenderOps{};
        g_renderOps.CreateTexture = RecordCreate;
        // Clearing the list also restarts the handles, so the first texture of each test is 41.
        created_.clear();
    }
    // The operations are global, so leaving the recorder in place would affect whatever runs next
    // in the process.
    void TearDown() override { g_renderOps = saved_; }

    struct Created {
        int32_t width, height;
        std::vector<uint8_t> pixels;
    };
    // Static because RecordCreate has no test object to work on.
    static std::vector<Created> created_;
    static void RecordCreate(uint32_t* handle, int32_t w, int32_t h, const uint8_t* pixels) {
        // Copies the pixels during the call, so a test can still look at them whatever happens to
        // the source buffer. Once the list has grown, its size gives the handle: 41, 42, 43.
        created_.push_back({w, h, std::vector<uint8_t>(pixels, pixels + size_t(w) * h * 4)});
        *handle = 40 + static_cast<uint32_t>(created_.size());
    }

    static std::vector<uint8_t> Canvas(uint8_t b, uint8_t g, uint8_t r, uint8_t a) {
        std::vector<uint8_t> c(CANVAS_BYTES);
        for (size_t i = 0; i < c.size(); i += 4) {
            c[i] = b;
            c[i + 1] = g;
            c[i + 2] = r;
            c[i + 3] = a;
        }
        return c;
    }
    // Row 0 is the top of the canvas; neither row nor column is checked, so both must be from 0 to
    // 127.
    static const uint8_t* At(const std::vector<uint8_t>& canvas, int row, int column) {
        return canvas.data() + (row * CANVAS_SIDE + column) * 4;
    }
    RenderOps saved_;
};
std::vector<ItemImage::Created> ItemImage::created_;

// Compares as int so a failure prints numbers and not characters. The pointer argument is
// evaluated four times and must have no side effects; the last argument may be a chain of <<
// parts.
#define EXPECT_PIXEL(p, b, g, r, a, what)                                                     \
    EXPECT_EQ(std::vector<int>({(p)[0], (p)[1], (p)[2], (p)[3]}), std::vector<int>({b, g, r, a})) \
        << what

TEST_F(ItemImage, RecolouringReplacesKeyGreysAndKeepsAlpha) {
    std::vector<uint8_t> pixels;
    // In record 2 the colour for grey g is red 20 + g, green 100 + g, blue 200 - g. Grey 180,
    // which is g = 1, becomes 199, 101, 21 and keeps its alpha 50.
    ASSERT_TRUE(CopyItemPixels(KEY_GREYS, PALETTE_ITEMS, 2, pixels));
    ASSERT_EQ(pixels.size(), 9u * 4);
    for (int g = 0; g < 6; ++g)
        EXPECT_PIXEL(&pixels[g * 4], 200 - g, 100 + g, 20 + g, 40 * g + 10, "key grey " << g);
    EXPECT_PIXEL(&pixels[24], 181, 181, 181, 255, "a grey that is no key grey");
    EXPECT_PIXEL(&pixels[28], 180, 180, 181, 255, "not a grey");
    EXPECT_PIXEL(&pixels[32], 50, 100, 200, 7, "a colour");

    ASSERT_TRUE(CopyItemPixels(KEY_GREYS, PALETTE_BODY, 0, pixels));
    // Colour 1 of the body record is stored as 4, 5, 6 in red, green, blue, so it appears reversed
    // here.
    EXPECT_PIXEL(&pixels[4], 6, 5, 4, 50, "body palette, grey 1");

    ASSERT_TRUE(CopyItemPixels(KEY_GREYS, PALETTE_ITEMS, -1, pixels));
    EXPECT_EQ(pixels, GreysPicture().pixels) << "no recolouring";
}

TEST_F(ItemImage, NothingToDoForUnknownKindColourOrKeyAndForDamagedPictures) {
    struct Case {
        const char* name;
        int64_t key;
        // The palette kind is checked even when colour -1 asks for no recolouring, as the case
        // with kind 2 shows. Five records allow the colours 0 to 4.
        int32_t kind, colour;
    } cases[] = {
        {"colour 7 of five records", KEY_SOLID, PALETTE_ITEMS, 7},
        {"body colour 1 of one record", KEY_SOLID, PALETTE_BODY, 1},
        {"palette kind 2", KEY_SOLID, 2, -1},
        {"palette kind -1", KEY_SOLID, -1, 0},
        {"key not in the index", 999999, PALETTE_ITEMS, -1},
        {"pixels exceed the shared buffer", KEY_TOO_LARGE, PALETTE_ITEMS, -1},
        {"header disagrees with its size", KEY_WRONG_SIZE, PALETTE_ITEMS, -1},
        {"size below the header", KEY_SHORT, PALETTE_ITEMS, -1},
        {"entry reaches past the archive", KEY_PAST_END, PALETTE_ITEMS, -1},
        {"entry wraps around 32 bits", KEY_WRAPPING, PALETTE_ITEMS, -1},
        {"negative width and height", KEY_NEGATIVE, PALETTE_ITEMS, -1},
    };
    for (const Case& c : cases) {
        const ImageRecord image = MakeItemImage(c.key, c.kind, c.colour);
        // Failure is reported as an empty record: no texture, no size and no anchor.
        EXPECT_EQ(image.texture, 0u) << c.name;
        EXPECT_EQ(image.width, 0) << c.name;
        EXPECT_EQ(image.anchorY, 0) << c.name;
        std::vector<uint8_t> pixels = {1, 2, 3};
        EXPECT_FALSE(CopyItemPixels(c.key, c.kind, c.colour, pixels)) << c.name;
        // On failure the caller's buffer keeps its old content; it is neither cleared nor resized.
        EXPECT_EQ(pixels.size(), 3u) << c.name;
        std::vector<uint8_t> canvas = Canvas(1, 2, 3, 4);
        EXPECT_FALSE(DrawItemToCanvas(canvas.data(), c.key, c.kind, c.colour)) << c.name;
        EXPECT_EQ(canvas, Canvas(1, 2, 3, 4)) << c.name;
    }
    EXPECT_TRUE(created_.empty()) << "no texture is made when there is nothing to do";

    std::vector<uint8_t> pixels;
    EXPECT_TRUE(CopyItemPixels(KEY_LARGEST, PALETTE_ITEMS, -1, pixels)) << "exactly the shared buffer";
    EXPECT_EQ(pixels.size(), size_t(SHARED_PIXELS_BYTES));
}

TEST_F(ItemImage, MakeItemImageCreatesARecolouredTextureAndKeepsNoPixels) {
    const ImageRecord image = MakeItemImage(KEY_PLACED, PALETTE_ITEMS, -1);
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.height, 3);
    EXPECT_EQ(image.offsetX, 5);
    EXPECT_EQ(image.offsetY, 7);
    EXPECT_EQ(image.anchorX, -1);
    EXPECT_EQ(image.anchorY, 9);
    // The handle the recorder gave to the first texture of this test.
    EXPECT_EQ(image.texture, 41u);
    EXPECT_EQ(image.rect, Rect{});
    // The pixels went to the texture; the record carries none of its own.
    EXPECT_TRUE(image.pixels.empty());

    const ImageRecord grey = MakeItemImage(KEY_GREYS, PALETTE_ITEMS, 1);
    ASSERT_EQ(created_.size(), 2u);
    EXPECT_EQ(created_[1].width, 9);
    // Record 1 turns grey 100 into blue 200, green 100, red 10, and the alpha 10 stays.
    EXPECT_PIXEL(&created_[1].pixels[0], 200, 100, 10, 10, "texture pixels are recoloured");

    LoadBadgeImages();
    // Loading the badges adds exactly one texture to the two made above.
    ASSERT_EQ(created_.size(), 3u);
    EXPECT_EQ(BadgeImageB.texture, 43u);
    EXPECT_EQ(BadgeImageB.width, 3);
    EXPECT_PIXEL(&created_[2].pixels[0], 180, 180, 180, 255, "the badge is not recoloured");
}

TEST_F(ItemImage, CanvasBlendRules) {
    struct Case {
        const char* name;
        int64_t key;
        int32_t colour;
        uint8_t canvas[4];  // b g r a of every canvas pixel before
        // Worked out for "onto opaque": blue is (200 * 128 + 10 * 127) / 255 = 105, green 60, red
        // 14, and alpha (128 * 128 + 255 * 127) / 255 = 191. With a canvas alpha of 1 the colours
        // are the same and the alpha becomes 64.
        uint8_t want[4];    // the pixel at the picture's first place after
    } cases[] = {
        // alpha 0 is skipped in both modes, key grey or not
        {"grey 180, alpha 0, recoloured", KEY_KEY_GREY_A0, 0, {1, 2, 3, 200}, {1, 2, 3, 200}},
        {"grey 180, alpha 0, plain", KEY_KEY_GREY_A0, -1, {1, 2, 3, 200}, {1, 2, 3, 200}},
        // recoloured: written over the canvas with its own alpha, never blended
        {"half-transparent key grey onto opaque", KEY_GREYS, 3, {9, 9, 9, 255}, {200, 100, 30, 10}},
        {"other pixel copied as is", KEY_SOLID, 3, {9, 9, 9, 255}, {200, 100, 0, 128}},
        // plain: copied onto an empty canvas pixel, blended channel by channel otherwise
        {"onto alpha 0 with colour", KEY_SOLID, -1, {77, 66, 55, 0}, {200, 100, 0, 128}},
        {"onto opaque", KEY_SOLID, -1, {10, 20, 30, 255}, {105, 60, 14, 191}},
        {"onto half-transparent", KEY_SOLID, -1, {10, 20, 30, 1}, {105, 60, 14, 64}},
        {"key grey not recoloured", KEY_GREYS, -1, {0, 0, 0, 255}, {3, 3, 3, 245}},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> canvas = Canvas(c.canvas[0], c.canvas[1], c.canvas[2], c.canvas[3]);
        // The result is true even where alpha 0 leaves every pixel alone: it says that the picture
        // could be used, not that the canvas changed.
        ASSERT_TRUE(DrawItemToCanvas(canvas.data(), c.key, PALETTE_ITEMS, c.colour)) << c.name;
        const uint8_t* p = At(canvas, 127, 0);  // a one-row picture at offset 0 lands on row 127
        EXPECT_PIXEL(p, c.want[0], c.want[1], c.want[2], c.want[3], c.name);
        EXPECT_PIXEL(At(canvas, 0, 0), c.canvas[0], c.canvas[1], c.canvas[2], c.canvas[3], c.name << ": elsewhere");
    }
}

TEST_F(ItemImage, CanvasPlacementAndClipping) {
    // The canvas starts fully transparent and the placed picture is opaque, so any pixel with a
    // non-zero alpha must have been drawn.
    std::vector<uint8_t> canvas(CANVAS_BYTES);
    ASSERT_TRUE(DrawItemToCanvas(canvas.data(), KEY_PLACED, PALETTE_ITEMS, -1));
    // row 128 - height - offsetY + r = 118 + r, column offsetX + c
    int drawn = 0;
    for (int row = 0; row < CANVAS_SIDE; ++row)
        for (int column = 0; column < CANVAS_SIDE; ++column)
            if (At(canvas, row, column)[3]) ++drawn;
    EXPECT_EQ(drawn, 6);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c) {
            // The pixel number counts along the rows from the top: row 2, column 1 is pixel 5 and
            // must appear at row 120, column 6.
            const int i = r * 2 + c;
            EXPECT_PIXEL(At(canvas, 118 + r, 5 + c), i, i, i + 1, 255, "picture row " << r << " column " << c);
        }

    std::fill(canvas.begin(), canvas.end(), 0);
    ASSERT_TRUE(DrawItemToCanvas(canvas.data(), KEY_CORNER, PALETTE_ITEMS, -1));
    drawn = 0;
    for (size_t i = 3; i < canvas.size(); i += 4) drawn += canvas[i] != 0;
    EXPECT_EQ(drawn, 4) << "only the corner inside the canvas";
    EXPECT_EQ(At(canvas, 127, 127)[3], 255);
    // The picture's first pixel; with the one at 127, 127 it marks both ends of the visible 2 x 2
    // block.
    EXPECT_EQ(At(canvas, 126, 126)[3], 255);

    std::fill(canvas.begin(), canvas.end(), 0);
    // Lying outside the canvas is not an error, so the call still succeeds.
    EXPECT_TRUE(DrawItemToCanvas(canvas.data(), KEY_FAR, PALETTE_ITEMS, -1));
    EXPECT_EQ(canvas, std::vector<uint8_t>(CANVAS_BYTES)) << "a picture far outside draws nothing";
    EXPECT_FALSE(DrawItemToCanvas(nullptr, KEY_PLACED, PALETTE_ITEMS, -1));
}

TEST_F(ItemImage, PlayerFormsSetTheHeaderFields) {
    PixelImage copy;
    ASSERT_TRUE(CopyItemPixels(KEY_PLACED, PALETTE_ITEMS, 0, copy));
    EXPECT_EQ(copy.width, 2);
    EXPECT_EQ(copy.height, 3);
    EXPECT_EQ(copy.offsetX, 5);
    EXPECT_EQ(copy.offsetY, 7);
    EXPECT_EQ(copy.anchorX, -1);
    EXPECT_EQ(copy.anchorY, 9);
    // 2 x 3 pixels of 4 bytes.
    EXPECT_EQ(copy.pixels.size(), 24u);

    PixelImage canvas;
    // One byte short: the size must be checked before anything is written.
    canvas.pixels.resize(CANVAS_BYTES - 1);
    EXPECT_FALSE(DrawItemToCanvas(canvas, KEY_PLACED, PALETTE_ITEMS, -1)) << "a canvas too small";
    canvas.pixels.assign(CANVAS_BYTES, 0);
    ASSERT_TRUE(DrawItemToCanvas(canvas, KEY_PLACED, PALETTE_ITEMS, -1));
    // Drawing sets the header to that of the picture, so the width is 2 although the buffer still
    // holds a canvas of 128 x 128.
    EXPECT_EQ(canvas.width, 2);
    EXPECT_EQ(canvas.offsetY, 7);
    EXPECT_PIXEL(At(canvas.pixels, 120, 6), 5, 5, 6, 255, "last picture pixel");
}

}  // namespace
