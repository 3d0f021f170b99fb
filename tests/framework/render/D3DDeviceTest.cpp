// What only the Direct3D 8 renderer has: textured quads at depth 1.0 under a viewport clip,
// resets on resizing, the screen save releasing the back buffer, and the recovery after a
// lost device, driven by injected device results.
#include <gtest/gtest.h>

#include <vector>

#include "framework/render/direct3d8/D3DDevice.h"
#include "tests/support/FrameCompare.h"

namespace {

// Runs the Direct3D 8 renderer on a window of its own and reads the drawn pixels back. The fixture
// opens a frame on a cleared buffer, a test draws through the global Render functions, and the
// device itself is asked for its size and its count of resets. Device failures are injected
// through the D3DFaults object, which all tests share, so it is put back to its empty state on
// both sides of a test.
constexpr int WIDTH = 160;
constexpr int HEIGHT = 120;

class D3DDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This comes before the renderer is created, so that no result queued by an earlier test
        // can reach the new device.
        D3DFaults() = D3DDeviceFaults{};
        target = std::make_unique<RendererWindow>(WIDTH, HEIGHT, RENDER_MODE_DIRECT3D8);
        // A fatal failure in SetUp skips the test body but still runs TearDown, so device may stay
        // null there and TearDown must not use it.
        ASSERT_TRUE(target->ready) << "no Direct3D 8 renderer on the test display";
        // The cast holds only because the window was created with RENDER_MODE_DIRECT3D8.
        device = static_cast<D3DDevice*>(target->renderer.device);
        RenderClear();
        RenderBeginFrame();
    }
    void TearDown() override {
        target.reset();
        D3DFaults() = D3DDeviceFaults{};
    }

    uint32_t At(int x, int y) {
        const std::vector<uint32_t> p = ReadRegion(target->renderer, x, y, 1, 1, device->GetHeight());
        // The mask clears the top byte of each pixel read, while 0xDEADBEEF has it set, so a
        // failed read can never equal an expected colour.
        return p.empty() ? 0xDEADBEEFu : p[0] & 0x00FFFFFFu;  // red in the low byte
    }
    uint32_t WhiteTexture() {
        uint32_t handle = 0;
        const std::vector<uint8_t> white(4 * 4 * 4, 255);
        RenderCreateTexture(&handle, 4, 4, white.data());
        return handle;
    }

    std::unique_ptr<RendererWindow> target;
    D3DDevice* device = nullptr;
};

TEST_F(D3DDeviceTest, TexturedQuadAtDepthOneShowsWithAndWithoutAClip) {
    uint32_t texture = WhiteTexture();
    ASSERT_TRUE(RenderIsTextureValid(&texture));
    RenderSetColour(Colour::FromArgb(0xFFFFFFFF));
    RenderDrawTexture(&texture, Rect{10, 10, 50, 50});
    EXPECT_EQ(At(30, 30), 0xFFFFFFu) << "no clip";

    // The quad spans x 60 to 120 and y 0 to 60, so the three points checked outside the clip all
    // lie inside the quad. Black there can only come from the clip.
    const Rect clip{70, 10, 100, 40};
    RenderSetClip(&clip);
    RenderSetColour(Colour::FromArgb(0xFF00FF00));
    RenderDrawTexture(&texture, Rect{60, 0, 120, 60});
    RenderClearClip();
    EXPECT_EQ(At(85, 25), 0x00FF00u) << "inside the clip";
    EXPECT_EQ(At(65, 25), 0x000000u) << "left of the clip";
    EXPECT_EQ(At(110, 25), 0x000000u) << "right of the clip";
    EXPECT_EQ(At(85, 50), 0x000000u) << "below the clip";

    const Rect nothing{200, 200, 300, 300};  // outside the back buffer: nothing is drawn
    RenderSetClip(&nothing);
    // The colour is still the green set above, so a fill that got past the empty clip would show
    // at (150, 110).
    RenderFillRect(Rect{0, 0, WIDTH, HEIGHT});
    RenderClearClip();
    EXPECT_EQ(At(150, 110), 0x000000u) << "a clip that leaves no pixel";
    RenderDeleteTexture(&texture);
}

