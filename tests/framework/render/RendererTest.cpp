// Both renderers, OpenGL and Direct3D 8, read back from the frame buffer through one table of
// cases: blending before and after the first textured draw, the clip, texture orientation and
// channel order, lines, the screen save's file, and the table's life from creation to
// destruction. Where the two interfaces differ by design, a case says so.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "framework/platform/Win32.h"
#include "framework/render/RenderOps.h"
#include "framework/render/RendererFactory.h"
#include "framework/render/direct3d8/D3DDevice.h"
#include "tests/support/FrameCompare.h"

namespace {

// Draws the same scenes with each renderer and compares single pixels of the back buffer with the
// colours expected. The fixture creates a window for the mode under test, clears it to black and
// opens a frame. The tests then draw through the global Render functions and read back through At,
// mostly without presenting. The renderer table is global, so only one renderer lives at a time
// and TearDown must release it before the next test. The lifetime test uses no fixture, as it
// needs the table empty.
constexpr int WIDTH = 160;
constexpr int HEIGHT = 120;
constexpr int TOLERANCE = 10;  // the granted pixel format may have 5 or 6 bits a channel

// The channels are signed ints, so that differences can go below zero and At can return -1 for a
// failed read.
struct Pixel {
    int r, g, b;
};

::testing::AssertionResult Near(const char* what, Pixel got, Pixel want) {
    // Each channel is compared on its own and the limit is inclusive, so 118 to 138 passes for a
    // wanted 128.
    if (std::abs(got.r - want.r) <= TOLERANCE && std::abs(got.g - want.g) <= TOLERANCE &&
        std::abs(got.b - want.b) <= TOLERANCE)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << what << ": got (" << got.r << ", " << got.g << ", " << got.b
                                         << "), want (" << want.r << ", " << want.g << ", " << want.b << ")";
}

// The test parameter is the render mode, so each TEST_P body runs once with OpenGL and once with
// Direct3D 8. Expected values that differ between the two are picked with Direct3D().
class RendererTest : public ::testing::TestWithParam<int32_t> {
protected:
    void SetUp() override {
        target = std::make_unique<RendererWindow>(WIDTH, HEIGHT, GetParam());
        // When this fails the test body is skipped, so renderer and window are used only after
        // they have been set.
        ASSERT_TRUE(target->ready) << "no " << RenderModeName(GetParam()) << " renderer on the test display";
        renderer = &target->renderer;
        window = target->window;
        RenderSetColour(Colour::FromArgb(0xFF000000u));
        // Many checks below take an untouched pixel to be black and depend on this clear.
        RenderClear();
        RenderBeginFrame();
    }
    void TearDown() override { target.reset(); }

    bool Direct3D() const { return GetParam() == RENDER_MODE_DIRECT3D8; }

    // A pixel of the back buffer, x and y in client coordinates (origin top-left).
    Pixel At(int x, int y) {
        const std::vector<uint32_t> p = ReadRegion(*renderer, x, y, 1, 1, HEIGHT);
        if (p.empty()) return Pixel{-1, -1, -1};
        return Pixel{static_cast<int>(p[0] & 0xFF), static_cast<int>((p[0] >> 8) & 0xFF),
                     static_cast<int>((p[0] >> 16) & 0xFF)};
    }

    void Fill(Rect r, uint32_t argb) {
        RenderSetColour(Colour::FromArgb(argb));
        RenderFillRect(r);
    }

    // The pixels are four bytes each in the order blue, green, red, alpha, with the bottom row
    // first, so bgra must hold w * h * 4 bytes.
    uint32_t MakeTexture(int w, int h, const std::vector<uint8_t>& bgra) {
        uint32_t handle = 0;
        RenderCreateTexture(&handle, w, h, bgra.data());
        return handle;
    }

