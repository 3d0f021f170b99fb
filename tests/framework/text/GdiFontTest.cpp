// The GDI fonts of the Direct3D renderer: the face name cut from the file name, the logical
// font asked for, widths as GDI measures them, text drawn inside its box in its colour, the
// cache of text pictures, and Text on the Direct3D renderer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/text/FontCache.h"
#include "framework/text/GdiFont.h"
#include "framework/text/Text.h"
#include "tests/support/FrameCompare.h"

namespace {

// The tests draw with GDI fonts into a small Direct3D 8 window and compare the result with what
// GDI itself measures or with the pixels read back. A fixture opens the window and a frame before
// each test and afterwards checks that the shared font cache is empty. Some tests use a GdiFont
// directly, which stays out of that cache; others go through Text, where fonts are shared by size
// and counted. One test also runs the sequence of device loss and reset.
constexpr int WIDTH = 320;
constexpr int HEIGHT = 120;

TEST(GdiFontName, IsTheFileNameWithoutItsExtensionAndFitsALogicalFont) {
    // LF_FACESIZE counts the terminator, so a face name holds 31 characters. The last case has 32
    // and gives an empty name, not a shortened one, which would ask for a different font.
    const std::wstring longest(LF_FACESIZE - 1, L'n');
    const struct {
        std::wstring file;
        std::wstring face;
    } cases[] = {
        {L"mingliu.TTC", L"mingliu"},
        {L"SSERIFE.FON", L"SSERIFE"},
        {L"a.ttf", L"a"},
        {L".ttf", L""},  // nothing left
        {L"abc", L""},   // shorter than the extension: nothing to cut, no name
        {L"", L""},
        {longest + L".TTF", longest},
        {longest + L"n.TTF", L""},  // one character more than a face name holds
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GdiFont::FaceNameOf(c.file), c.face) << std::string(c.file.begin(), c.file.end());
    }
}

class GdiFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The cache is shared by the whole process. A font left by an earlier test would be handed
        // out here by its size and carry its old face along.
        ASSERT_TRUE(FontCache().empty());
        target = std::make_unique<RendererWindow>(WIDTH, HEIGHT, RENDER_MODE_DIRECT3D8);
        ASSERT_TRUE(target->ready) << "no Direct3D 8 renderer on the test display";
        // Cleared and with a frame begun, so a test body can draw at once. Clearing to black also
        // lets the pixel tests count everything that is not zero as ink.
        RenderClear();
        RenderBeginFrame();
    }
    void TearDown() override {
        // The fonts in a test body are locals and are gone by now, so they were released while the
        // device still existed. Runs after a failed SetUp too, when target may be null, which
        // reset accepts.
        target.reset();
        EXPECT_TRUE(FontCache().empty()) << "a font was not given back";
    }
    const Renderer* renderer() const { return &target->renderer; }

    std::unique_ptr<RendererWindow> target;
};

TEST_F(GdiFontTest, AsksGdiForTheLogicalFontOfTheFaceAndSize) {
    GdiFont font;
    ASSERT_TRUE(font.Create(renderer(), L"SSERIFE.FON", 12));
    LOGFONTW asked = {};
    // GetObjectW gives back the font description as it was asked for, not the face that Windows
    // picked to match it, so these checks do not depend on the font being installed.
    ASSERT_EQ(GetObjectW(font.GetFont(), sizeof asked, &asked), static_cast<int>(sizeof asked));
    // A positive height asks for the height of the whole character cell; a negative one would ask
    // for the height of the characters and give another size.
    EXPECT_EQ(asked.lfHeight, 12);
    EXPECT_EQ(asked.lfWidth, 0);
    EXPECT_EQ(asked.lfEscapement, 0);
    EXPECT_EQ(asked.lfOrientation, 0);
    EXPECT_EQ(asked.lfWeight, 400);
    EXPECT_EQ(asked.lfItalic | asked.lfUnderline | asked.lfStrikeOut, 0);
    EXPECT_EQ(asked.lfCharSet, 1);
    EXPECT_EQ(asked.lfOutPrecision, OUT_DEFAULT_PRECIS);
    EXPECT_EQ(asked.lfClipPrecision, CLIP_DEFAULT_PRECIS);
    EXPECT_EQ(asked.lfQuality, DEFAULT_QUALITY);
    EXPECT_EQ(asked.lfPitchAndFamily, 32);
    EXPECT_EQ(std::wstring(asked.lfFaceName), L"SSERIFE");
}