TEST_F(D3DDeviceTest, ResizeResetsOnlyForANewPositiveSize) {
    const struct {
        const char* name;
        int w, h;
    } unchanged[] = {{"the present size", WIDTH, HEIGHT},
                     {"zero width", 0, HEIGHT},
                     {"zero height", WIDTH, 0},
                     {"negative width", -20, HEIGHT}};
    for (const auto& c : unchanged) {
        RenderResize(c.w, c.h);
        // The count runs on for the whole life of the device, so 0 here also covers the cases
        // before this one.
        EXPECT_EQ(device->GetResetCount(), 0) << c.name;
    }
    uint32_t texture = WhiteTexture();
    RenderResize(120, 100);
    EXPECT_EQ(device->GetResetCount(), 1);
    EXPECT_EQ(device->GetWidth(), 120);
    EXPECT_EQ(device->GetHeight(), 100);
    // The set-up holds again for the new size, and managed textures outlive the reset.
    RenderClear();
    RenderBeginFrame();
    RenderSetColour(Colour::FromArgb(0xFFFF0000));
    RenderFillRect(Rect{100, 80, 120, 100});
    RenderSetColour(Colour::FromArgb(0xFF0000FF));
    RenderDrawTexture(&texture, Rect{0, 0, 10, 10});
    // Colours go in as ARGB but come back with red in the low byte, so the red 0xFFFF0000 is read
    // as 0x0000FF, and the blue below as 0xFF0000.
    EXPECT_EQ(At(110, 90), 0x0000FFu) << "the bottom-right corner of the new size";
    EXPECT_EQ(At(5, 5), 0xFF0000u) << "a texture made before the reset";
    RenderDeleteTexture(&texture);
}

TEST_F(D3DDeviceTest, ScreenSaveReleasesTheBackBufferSoAResizeStillResets) {
    RenderSetColour(Colour::FromArgb(0xFF00FF00));
    RenderFillRect(Rect{0, 0, 20, 20});
    const std::wstring path = L"d3d-save.bmp";
    ASSERT_TRUE(g_renderOps.SaveBitmap(0, 0, 20, 20, path.c_str()));
    DeleteFileW(path.c_str());
    RenderResize(100, 80);
    EXPECT_EQ(device->GetResetCount(), 1) << "a back buffer still held would make the reset fail";
    // A second new size shows that the first reset left nothing behind that would block another
    // one.
    RenderResize(140, 90);
    EXPECT_EQ(device->GetResetCount(), 2);
}

TEST_F(D3DDeviceTest, LostDeviceIsResetOnlyOnceItCanBe) {
    uint32_t texture = WhiteTexture();
    D3DDeviceFaults& faults = D3DFaults();
    // Lost: every frame's present fails; the device cannot be reset yet, and nothing changes.
    for (int frame = 0; frame < 3; ++frame) {
        faults.present.push_back(D3DERR_DEVICELOST);
        // Each round queues one answer for the present and one for the query RenderResetDevice
        // makes. Direct3D 8 allows a reset only once that query answers D3DERR_DEVICENOTRESET, so
        // a device still reported lost has to be left alone.
        faults.cooperativeLevel.push_back(D3DERR_DEVICELOST);
        RenderClear();
        RenderBeginFrame();
        RenderFillRect(Rect{0, 0, 10, 10});
        EXPECT_EQ(RenderPresent(), 1) << "frame " << frame;
        RenderResetDevice(&target->renderer);
        EXPECT_EQ(device->GetResetCount(), 0) << "frame " << frame;
    }
    // Then it can be reset: the reset happens once, and the set-up holds again.
    faults.present.push_back(D3DERR_DEVICELOST);
    faults.cooperativeLevel.push_back(D3DERR_DEVICENOTRESET);
    EXPECT_EQ(RenderPresent(), 1);
    RenderResetDevice(&target->renderer);
    EXPECT_EQ(device->GetResetCount(), 1);
    // Empty queues prove that the injected answers were really used, and that the next call asks
    // the real device.
    EXPECT_TRUE(faults.present.empty() && faults.cooperativeLevel.empty());
    RenderResetDevice(&target->renderer);  // the device's own answer: not lost
    EXPECT_EQ(device->GetResetCount(), 1);

    RenderClear();
    RenderBeginFrame();
    RenderSetColour(Colour::FromArgb(0xFF0000FF));
    RenderFillRect(Rect{0, 0, WIDTH, HEIGHT});
    RenderSetColour(Colour::FromArgb(0x80FF0000));
    RenderDrawTexture(&texture, Rect{20, 20, 60, 60});
    // Alpha 0x80 is 128 of 255, so red over blue gives about 128 red and 127 blue. Red sits in the
    // low byte, and blue is what remains after shifting by 16, since At has cleared the top byte.
    const uint32_t blended = At(40, 40);
    EXPECT_NEAR(static_cast<int>(blended & 0xFF), 128, 10) << "blending on again after the reset";
    EXPECT_NEAR(static_cast<int>(blended >> 16), 127, 10);
    EXPECT_EQ(RenderPresent(), 0);
    RenderDeleteTexture(&texture);
}

}  // namespace