    std::unique_ptr<RendererWindow> target;
    HWND window = nullptr;
    Renderer* renderer = nullptr;
};

TEST_P(RendererTest, TableHoldsEveryEntryTheInterfaceHas) {
    EXPECT_EQ(renderer->mode, GetParam());
    EXPECT_NE(renderer->device, nullptr);
    // The position in this array is the entry number used below, counted from 0, which makes
    // ResetDevice entry 14. The loop runs to RENDER_OPS_ENTRY_COUNT, so a new table entry needs
    // its line here too, or the loop reads past the end.
    const void* entries[] = {
        reinterpret_cast<void*>(g_renderOps.Resize),       reinterpret_cast<void*>(g_renderOps.Clear),
        reinterpret_cast<void*>(g_renderOps.BeginFrame),   reinterpret_cast<void*>(g_renderOps.Present),
        reinterpret_cast<void*>(g_renderOps.SetColour),    reinterpret_cast<void*>(g_renderOps.DrawLine),
        reinterpret_cast<void*>(g_renderOps.DrawTriangle), reinterpret_cast<void*>(g_renderOps.FillRect),
        reinterpret_cast<void*>(g_renderOps.CreateTexture), reinterpret_cast<void*>(g_renderOps.DeleteTexture),
        reinterpret_cast<void*>(g_renderOps.IsTextureValid), reinterpret_cast<void*>(g_renderOps.DrawTexture),
        reinterpret_cast<void*>(g_renderOps.SetClip),      reinterpret_cast<void*>(g_renderOps.ClearClip),
        reinterpret_cast<void*>(g_renderOps.ResetDevice),  reinterpret_cast<void*>(g_renderOps.SaveBitmap)};
    for (int i = 0; i < RENDER_OPS_ENTRY_COUNT; ++i) {
        if (i == 14 && !Direct3D())
            EXPECT_EQ(entries[i], nullptr) << "entry 14 stays unset with OpenGL";
        else
            EXPECT_NE(entries[i], nullptr) << "entry " << i;
    }
    RenderResetDevice(renderer);  // OpenGL never reaches the unset entry; a device not lost stays
    EXPECT_EQ(RenderPresent(), 0) << "a swap on a live window succeeds";
}

// OpenGL blends from the first textured draw on; Direct3D 8 blends from its set-up.
TEST_P(RendererTest, HalfAlphaRectangleIsOpaqueUntilTheFirstTexturedDrawWithOpenGl) {
    Fill(Rect{0, 0, WIDTH, HEIGHT}, 0xFF0000FFu);  // blue background
    Fill(Rect{0, 0, 40, 40}, 0x80FF0000u);          // half-alpha red
    // With blending, red is 255 * 128 / 255 = 128 and the blue behind it keeps 255 * 127 / 255 =
    // 127. Without it, the red replaces the blue completely.
    EXPECT_TRUE(Near("before any textured draw", At(20, 20), Direct3D() ? Pixel{128, 0, 127} : Pixel{255, 0, 0}));

    uint32_t texture = MakeTexture(1, 1, {255, 255, 255, 255});
    ASSERT_NE(texture, 0u);
    RenderSetColour(Colour::FromArgb(0xFFFFFFFFu));
    // This draw is there to switch blending on. It covers only a 2 x 2 corner, far from the pixels
    // that are checked.
    RenderDrawTexture(&texture, Rect{150, 110, 152, 112});

    // A fresh spot is used, because the first one no longer holds the plain blue background.
    Fill(Rect{60, 0, 100, 40}, 0x80FF0000u);
    EXPECT_TRUE(Near("after a textured draw", At(80, 20), Pixel{128, 0, 127}));
    RenderDeleteTexture(&texture);
}

// OpenGL scissors with the box flipped to the window's bottom-left origin; Direct3D 8 makes
// the rectangle the viewport.
TEST_P(RendererTest, ClipKeepsDrawingInsideTheRectangle) {
    const Rect clip{10, 20, 110, 70};
    RenderSetClip(&clip);
    if (Direct3D()) {
        D3DVIEWPORT8 viewport = {};
        static_cast<D3DDevice*>(renderer->device)->GetDevice()->GetViewport(&viewport);
        EXPECT_EQ(viewport.X, 10u);
        EXPECT_EQ(viewport.Y, 20u);
        EXPECT_EQ(viewport.Width, 100u);
        EXPECT_EQ(viewport.Height, 50u);
        // With both limits at 0, the viewport maps every depth it is given to 0.
        EXPECT_EQ(viewport.MinZ, 0.0f);
        EXPECT_EQ(viewport.MaxZ, 0.0f);
    } else {
        GLint box[4] = {};
        glGetIntegerv(GL_SCISSOR_BOX, box);
        EXPECT_EQ(box[0], 10);
        // The clip's bottom edge is at y 70 from the top, which is 120 - 70 = 50 rows up from the
        // bottom of the window.
        EXPECT_EQ(box[1], HEIGHT - 70);
        EXPECT_EQ(box[2], 100);
        EXPECT_EQ(box[3], 50);
    }

    // The fill covers the whole window, so wherever it is absent the clip has held it back.
    Fill(Rect{0, 0, WIDTH, HEIGHT}, 0xFF00FF00u);
    RenderClearClip();
    EXPECT_TRUE(Near("inside, top-left corner", At(10, 20), Pixel{0, 255, 0}));
    // Right and bottom are exclusive: 109 and 69 are the last column and row inside, 110 and 70
    // the first outside.
    EXPECT_TRUE(Near("inside, bottom-right corner", At(109, 69), Pixel{0, 255, 0}));
    EXPECT_TRUE(Near("left of the box", At(9, 40), Pixel{0, 0, 0}));
    EXPECT_TRUE(Near("above the box", At(50, 19), Pixel{0, 0, 0}));
    EXPECT_TRUE(Near("below the box", At(50, 70), Pixel{0, 0, 0}));
    EXPECT_TRUE(Near("right of the box", At(110, 40), Pixel{0, 0, 0}));

    // The same full fill now has to reach a corner that the clip had kept black.
    Fill(Rect{0, 0, WIDTH, HEIGHT}, 0xFFFF0000u);
    EXPECT_TRUE(Near("after the clip is cleared", At(150, 110), Pixel{255, 0, 0}));
}

TEST_P(RendererTest, BottomUpBgraTextureShowsUprightWithItsColours) {
    // 2 x 2, first row in memory is the bottom one: bottom red | green, top blue | white.
    const std::vector<uint8_t> bgra = {0, 0, 255, 255,  0, 255, 0, 255,  255, 0, 0, 255,  255, 255, 255, 255};
    uint32_t texture = MakeTexture(2, 2, bgra);
    ASSERT_TRUE(RenderIsTextureValid(&texture));
    RenderSetColour(Colour::FromArgb(0xFFFFFFFFu));
    // Each texel covers 40 x 40 pixels, and the four points checked are the texel centres.
    // Smoothing between texels changes colours least there.
    RenderDrawTexture(&texture, Rect{20, 20, 100, 100});
    EXPECT_TRUE(Near("top-left", At(40, 40), Pixel{0, 0, 255}));
    EXPECT_TRUE(Near("top-right", At(80, 40), Pixel{255, 255, 255}));
    EXPECT_TRUE(Near("bottom-left", At(40, 80), Pixel{255, 0, 0}));
    EXPECT_TRUE(Near("bottom-right", At(80, 80), Pixel{0, 255, 0}));

    // The texels are modulated by the current colour.
    RenderSetColour(Colour::FromArgb(0xFF00FF00u));
    RenderDrawTexture(&texture, Rect{100, 20, 140, 60});
    // In this 40 x 40 rectangle, (130, 30) is the centre of the top-right texel, the white one.
    // White times green gives pure green.
    EXPECT_TRUE(Near("white texel tinted green", At(130, 30), Pixel{0, 255, 0}));
    RenderDeleteTexture(&texture);
}

TEST_P(RendererTest, HandlesThatNameNoTextureAreSkipped) {
    Fill(Rect{0, 0, WIDTH, HEIGHT}, 0xFF0000FFu);
    // No texture was given this number, so it stands for a handle that has outlived its texture.
    uint32_t stale = 4242;
    EXPECT_FALSE(RenderIsTextureValid(&stale));
    RenderSetColour(Colour::FromArgb(0xFFFFFFFFu));
    RenderDrawTexture(&stale, Rect{0, 0, WIDTH, HEIGHT});
    EXPECT_TRUE(Near("nothing drawn for a stale handle", At(50, 50), Pixel{0, 0, 255}));
    RenderDeleteTexture(&stale);
    EXPECT_EQ(stale, 0u) << "deleting only zeroes the handle";

    EXPECT_FALSE(RenderIsTextureValid(nullptr));
    RenderDeleteTexture(nullptr);
    RenderDrawTexture(nullptr, Rect{0, 0, 10, 10});
    // A null handle pointer leaves nowhere to store a result, so the call must return without
    // writing.
    RenderCreateTexture(nullptr, 4, 4, nullptr);

    uint32_t texture = MakeTexture(2, 2, std::vector<uint8_t>(16, 255));
    ASSERT_NE(texture, 0u);
    RenderDeleteTexture(&texture);
    EXPECT_EQ(texture, 0u);
    EXPECT_FALSE(RenderIsTextureValid(&texture));
}

TEST_P(RendererTest, TextureSizesTheInterfaceRefusesLeaveNoHandle) {
    const struct {
        const char* name;
        int w, h;
    } cases[] = {{"zero width", 0, 4}, {"negative height", 4, -2}, {"beyond the largest size", 1 << 20, 1}};
    const std::vector<uint8_t> pixels(64, 0);
    for (const auto& c : cases) {
        // The handle starts at 99, so a 0 afterwards must have been written by the call itself.
        uint32_t handle = 99;
        RenderCreateTexture(&handle, c.w, c.h, c.w * c.h <= 16 && c.w > 0 && c.h > 0 ? pixels.data() : nullptr);
        EXPECT_EQ(handle, 0u) << c.name;
    }
}

TEST_P(RendererTest, HorizontalLineCoversItsSpanAndNoMore) {
    RenderSetColour(Colour::FromArgb(0xFFFFFFFFu));
    RenderLine(0, 5, 10, 5);
    // The line runs along the border between rows 4 and 5, and the two interfaces may settle on
    // different sides of it. Either row is accepted, and the checks for start and end then follow
    // the row that was hit.
    const bool onRow4 = Near("", At(5, 4), Pixel{255, 255, 255});
    const bool onRow5 = Near("", At(5, 5), Pixel{255, 255, 255});
    EXPECT_TRUE(onRow4 || onRow5) << "the line lies on the row at y 5";
    EXPECT_TRUE(Near("start", onRow5 ? At(0, 5) : At(0, 4), Pixel{255, 255, 255}));
    // The check is made at x 12 and not at 10, which leaves room for a different treatment of the
    // end pixel.
    EXPECT_TRUE(Near("past the end", onRow5 ? At(12, 5) : At(12, 4), Pixel{0, 0, 0}));
    EXPECT_TRUE(Near("rows away", At(5, 8), Pixel{0, 0, 0}));
}

// A file that cannot be opened gives an empty vector, which the caller's check of the size then
// reports.
std::vector<uint8_t> ReadFile(const std::wstring& path) {
    std::vector<uint8_t> bytes;
    FILE* f = _wfopen(path.c_str(), L"rb");
    if (!f) return bytes;
    // An int is needed here, since a char could not tell the byte 0xFF from EOF.
    int c;
    while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
    std::fclose(f);
    return bytes;
}

TEST_P(RendererTest, SaveBitmapWritesTheRegionBottomUpWithOpaqueAlpha) {
    Fill(Rect{0, 0, WIDTH, HEIGHT}, 0xFF000000u);
    // The two colours split the region across its height, so an image written upside down would
    // fail both row checks.
    Fill(Rect{10, 10, 14, 12}, 0xFFFF0000u);  // top row of the region red
    Fill(Rect{10, 12, 14, 14}, 0xFF0000FFu);  // bottom row blue
    const std::wstring path = L"save-region.bmp";
    DeleteFileW(path.c_str());
    ASSERT_TRUE(g_renderOps.SaveBitmap(10, 10, 4, 4, path.c_str()));
    const std::vector<uint8_t> file = ReadFile(path);
    // The headers take 14 + 40 = 54 bytes, and the pixels 4 * 4 * 4 = 64.
    ASSERT_EQ(file.size(), 54u + 64u);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    // Header numbers are stored low byte first, so for these small values the first byte of each
    // field holds the number.
    EXPECT_EQ(file[10], 54) << "pixel offset";
    EXPECT_EQ(file[18], 4) << "width";
    EXPECT_EQ(file[22], 4) << "height";
    EXPECT_EQ(file[28], 32) << "bits per pixel";
    auto pixel = [&](int row, int column) {
        // Rows of 32-bit pixels need no padding. Row 3, column 3 starts at 54 + 15 * 4 = 114, the
        // last four bytes of the file.
        const size_t at = 54 + (row * 4 + column) * 4;
        // The file keeps blue first, so the bytes are turned round to red, green, blue.
        return Pixel{file[at + 2], file[at + 1], file[at]};
    };
    EXPECT_TRUE(Near("first row in the file is the region's bottom", pixel(0, 0), Pixel{0, 0, 255}));
    EXPECT_TRUE(Near("last row is the region's top", pixel(3, 3), Pixel{255, 0, 0}));
    for (int i = 0; i < 16; ++i) EXPECT_EQ(file[54 + i * 4 + 3], 255) << "alpha of pixel " << i;
    DeleteFileW(path.c_str());
}

TEST_P(RendererTest, SaveBitmapRefusesWhatItCannotWrite) {
    const struct {
        const char* name;
        int w, h;
        const wchar_t* path;
    } cases[] = {{"zero width", 0, 4, L"never.bmp"},
                 {"negative height", 4, -4, L"never.bmp"},
                 {"no path", 4, 4, nullptr},
                 {"folder that does not exist", 4, 4, L"no-such-folder\\x.bmp"}};
    // The table entry is called directly, so the refusals must come from the renderer's own
    // function.
    for (const auto& c : cases) EXPECT_FALSE(g_renderOps.SaveBitmap(0, 0, c.w, c.h, c.path)) << c.name;
    EXPECT_EQ(GetFileAttributesW(L"never.bmp"), INVALID_FILE_ATTRIBUTES);
}

TEST(RendererLifetime, OtherModesFailCleanlyAndDestructionEmptiesTheTable) {
    Renderer record;
    // The injected failure makes the outcome the same on machines with and without Direct3D 8. It
    // is taken back right after the call, since the fault record is shared by later tests.
    D3DFaults().failCreate = true;
    EXPECT_FALSE(CreateRenderer(nullptr, RENDER_MODE_DIRECT3D8, &record)) << "no Direct3D 8 object";
    D3DFaults().failCreate = false;
    EXPECT_EQ(record.mode, RENDER_MODE_DIRECT3D8) << "the mode is stored first";
    EXPECT_EQ(record.device, nullptr);
    // 7 is neither of the two modes, yet it is still stored in the record.
    EXPECT_FALSE(CreateRenderer(nullptr, 7, &record));
    EXPECT_EQ(record.mode, 7);
    EXPECT_FALSE(CreateRenderer(nullptr, RENDER_MODE_OPENGL, nullptr));
    // This holds only if the table was empty when the test began, so tests that ran before must
    // have destroyed their renderer.
    EXPECT_EQ(g_renderOps.Resize, nullptr) << "a failed creation fills nothing";
    RenderResize(10, 10);  // before the table is filled: nothing happens
    EXPECT_NE(RenderPresent(), 0) << "no renderer, no present";
    DestroyRenderer(nullptr);
}

TEST_P(RendererTest, DestroyedRendererLeavesWrappersHarmless) {
    uint32_t texture = MakeTexture(1, 1, {1, 2, 3, 4});
    DestroyRenderer(renderer);
    // The record itself belongs to target and outlives the renderer, so it can still be read here.
    EXPECT_EQ(renderer->device, nullptr);
    EXPECT_EQ(g_renderOps.FillRect, nullptr);
    EXPECT_EQ(g_renderOps.DeleteTexture, nullptr);
    RenderFillRect(Rect{0, 0, 10, 10});
    // The handle still has its old value at this point, so it is the emptied table that keeps the
    // call from reaching a renderer that is gone.
    RenderDeleteTexture(&texture);  // released after the renderer: touches nothing
    EXPECT_FALSE(RenderIsTextureValid(&texture));
}

INSTANTIATE_TEST_SUITE_P(BothInterfaces, RendererTest, ::testing::Values(RENDER_MODE_OPENGL, RENDER_MODE_DIRECT3D8),
                         [](const ::testing::TestParamInfo<int32_t>& info) {
                             // These names become part of the test names, where googletest accepts
                             // only letters, digits and underscores.
                             return info.param == RENDER_MODE_DIRECT3D8 ? "Direct3D8" : "OpenGL";
                         });

}  // namespace