// Each case lacks one thing Create needs. A font whose Create failed must still take every call:
// the text can be set, the width is 0 and Draw does nothing, so callers need not test for it
// first.
TEST_F(GdiFontTest, CreateRefusesWithoutADeviceOrAFaceName) {
    const Renderer opengl{nullptr, RENDER_MODE_OPENGL};
    const Renderer noDevice{nullptr, RENDER_MODE_DIRECT3D8};
    const struct {
        const char* name;
        const Renderer* renderer;
        const wchar_t* face;
    } cases[] = {{"no renderer", nullptr, L"mingliu.TTC"},
                 {"the OpenGL renderer", &opengl, L"mingliu.TTC"},
                 {"a Direct3D record without a device", &noDevice, L"mingliu.TTC"},
                 {"a face file that gives no face name", renderer(), L".ttf"}};
    for (const auto& c : cases) {
        GdiFont font;
        EXPECT_FALSE(font.Create(c.renderer, c.face, 12)) << c.name;
        EXPECT_EQ(font.GetFont(), nullptr) << c.name;
        font.SetText(L"abc");
        EXPECT_EQ(font.GetWidth(), 0) << c.name;
        font.Draw(0, 20, Colour::FromArgb(0xFFFFFFFF));  // nothing to draw with: nothing happens
    }
}

TEST_F(GdiFontTest, WidthsAreWhatGdiMeasures) {
    GdiFont font;
    ASSERT_TRUE(font.Create(renderer(), L"mingliu.TTC", 13));
    const std::wstring text = L"Avatar \u7de8\u8f2f welcome";
    font.SetText(text);
    LOGFONTW asked = {};
    GetObjectW(font.GetFont(), sizeof asked, &asked);
    // A second font made from the same description, selected into a context of the test's own, so
    // the expected widths come straight from GDI and not from the class.
    HFONT same = CreateFontIndirectW(&asked);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, same);
    const auto measured = [&](int n) {
        SIZE size = {};
        // For zero or fewer characters GDI is not asked and the size stays 0, which is what
        // GetWidthOfFirst must give for them as well.
        if (n > 0) GetTextExtentPoint32W(dc, text.c_str(), n, &size);
        return static_cast<int32_t>(size.cx);
    };
    const int length = static_cast<int>(text.size());
    EXPECT_GT(font.GetWidth(), 0);
    EXPECT_EQ(font.GetWidth(), measured(length));
    const struct {
        int n;
        int measuredOf;
    } cases[] = {{-3, 0}, {0, 0}, {1, 1}, {7, 7}, {length, length}, {length + 9, length}};
    // Counts outside the text are limited to it: -3 measures nothing, and 17 + 9 = 26 measures the
    // 17 characters there are.
    for (const auto& c : cases)
        EXPECT_EQ(font.GetWidthOfFirst(c.n), measured(c.measuredOf)) << "first " << c.n;
    // The old font goes back first, because GDI objects must not be deleted while they are
    // selected into a device context.
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(same);
}

TEST_F(GdiFontTest, TextIsDrawnInsideItsBoxInItsColourAndLeavesTheCurrentColour) {
    GdiFont font;
    ASSERT_TRUE(font.Create(renderer(), L"SSERIFE.FON", 12));
    font.SetText(L"Hello, World");
    const int x = 20, y = 50;
    const int w = font.GetWidth();
    SIZE extent = {};
    {
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ previous = SelectObject(dc, font.GetFont());
        GetTextExtentPoint32W(dc, L"Hello, World", 12, &extent);
        SelectObject(dc, previous);
        DeleteDC(dc);
    }
    // Blue is set as the current colour and the text is drawn in red. The rectangle filled
    // afterwards takes no colour of its own, so it shows whether Draw put the current one back.
    RenderSetColour(Colour::FromArgb(0xFF0000FF));  // the current colour before the text
    font.Draw(x, y, Colour::FromArgb(0xFFFF0000));
    RenderFillRect(Rect{300, 100, 310, 110});
    const Frame frame = target->Read();
    int ink = 0, outside = 0, notRed = 0;
    for (int py = 0; py < HEIGHT; ++py) {
        // Stops at column 290, short of the rectangle that begins at 300, so its pixels are not
        // counted as ink.
        for (int px = 0; px < 290; ++px) {
            const uint32_t p = frame.pixels[py * WIDTH + px] & 0xFFFFFF;
            if (p == 0) continue;
            ++ink;
            // y is near the bottom of the text, not its top: the box runs from y - height + 2 up
            // to but not including y + 2, so with y = 50 the last row allowed is 51.
            if (px < x || px >= x + w || py < y - extent.cy + 2 || py >= y + 2) ++outside;
            // Pixels read back have red in the lowest byte. Any green or blue bit fails, while
            // darker reds from smoothed edges pass.
            if ((p & 0xFFFF00) != 0) ++notRed;
        }
    }
    // Without this check a Draw that painted nothing would pass the two below.
    EXPECT_GT(ink, 20) << "the text was drawn";
    EXPECT_EQ(outside, 0) << "ink outside (x, y - h + 2, x + w, y + 2)";
    EXPECT_EQ(notRed, 0) << "ink in the text's colour";
    EXPECT_EQ(frame.pixels[105 * WIDTH + 305] & 0xFFFFFF, 0xFF0000u)
        << "the rectangle after it is still blue";
}

