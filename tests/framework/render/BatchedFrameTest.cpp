// Both renderers with batching on draw every frame exactly as with batching off, where each
// entry draws at once: mixed primitives, clip changes in the middle of a batch, textures
// deleted and recreated between draws, blending switched on by the first textured draw, and
// overlapping images whose textures alternate.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/FrameCompare.h"

namespace {

constexpr int WIDTH = 200;
constexpr int HEIGHT = 150;

// An n x n texture, each one in its own colours with a half-transparent checker.
uint32_t MakeTexture(int n, int seed) {
    std::vector<uint8_t> bgra(static_cast<size_t>(n) * n * 4);
    for (int i = 0; i < n * n; ++i) {
        const int x = i % n, y = i / n;
        bgra[i * 4 + 0] = static_cast<uint8_t>(x * 255 / n);
        bgra[i * 4 + 1] = static_cast<uint8_t>(60 * seed);
        bgra[i * 4 + 2] = static_cast<uint8_t>(y * 255 / n);
        bgra[i * 4 + 3] = ((x / 2 + y / 2 + seed) % 2) ? 255 : 110;
    }
    uint32_t handle = 0;
    RenderCreateTexture(&handle, n, n, bgra.data());
    return handle;
}

void Fill(uint32_t argb, Rect r) {
    RenderSetColour(Colour::FromArgb(argb));
    RenderFillRect(r);
}

void MixedPrimitives(Renderer&) {
    uint32_t a = MakeTexture(8, 1), b = MakeTexture(5, 2);
    Fill(0xFF3060A0, Rect{0, 0, WIDTH, HEIGHT});
    for (int i = 0; i < 12; ++i)
        Fill(0x90FF8000 + i * 0x00000B10, Rect{i * 13, i * 7, i * 13 + 30, i * 7 + 22});
    RenderSetColour(Colour::FromArgb(0xFFFFFFFF));
    for (int i = 0; i < 6; ++i) RenderLine(5, 100 + i * 4, 150, 90 + i * 9);
    g_renderOps.DrawTriangle(20, 140, 90, 60, 160, 145);
    RenderSetColour(Colour::FromArgb(0xC0FFFFFF));
    for (int i = 0; i < 8; ++i)
        RenderDrawTexture(i % 3 ? &a : &b, Rect{10 + i * 19, 30 + i * 5, 47 + i * 19, 61 + i * 5});
    Fill(0x80000000, Rect{60, 20, 140, 50});
    RenderLine(0, 0, WIDTH, HEIGHT);
    g_renderOps.DrawTexture(&a, 0.25f, 0.0f, 0.75f, 0.5f, Rect{120, 90, 190, 140});
    g_renderOps.DrawTriangle(150, 10, 190, 10, 170, 70);
    RenderDeleteTexture(&a);
    RenderDeleteTexture(&b);
}

void ClipChangesMidBatch(Renderer&) {
    uint32_t a = MakeTexture(4, 3);
    const Rect clips[] = {{10, 10, 90, 80}, {50, 30, 180, 140}, {0, 0, 5, 5}};
    for (int pass = 0; pass < 3; ++pass) {
        Fill(0xFF00C000, Rect{pass * 20, 0, pass * 20 + 120, 100});
        RenderSetColour(Colour::FromArgb(0xFFFFFFFF));
        RenderDrawTexture(&a, Rect{pass * 30, 40, pass * 30 + 60, 120});
        RenderSetClip(&clips[pass]);  // in the middle of the rectangles' and the images' batches
        Fill(0xA00000FF, Rect{0, pass * 30, WIDTH, pass * 30 + 50});
        RenderSetColour(Colour::FromArgb(0xFFFFFFFF));
        RenderDrawTexture(&a, Rect{pass * 30 + 10, 20, pass * 30 + 90, 110});
    }
    RenderClearClip();
    Fill(0x60FF0000, Rect{100, 100, 200, 150});
    RenderDeleteTexture(&a);
}

void TexturesDeletedAndRecreated(Renderer&) {
    for (int round = 0; round < 4; ++round) {
        uint32_t t = MakeTexture(4 + round, round);
        RenderSetColour(Colour::FromArgb(0xFFFFFFFF));
        RenderDrawTexture(&t, Rect{round * 40, 10, round * 40 + 60, 70});
        Fill(0x8000FF00, Rect{round * 40 + 5, 60, round * 40 + 35, 90});
        RenderDeleteTexture(&t);  // queued draws of it go first; its name may come back next round
        uint32_t again = MakeTexture(3, round + 5);
        RenderSetColour(Colour::FromArgb(0xFFFFFFFF));
        RenderDrawTexture(&again, Rect{round * 40 + 20, 80, round * 40 + 70, 140});
        RenderDeleteTexture(&again);
    }
}

void BlendingSwitchedOnByTheFirstImage(Renderer&) {
    uint32_t t = MakeTexture(2, 1);
    Fill(0xFF2020FF, Rect{0, 0, WIDTH, HEIGHT});
    Fill(0x80FF0000, Rect{10, 10, 100, 60});  // opaque: nothing textured drawn yet
    RenderLine(0, 70, 190, 70);
    RenderSetColour(Colour::FromArgb(0xFFFFFFFF));
    RenderDrawTexture(&t, Rect{190, 140, 192, 142});
    Fill(0x80FF0000, Rect{110, 10, 190, 60});  // the same state before, now blended
    RenderLine(0, 80, 190, 80);
    RenderDeleteTexture(&t);
}

void OverlappingImagesOfAlternatingTextures(Renderer&) {
    // The benchmark's pattern: images in a chain, each overlapping the one before, four
    // textures in turn; batches may only form where no overlap is crossed.
    uint32_t t[4];
    for (int i = 0; i < 4; ++i) t[i] = MakeTexture(6 + i, i);
    RenderSetColour(Colour::FromArgb(0xE0FFFFFF));
    for (int i = 0; i < 60; ++i) {
        const int x = (i * 61) % (WIDTH - 32), y = (i * 29) % (HEIGHT - 32);
        RenderDrawTexture(&t[i % 4], Rect{x, y, x + 30, y + 30});
        if (i % 13 == 0) Fill(0x70FFFF00, Rect{x + 10, y + 10, x + 40, y + 20});
        RenderSetColour(Colour::FromArgb(0xE0FFFFFF - static_cast<uint32_t>(i) * 0x00020301));
    }
    for (uint32_t& name : t) RenderDeleteTexture(&name);
}

TEST(BatchedFrame, EqualsTheUnbatchedFramePixelForPixel) {
    const struct {
        const char* name;
        void (*scene)(Renderer&);
    } cases[] = {
        {"mixed primitives", MixedPrimitives},
        {"clip changes in the middle of a batch", ClipChangesMidBatch},
        {"textures deleted and recreated between draws", TexturesDeletedAndRecreated},
        {"blending switched on by the first textured draw", BlendingSwitchedOnByTheFirstImage},
        {"overlapping images of alternating textures", OverlappingImagesOfAlternatingTextures},
    };
    for (const int32_t mode : {RENDER_MODE_OPENGL, RENDER_MODE_DIRECT3D8}) {
        for (const auto& c : cases) {
            const std::string name = std::string(RenderModeName(mode)) + ", " + c.name;
            const Frame unbatched = DrawFrame(WIDTH, HEIGHT, false, c.scene, mode);
            const Frame batched = DrawFrame(WIDTH, HEIGHT, true, c.scene, mode);
            EXPECT_GT(InkedPixels(unbatched), 1000u) << name;
            EXPECT_TRUE(SameFrame(name, batched, unbatched));
        }
    }
    EXPECT_TRUE(RenderIsBatching());
}

}  // namespace
