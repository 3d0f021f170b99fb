// ImageRecord copying and its drawing through a recording renderer table.
#include <gtest/gtest.h>

#include <vector>

#include "framework/render/ImageRecord.h"
#include "framework/render/RenderOps.h"

namespace {

// The texture name is copied out of the caller's pointer at the time of the call, so a handle
// zeroed later leaves the record as it was.
struct DrawCall {
    uint32_t handle;
    float s0, t0, s1, t1;
    Rect rect;
};

std::vector<DrawCall> g_draws;
// Nothing rewinds this between tests: the 7 expected by CreateAndReleaseGoThroughTheTable holds
// only while no test before it creates a texture through RecordCreate.
uint32_t g_nextTexture = 7;
std::vector<uint32_t> g_deleted;
std::vector<Renderer*> g_resets;

void RecordDraw(uint32_t* handle, float s0, float t0, float s1, float t1, Rect rect) {
    g_draws.push_back({*handle, s0, t0, s1, t1, rect});
}
void RecordCreate(uint32_t* handle, int32_t, int32_t, const uint8_t*) { *handle = g_nextTexture++; }
// Leaves the caller's handle alone, so the 0 seen after a release must come from
// ReleaseImageTexture itself.
void RecordDelete(uint32_t* handle) {
    if (handle) g_deleted.push_back(*handle);
}
void RecordReset(Renderer* renderer) { g_resets.push_back(renderer); }

class ImageRecordDrawing : public ::testing::Test {
protected:
    // The table is global, so it is saved here and put back in TearDown. Emptying it first leaves
    // every entry without a recorder null, and the logs are cleared because they outlive each
    // test.
    void SetUp() override {
        saved_ = g_renderOps;
        g_renderOps = RenderOps{};
        g_renderOps.DrawTexture = RecordDraw;
        g_renderOps.CreateTexture = RecordCreate;
        g_renderOps.DeleteTexture = RecordDelete;
        g_draws.clear();
        g_deleted.clear();
        g_resets.clear();
    }
    void TearDown() override { g_renderOps = saved_; }
    RenderOps saved_;
};

TEST(ImageRecord, StartsEmpty) {
    const ImageRecord r;
    EXPECT_EQ(r.anchorX, 0);
    EXPECT_EQ(r.width, 0);
    EXPECT_EQ(r.texture, 0u);
    EXPECT_EQ(r.rect, Rect{});
    EXPECT_TRUE(r.pixels.empty());
}

TEST(ImageRecord, AssignCopiesEverythingButPixels) {
    ImageRecord source;
    source.anchorX = 1; source.anchorY = 2; source.width = 3; source.height = 4;
    source.texture = 5; source.offsetX = -6; source.offsetY = 7;
    source.rect = Rect{8, 9, 10, 11};
    source.pixels = {1, 2, 3, 4};
    ImageRecord dest;
    // Differs from the source's pixels in length and content, so either copying or clearing them
    // would show.
    dest.pixels = {9, 9};
    dest.Assign(source);
    EXPECT_EQ(dest.anchorX, 1);
    EXPECT_EQ(dest.anchorY, 2);
    EXPECT_EQ(dest.width, 3);
    EXPECT_EQ(dest.height, 4);
    EXPECT_EQ(dest.texture, 5u) << "both records name the same texture";
    EXPECT_EQ(dest.offsetX, -6);
    EXPECT_EQ(dest.offsetY, 7);
    EXPECT_EQ(dest.rect, (Rect{8, 9, 10, 11}));
    EXPECT_EQ(dest.pixels, (std::vector<uint8_t>{9, 9})) << "the destination keeps its own pixels";

    // Assigning a record to itself must not lose its pixels or fields.
    source.Assign(source);
    EXPECT_EQ(source.pixels.size(), 4u);
    EXPECT_EQ(source.width, 3);
}

TEST_F(ImageRecordDrawing, DrawsWholeTextureAtOffsetPosition) {
    ImageRecord r;
    r.texture = 42;
    r.width = 20;
    r.height = 10;
    r.offsetX = -3;
    r.offsetY = 2;
    DrawImageRecord(r, 100, 50);
    ASSERT_EQ(g_draws.size(), 1u);
    const DrawCall& d = g_draws[0];
    EXPECT_EQ(d.handle, 42u);
    // Left is 100 - 3 = 97 and top 50 + 2 = 52; adding the size 20 x 10 gives right 117 and bottom
    // 62.
    EXPECT_EQ(d.rect, (Rect{97, 52, 117, 62})) << "offsetX -3 draws 3 pixels left of x";
    EXPECT_EQ(d.s0, 0.0f);
    EXPECT_EQ(d.t0, 0.0f);
    EXPECT_EQ(d.s1, 1.0f);
    EXPECT_EQ(d.t1, 1.0f);
}

TEST_F(ImageRecordDrawing, PlacesNearTheEndsOfTheRangeStayThere) {
    ImageRecord r;
    r.texture = 1;
    r.width = 100;
    r.height = INT32_MAX;
    r.offsetX = 50;
    r.offsetY = INT32_MIN;
    // Left is INT32_MAX - 60 + 50, and 100 more passes the maximum, so right stops there. Top,
    // INT32_MIN - 10, stops at the minimum. Bottom is -10 + INT32_MIN + INT32_MAX = -11, summed
    // from the unclamped top; adding the height to the clamped one would give -1.
    DrawImageRecord(r, INT32_MAX - 60, -10);
    ASSERT_EQ(g_draws.size(), 1u);
    EXPECT_EQ(g_draws[0].rect, (Rect{INT32_MAX - 10, INT32_MIN, INT32_MAX, -11}))
        << "edges past the range stop at its ends instead of wrapping";
}

TEST_F(ImageRecordDrawing, CreateAndReleaseGoThroughTheTable) {
    const uint8_t pixels[4] = {1, 2, 3, 4};
    uint32_t handle = CreateImageTexture(1, 1, pixels);
    EXPECT_EQ(handle, 7u);
    ReleaseImageTexture(&handle);
    EXPECT_EQ(handle, 0u);
    EXPECT_EQ(g_deleted, (std::vector<uint32_t>{7}));
    ReleaseImageTexture(nullptr);  // nothing to release, and no crash
}

TEST_F(ImageRecordDrawing, UnfilledTableDoesNothing) {
    // Drops the recorders SetUp installed, leaving every entry null; TearDown still restores the
    // saved table.
    g_renderOps = RenderOps{};
    ImageRecord r;
    r.texture = 1;
    DrawImageRecord(r, 0, 0);
    EXPECT_EQ(CreateImageTexture(4, 4, nullptr), 0u);
    RenderResize(10, 10);
    EXPECT_NE(RenderPresent(), 0) << "nothing presented is a failure";
    EXPECT_FALSE(RenderIsTextureValid(&r.texture));
    // In Direct3D mode, so the mode alone does not rule out the reset and the null entry has to be
    // handled.
    Renderer direct3d{nullptr, RENDER_MODE_DIRECT3D8};
    RenderResetDevice(&direct3d);  // no entry to call
}

TEST_F(ImageRecordDrawing, OnlyADirect3DRendererIsReset) {
    g_renderOps.ResetDevice = RecordReset;
    Renderer opengl;
    Renderer direct3d{nullptr, RENDER_MODE_DIRECT3D8};
    RenderResetDevice(&opengl);
    RenderResetDevice(nullptr);
    RenderResetDevice(&direct3d);
    // Comparing the whole list also proves that the OpenGL and null calls never reached the entry.
    EXPECT_EQ(g_resets, (std::vector<Renderer*>{&direct3d}));
}

}  // namespace