TEST_F(GdiFontTest, TextPicturesAreCachedAndTheOldestGo) {
    GdiFont font;
    ASSERT_TRUE(font.Create(renderer(), L"SSERIFE.FON", 12));
    for (int i = 0; i < 3; ++i) {
        font.SetText(L"same");
        font.Draw(0, 20, Colour::FromArgb(0xFFFFFFFF));
    }
    EXPECT_EQ(font.CachedTexts(), 1u) << "one picture for one text";
    // With "same" from above this makes CACHED_TEXTS + 6 different texts, so the limit is passed
    // and six pictures have to go.
    for (size_t i = 0; i < GdiFont::CACHED_TEXTS + 5; ++i) {
        font.SetText(L"label " + std::to_wstring(i));
        font.Draw(0, 40, Colour::FromArgb(0xFFFFFFFF));
    }
    EXPECT_EQ(font.CachedTexts(), GdiFont::CACHED_TEXTS) << "the oldest go";
    font.Release();
    EXPECT_EQ(font.CachedTexts(), 0u) << "a released font gives its pictures back";
}

// The frame loop tells the fonts around every reset it tries after a failed present, so a
// device that stays lost (a locked session) is told so at every frame.
TEST_F(GdiFontTest, TextPicturesOutlastALostDeviceAndItsReset) {
    Text label;
    ASSERT_TRUE(label.SetFont(renderer(), L"SSERIFE.FON", 12));
    GdiFont* font = label.GetGdiFont();
    ASSERT_NE(font, nullptr);
    label.SetText(L"Hello, World");
    label.Draw(20, 50, Colour::FromArgb(0xFFFFFFFF));
    ASSERT_EQ(font->PaintedTexts(), 1u);
    D3DDeviceFaults& faults = D3DFaults();
    // One round of what the frame loop does: queue the state the device will report, tell the
    // fonts of the loss, try the reset, tell them it is over. The fonts must be told of the loss
    // first, because Direct3D 8 refuses a reset while resources in its default pool are still
    // held.
    const auto tryReset = [&](HRESULT level) {
        faults.cooperativeLevel.push_back(level);
        NotifyFontsDeviceLost();
        RenderResetDevice(&target->renderer);
        NotifyFontsDeviceReset();
    };
    // Five frames with the device lost, each with its own notices and a draw. A font that dropped
    // its pictures at every notice would paint the text again each time.
    for (int frame = 0; frame < 5; ++frame) {
        tryReset(D3DERR_DEVICELOST);
        label.Draw(20, 50, Colour::FromArgb(0xFFFFFFFF));
    }
    EXPECT_EQ(font->PaintedTexts(), 1u) << "nothing painted again while the device stays lost";

    auto* device = static_cast<D3DDevice*>(target->renderer.device);
    // This state means that the device can be reset now. The count of 1 after six tries shows that
    // the five before it, made while the device was lost, never reached a reset.
    tryReset(D3DERR_DEVICENOTRESET);
    ASSERT_EQ(device->GetResetCount(), 1);
    RenderClear();
    RenderBeginFrame();
    // Drawn in red although the picture was painted for a white draw. The count stays at 1, so the
    // colour is applied when drawing and is not part of the cached picture.
    label.Draw(20, 50, Colour::FromArgb(0xFFFF0000));
    EXPECT_EQ(font->PaintedTexts(), 1u) << "the picture outlasts the reset";
    const Frame frame = target->Read();
    int red = 0;
    // Counts only pixels of full red, which has the value 0000FF in the frame; shaded edge pixels
    // are left out.
    for (uint32_t p : frame.pixels) red += (p & 0xFFFFFF) == 0x0000FF ? 1 : 0;
    EXPECT_GT(red, 20) << "and is drawn after it";
}

