// The pixel loops against the per-pixel rules written out plainly: random pictures (key
// greys, soft and hard alpha, any placement) drawn onto random canvases, and every picture
// of the sample catalogue through DrawItemToCanvas, must give the very same bytes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "avatar/catalogue/Catalogue.h"
#include "avatar/catalogue/Compositing.h"
#include "avatar/catalogue/ItemImage.h"
#include "avatar/catalogue/Palettes.h"
#include "tests/avatar/BlitRule.h"

namespace {

// Runs the compositing loops beside slow reference versions and requires identical buffers. Loop
// and reference start from copies of the same bytes, so a stray write outside the picture fails as
// surely as a wrong colour. The first test draws its pictures, canvases and palettes from one
// seeded generator; the second loads the catalogue from the folder in STAGE_DIR and goes through
// its index.
const uint8_t GREYS[KEY_GREY_COUNT] = {100, 180, 218, 238, 242, 255};

// The rules as they read: search the greys in order per pixel, check every place.
int KeyGrey(const uint8_t* p, const uint8_t* greys) {
    // Only a pixel with three equal colour bytes can be a key grey; alpha plays no part. Where
    // greys holds a value twice, the lower index wins.
    if (p[0] != p[1] || p[1] != p[2]) return -1;
    for (int g = 0; g < KEY_GREY_COUNT; ++g)
        if (p[2] == greys[g]) return g;
    return -1;
}

void ReferenceDraw(uint8_t* canvas, const PictureView& pic, const PaletteRecord* palette, const uint8_t* greys) {
    for (int32_t r = 0; r < pic.height; ++r) {
        // A picture of height 10 at offsetY 5 fills rows 113 to 122. The 64-bit sums let an
        // extreme offset reach the range check below without overflowing.
        const int64_t row = int64_t{128} - pic.height - pic.offsetY + r;
        for (int32_t c = 0; c < pic.width; ++c) {
            const uint8_t* p = pic.pixels + (static_cast<size_t>(r) * pic.width + c) * 4;
            const int64_t column = int64_t{pic.offsetX} + c;
            if (p[3] == 0 || row < 0 || row >= 128 || column < 0 || column >= 128) continue;
            uint8_t* q = canvas + (row * 128 + column) * 4;
            // With a palette the source replaces the canvas pixel outright, partial alpha
            // included; key greys then change colour, and nothing is blended.
            if (palette) {
                std::memcpy(q, p, 4);
                const int g = KeyGrey(p, greys);
                if (g >= 0) q[0] = palette->colours[g].blue, q[1] = palette->colours[g].green, q[2] = palette->colours[g].red;
            } else if (q[3] == 0) {
                // Blending onto an empty pixel would darken the source: 200 at alpha 128 would
                // become 200 * 128 / 255 = 100. Copying keeps the 200.
                std::memcpy(q, p, 4);
            } else {
                // Alpha goes through the same truncating formula as the colours, so alpha 128 over
                // an opaque pixel leaves (128 * 128 + 255 * 127) / 255 = 191, not 255.
                for (int k = 0; k < 4; ++k) q[k] = static_cast<uint8_t>((p[k] * p[3] + q[k] * (255 - p[3])) / 255);
            }
        }
    }
}

// The canvas blit of the avatar: every source pixel, transparent ones included.
void ReferenceBlit(uint8_t* t, const uint8_t* s, size_t count) {
    for (size_t i = 0; i < count; ++i, s += 4, t += 4) testfiles::BlitPixelByTheRule(t, s);
}

// Unlike ReferenceDraw, this recolours fully transparent key greys too; the alpha byte stays as it
// was.
void ReferenceRecolour(uint8_t* pixels, size_t count, const PaletteRecord& palette, const uint8_t* greys) {
    for (size_t i = 0; i < count; ++i) {
        uint8_t* p = pixels + i * 4;
        const int g = KeyGrey(p, greys);
        if (g >= 0) p[0] = palette.colours[g].blue, p[1] = palette.colours[g].green, p[2] = palette.colours[g].red;
    }
}

// Random bytes with many of the values the rules treat apart: alpha 0 and 255, key greys.
std::vector<uint8_t> RandomPixels(std::mt19937& random, size_t count) {
    std::vector<uint8_t> out(count * 4);
    for (size_t i = 0; i < count; ++i) {
        uint8_t* p = &out[i * 4];
        // Kinds 0 to 2 give key greys, 3 a random grey, 4 a grey with one byte off by one, such as
        // 100, 100, 101, and 5 mostly unrelated bytes.
        const uint32_t kind = random() % 6;
        const uint8_t grey = kind < 3 ? GREYS[random() % KEY_GREY_COUNT] : static_cast<uint8_t>(random());
        p[0] = p[1] = p[2] = grey;
        if (kind == 4) p[random() % 3] ^= 1;  // almost a grey
        if (kind == 5) p[0] = static_cast<uint8_t>(random()), p[1] = static_cast<uint8_t>(random());
        const uint32_t a = random() % 4;
        p[3] = a == 0 ? 0 : a == 1 ? 255 : static_cast<uint8_t>(random());
    }
    return out;
}

PaletteRecord RandomPalette(std::mt19937& random) {
    PaletteRecord r;
    for (PaletteColour& c : r.colours)
        c = PaletteColour{static_cast<uint8_t>(random()), static_cast<uint8_t>(random()), static_cast<uint8_t>(random())};
    return r;
}

TEST(Compositing, TheLoopsGiveTheBytesOfThePerPixelRules) {
    std::mt19937 random(20240611);
    const uint8_t allZero[KEY_GREY_COUNT] = {};  // the key greys before the palettes are read
    for (int round = 0; round < 400; ++round) {
        PictureView pic;
        pic.width = 1 + static_cast<int32_t>(random() % 70);
        pic.height = 1 + static_cast<int32_t>(random() % 70);
        // Offsets run from -60 to 139 against a canvas side of 128, so pictures land inside,
        // across an edge and wholly outside.
        pic.offsetX = static_cast<int32_t>(random() % 200) - 60;
        pic.offsetY = static_cast<int32_t>(random() % 200) - 60;
        if (round % 50 == 0) pic.offsetX = INT32_MIN + static_cast<int32_t>(round);  // far away
        const std::vector<uint8_t> pixels = RandomPixels(random, size_t(pic.width) * pic.height);
        pic.pixels = pixels.data();
        const std::vector<uint8_t> canvas = RandomPixels(random, 128 * 128);
        const PaletteRecord palette = RandomPalette(random);
        // Every seventh round all the greys are equal, so a black pixel must get the first palette
        // colour from the map, as KeyGrey's search gives it.
        const uint8_t* greys = round % 7 == 0 ? allZero : GREYS;
        GreyMap map;
        BuildGreyMap(palette, greys, map);

        std::vector<uint8_t> want = canvas, got = canvas;
        ReferenceDraw(want.data(), pic, &palette, greys);
        DrawRecoloured(got.data(), pic, map);
        ASSERT_EQ(got, want) << "recoloured, round " << round << ", " << pic.width << " x " << pic.height << " at "
                             << pic.offsetX << ", " << pic.offsetY;
        want = got = canvas;
        ReferenceDraw(want.data(), pic, nullptr, greys);
        DrawBlended(got.data(), pic);
        ASSERT_EQ(got, want) << "blended, round " << round << ", " << pic.width << " x " << pic.height << " at "
                             << pic.offsetX << ", " << pic.offsetY;
        want = got = pixels;
        ReferenceRecolour(want.data(), pixels.size() / 4, palette, greys);
        RecolourPixels(got.data(), pixels.size() / 4, map);
        ASSERT_EQ(got, want) << "recolouring, round " << round;
        // The start of the canvas serves as the target, and the picture is passed as one long row.
        // It has at most 70 * 70 = 4900 pixels, within the canvas's 16384.
        want = got = std::vector<uint8_t>(canvas.begin(), canvas.begin() + pixels.size());
        ReferenceBlit(want.data(), pixels.data(), pixels.size() / 4);
        BlendRow(got.data(), pixels.data(), static_cast<int32_t>(pixels.size() / 4), false);
        ASSERT_EQ(got, want) << "blit row, round " << round;
    }
}

TEST(Compositing, EverySamplePictureDrawsAsTheRulesSay) {
    const char* stage = std::getenv("STAGE_DIR");
    ASSERT_NE(stage, nullptr);
    InitImageLock();
    ASSERT_TRUE(LoadAvatarData(stage, "avatar.dat", true)) << LastCatalogueError();
    std::mt19937 random(7);
    const std::vector<uint8_t> canvas = RandomPixels(random, 128 * 128);
    for (const auto& [key, entry] : ItemIndex()) {
        PixelImage picture;
        ASSERT_TRUE(CopyItemPixels(key, 0, -1, picture)) << "picture " << key;
        const PictureView view{picture.pixels.data(), picture.width, picture.height, picture.offsetX, picture.offsetY};
        for (const auto& [kind, colour] : {std::pair<int32_t, int32_t>{0, -1}, {1, 7}, {0, 30}}) {
            std::vector<uint8_t> want = canvas, got = canvas;
            // A null palette makes ReferenceDraw blend, so colour -1 checks blending, and the
            // other two cases check recolouring when their palette record is found.
            ReferenceDraw(want.data(), view, colour >= 0 ? FindPaletteRecord(kind, colour) : nullptr, KeyGreys());
            ASSERT_TRUE(DrawItemToCanvas(got.data(), key, kind, colour));
            ASSERT_EQ(got, want) << "picture " << key << ", palette " << kind << ", colour " << colour;
        }
    }
}

}  // namespace
