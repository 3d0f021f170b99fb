// The widgets' drawing helpers: a frame's cells drawn at a place with its own pictures or
// another set's (a pressed button), and the colours of selected text.
#include <gtest/gtest.h>

#include <vector>

#include "framework/render/RenderOps.h"
#include "framework/ui/Painting.h"

namespace {

// The drawing calls are observed without a renderer: the fixture puts RecordDraw into the global
// table g_renderOps, DrawFrameCells draws through that table, and the tests compare the calls
// gathered in g_drawn, in order, with the cells they set up.
struct Drawn {
    uint32_t texture;
    Rect rect;
};
std::vector<Drawn> g_drawn;

void RecordDraw(uint32_t* handle, float, float, float, float, Rect rect) {
    g_drawn.push_back({*handle, rect});
}

class FrameCells : public ::testing::Test {
protected:
    void SetUp() override {
        saved = g_renderOps;
        // A fresh table drops whatever an earlier renderer left in it; TearDown puts the saved one
        // back for later tests.
        g_renderOps = RenderOps{};
        g_renderOps.DrawTexture = RecordDraw;
        g_drawn.clear();
        for (int k = 0; k < FRAME_CELL_COUNT; ++k) {
            // Each cell differs in place and picture, so a swapped cell shows up: cell 3 lies at
            // {3, 6, 8, 11} with texture 13, and its pressed picture is 23.
            cells[k].rect = Rect{k, 2 * k, k + 5, 2 * k + 5};
            cells[k].texture = 10u + static_cast<uint32_t>(k);
            pressed[k].texture = 20u + static_cast<uint32_t>(k);
            pressed[k].rect = Rect{100, 100, 101, 101};  // the pressed set's own places are not used
        }
    }
    void TearDown() override { g_renderOps = saved; }

    RenderOps saved;
    ImageRecord cells[FRAME_CELL_COUNT];
    ImageRecord pressed[FRAME_CELL_COUNT];
};

TEST_F(FrameCells, AreDrawnInCellOrderMovedToThePlace) {
    DrawFrameCells(cells, 30, 40);
    ASSERT_EQ(g_drawn.size(), static_cast<size_t>(FRAME_CELL_COUNT));
    for (int k = 0; k < FRAME_CELL_COUNT; ++k) {
        EXPECT_EQ(g_drawn[k].texture, 10u + k) << "cell " << k;
        EXPECT_EQ(g_drawn[k].rect, (Rect{30 + k, 40 + 2 * k, 35 + k, 45 + 2 * k})) << "cell " << k;
    }
}

TEST_F(FrameCells, TakeAnotherSetsPicturesIntoTheirOwnPlaces) {
    DrawFrameCells(cells, 0, 0, pressed);
    ASSERT_EQ(g_drawn.size(), static_cast<size_t>(FRAME_CELL_COUNT));
    for (int k = 0; k < FRAME_CELL_COUNT; ++k) {
        EXPECT_EQ(g_drawn[k].texture, 20u + k) << "cell " << k;
        EXPECT_EQ(g_drawn[k].rect, cells[k].rect) << "cell " << k;
    }
}

TEST(SelectionColours, AreTheColourAndItsInverseMadeOpaque) {
    // OpaqueColour replaces only the alpha 0x80 by 0xFF. InvertedColour also takes each channel
    // from 0xFF: FF, 40, 00 become 00, BF, FF.
    const Colour half = Colour::FromArgb(0x80FF4000u);
    EXPECT_EQ(OpaqueColour(half).argb, 0xFFFF4000u);
    EXPECT_EQ(InvertedColour(half).argb, 0xFF00BFFFu);
}

}  // namespace