TEST_F(GdiFontTest, TextOnTheDirect3DRendererUsesSharedGdiFonts) {
    Text first, second, other;
    ASSERT_TRUE(first.SetFont(renderer(), L"mingliu.TTC", 12));
    EXPECT_EQ(textMode, TEXT_MODE_GDI);
    ASSERT_NE(first.GetGdiFont(), nullptr);
    EXPECT_EQ(first.GetFreeTypeFont(), nullptr);
    ASSERT_TRUE(second.SetFont(renderer(), L"SSERIFE.FON", 12));
    // The cache looks at the size alone. The second Text names another face file and still gets
    // the font already open for size 12, with the first one's face.
    EXPECT_EQ(second.GetGdiFont(), first.GetGdiFont()) << "shared by size";
    EXPECT_EQ(FontCache().at(12).refCount, 2);
    second.SetText(L"width");
    // The text was set through second, but it is kept in the shared font, so first measures it
    // too. Code that shares a size must set its text before each measure or draw.
    EXPECT_GT(first.GetWidth(), 0) << "one current text per size";
    EXPECT_EQ(first.GetWidthOfFirst(2), second.GetWidthOfFirst(2));

    // A size held by the other renderer's font class is not shared across the classes.
    const Renderer opengl{nullptr, RENDER_MODE_OPENGL};
    // Size 12 is already held by a GDI font, so an OpenGL Text cannot have it and ends up with no
    // font at all. The failed call must not change the count either, or the two releases below
    // would not empty the entry.
    EXPECT_FALSE(other.SetFont(&opengl, L"mingliu.TTC", 12));
    EXPECT_FALSE(other.HasFont());
    EXPECT_EQ(first.GetWidth(), second.GetWidth()) << "the GDI font is untouched";

    first.ReleaseFont();
    EXPECT_EQ(FontCache().count(12), 1u);
    second.ReleaseFont();
    EXPECT_EQ(FontCache().count(12), 0u) << "the last release closes it";
}

TEST_F(GdiFontTest, ANewFaceFileRecreatesTheSharedGdiFontInPlace) {
    Text first, second;
    ASSERT_TRUE(first.SetFont(renderer(), L"mingliu.TTC", 12));
    ASSERT_TRUE(second.SetFont(renderer(), L"mingliu.TTC", 12));
    GdiFont* const shared = first.GetGdiFont();
    first.SetText(L"width");
    const auto faceOf = [](const Text& text) {
        LOGFONTW asked = {};
        GetObjectW(text.GetGdiFont()->GetFont(), sizeof asked, &asked);
        return std::wstring(asked.lfFaceName);
    };
    // The font is made again inside the same object, so pointers that Text objects hold stay valid
    // and the reference count stays at 2.
    EXPECT_TRUE(ReopenCachedFonts(renderer(), L"SSERIFE.FON"));
    EXPECT_EQ(second.GetGdiFont(), shared);
    EXPECT_EQ(FontCache().at(12).refCount, 2);
    EXPECT_EQ(faceOf(second), L"SSERIFE");
    // Created directly and so not taken from the cache, this font gives the width of the same text
    // in the new face. Equal widths show that the shared font kept its text and measured it again.
    GdiFont alone;
    ASSERT_TRUE(alone.Create(renderer(), L"SSERIFE.FON", 12));
    alone.SetText(L"width");
    EXPECT_EQ(second.GetWidth(), alone.GetWidth()) << "the current text, measured with the new face";

    const Renderer noDevice{nullptr, RENDER_MODE_DIRECT3D8};
    // A reopen that fails must change neither the font nor the file name noted in the cache, so
    // the two still agree and the Text objects can go on drawing.
    EXPECT_FALSE(ReopenCachedFonts(&noDevice, L"mingliu.TTC"));
    EXPECT_EQ(faceOf(first), L"SSERIFE") << "a font that cannot be made again stays as it was";
    EXPECT_EQ(FontCache().at(12).face, L"SSERIFE.FON");
}

}  // namespace
