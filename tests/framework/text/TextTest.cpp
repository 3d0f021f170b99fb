// Text and the font cache: sharing by pixel size, reference counts, formatting, texts
// without a font, and FreeType text drawn on OpenGL and read back from a cold and a warm
// glyph cache in all five languages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/strings/AnsiConversion.h"
#include "framework/text/FontCache.h"
#include "framework/text/FreeTypeFont.h"
#include "framework/render/RendererFactory.h"
#include "framework/text/Text.h"
#include "tests/support/FrameCompare.h"
#include "tests/support/GlTestWindow.h"
#include "tests/support/TestFonts.h"

namespace {

// The device field is null. In OpenGL mode that is enough to open and measure a font, so the plain
// TextTest cases use this record without making a window.
const Renderer OPENGL{nullptr, RENDER_MODE_OPENGL};
const Colour WHITE = Colour::FromArgb(0xFFFFFFFF);

// Each char becomes one wchar_t of the same value, which is right for ASCII only. The char16_t
// overload below converts through ToWString, so a sample's face and text can both be passed to
// Wide.
std::wstring Wide(const char* text) { return std::wstring(text, text + strlen(text)); }
std::wstring Wide(const char16_t* text) { return ToWString(text); }

// An inclusive bounding box with a pixel count. It starts inside out, with left and top huge and
// right and bottom at -1, so the first Add sets all four edges: a single pixel at (12, 60) gives
// left = right = 12 and top = bottom = 60. While count is 0 the edges mean nothing.
struct InkBox {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1, count = 0;
    void Add(int x, int y) {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
        ++count;
    }
};

// The pixels are one row after another, row 0 at the top of the window, and width must be that of
// the frame read back. With a width of 480, index 28812 is column 12 of row 60.
InkBox FindInk(const std::vector<GlTestWindow::Pixel>& pixels, int width) {
    InkBox box;
    for (size_t i = 0; i < pixels.size(); ++i)
        if (GlTestWindow::Ink(pixels[i])) box.Add(static_cast<int>(i % width), static_cast<int>(i / width));
    return box;
}

// The font cache is shared by the whole process, so each test must find it empty and leave it
// empty. The texts are locals of the test body and are gone before TearDown runs, so an entry
// still there means that a reference was taken and not released.
class TextTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so a font left behind by one test is
    // not mistaken for a result of the next.
    void SetUp() override { ASSERT_TRUE(FontCache().empty()) << "an earlier test left a font in the cache"; }
    void TearDown() override { EXPECT_TRUE(FontCache().empty()) << "a font was not given back"; }
};

TEST_F(TextTest, SetFontFailsCleanlyWithoutAUsableRendererOrFace) {
    const Renderer direct3d{nullptr, RENDER_MODE_DIRECT3D8};
    const Renderer unknown{nullptr, 7};
    const struct {
        const char* name;
        const Renderer* renderer;
        const wchar_t* face;
    } cases[] = {
        {"no renderer", nullptr, L"mingliu.TTC"},
        {"Direct3D record without a device", &direct3d, L"mingliu.TTC"},
        {"unknown renderer mode", &unknown, L"mingliu.TTC"},
        {"missing face file", &OPENGL, L"nothere.ttf"},
        {"empty face name", &OPENGL, L""},
    };
    // Each case must fail without a trace: no font in the text, no entry in the cache, and a text
    // whose other calls can still be made.
    for (const auto& c : cases) {
        Text text;
        EXPECT_FALSE(text.SetFont(c.renderer, c.face, 12)) << c.name;
        EXPECT_FALSE(text.HasFont()) << c.name;
        // An entry left by a failed open would be shared by the next text that asks for size 12.
        EXPECT_EQ(FontCache().count(12), 0u) << c.name;
        // A text without a font does nothing and measures nothing.
        text.SetText(L"abc");
        text.Format(L"%d", 5);
        text.Draw(0, 0, WHITE);
        EXPECT_EQ(text.GetWidth(), 0) << c.name;
        EXPECT_EQ(text.GetWidthOfFirst(2), 0) << c.name;
        EXPECT_EQ(text.GetFreeTypeFont(), nullptr) << c.name;
        // Releasing without a font must leave the cache alone. The destructor then runs on the
        // same empty text at the end of the round.
        text.ReleaseFont();
    }
    // The same empty state, reached without any call of SetFont.
    Text neverSet;
    neverSet.SetText(L"x");
    EXPECT_EQ(neverSet.GetWidth(), 0);
}

TEST_F(TextTest, TextsOfOneSizeShareTheFirstFaceAndOneCurrentText) {
    const std::wstring japanese = L"\u3042\u3044\u3046\u30a2\u30a4ABCabc";
    // Each face is measured in a scope of its own. The cache is keyed by size alone, so if the
    // first text were still alive, the second would share its mingliu face and both widths would
    // come out equal.
    int mingliuWidth = 0, gothicWidth = 0;
    {
        Text alone;
        ASSERT_TRUE(alone.SetFont(&OPENGL, L"mingliu.TTC", 12));
        alone.SetText(japanese);
        mingliuWidth = alone.GetWidth();
    }
    {
        Text alone;
        ASSERT_TRUE(alone.SetFont(&OPENGL, L"MSGOTHIC.TTC", 12));
        alone.SetText(japanese);
        gothicWidth = alone.GetWidth();
    }
    // If the widths were equal, the check on second further down could not tell which face it was
    // measured with.
    ASSERT_NE(mingliuWidth, gothicWidth) << "the two faces must measure this text differently";

    Text first, second, otherSize;
    ASSERT_TRUE(first.SetFont(&OPENGL, L"mingliu.TTC", 12));
    ASSERT_TRUE(second.SetFont(&OPENGL, L"MSGOTHIC.TTC", 12));
    ASSERT_TRUE(otherSize.SetFont(&OPENGL, L"MSGOTHIC.TTC", 13));
    EXPECT_EQ(first.GetFreeTypeFont(), second.GetFreeTypeFont());
    EXPECT_NE(first.GetFreeTypeFont(), otherSize.GetFreeTypeFont());
    // first and second hold one reference each; otherSize counts under 13.
    EXPECT_EQ(FontCache().at(12).refCount, 2);
    second.SetText(japanese);
    EXPECT_EQ(second.GetWidth(), mingliuWidth) << "the size keeps the face it was opened with";
    // The current text belongs to the shared font and not to the Text object, so setting it
    // through first changes what second measures. Code that uses several texts of one size has to
    // call SetText again before it measures or draws each of them.
    first.SetText(L"x");
    EXPECT_EQ(second.GetWidth(), first.GetWidth()) << "one current text per size";
}

TEST_F(TextTest, ANewFaceFileReopensTheCachedFontsInPlace) {
    const std::wstring japanese = L"\u3042\u3044\u3046\u30a2\u30a4ABCabc";
    int gothicWidth = 0;
    {
        Text alone;
        ASSERT_TRUE(alone.SetFont(&OPENGL, L"MSGOTHIC.TTC", 12));
        alone.SetText(japanese);
        gothicWidth = alone.GetWidth();
    }
    Text first, second, spaced;
    ASSERT_TRUE(first.SetFont(&OPENGL, L"mingliu.TTC", 12));
    ASSERT_TRUE(second.SetFont(&OPENGL, L"mingliu.TTC", 12));
    ASSERT_TRUE(spaced.SetFont(&OPENGL, L"mingliu.TTC", 13));
    // Spacing belongs to the font of one size, so only size 13 gets it. Reopening has to carry it
    // over to the new face.
    spaced.GetFreeTypeFont()->SetLetterSpacing(1);
    // Set before the reopening and not repeated after it, so that the width read through second
    // shows that the current text was kept and measured anew.
    first.SetText(japanese);
    ASSERT_NE(first.GetWidth(), gothicWidth) << "the two faces must measure this text differently";
    // Texts hold this pointer, so reopening must change the font behind it and not replace the
    // object.
    FreeTypeFont* const shared = first.GetFreeTypeFont();

    EXPECT_TRUE(ReopenCachedFonts(&OPENGL, L"MSGOTHIC.TTC"));
    EXPECT_EQ(second.GetFreeTypeFont(), shared) << "the same font object";
    EXPECT_EQ(FontCache().at(12).refCount, 2);
    EXPECT_EQ(FontCache().at(12).face, L"MSGOTHIC.TTC");
    EXPECT_EQ(FontCache().at(13).face, L"MSGOTHIC.TTC");
    EXPECT_EQ(second.GetWidth(), gothicWidth) << "the current text, measured with the new face";
    EXPECT_EQ(spaced.GetFreeTypeFont()->GetGlyphSet().GetLetterSpacing(), 1) << "the spacing stays";
    Text later;
    // Asks for mingliu but gets the open font of size 12, which by now has the MSGOTHIC face: an
    // existing entry wins over the requested face.
    ASSERT_TRUE(later.SetFont(&OPENGL, L"mingliu.TTC", 12));
    EXPECT_EQ(later.GetFreeTypeFont(), shared) << "the size is still shared";

    // A face that cannot be opened leaves every font on the face it has.
    EXPECT_FALSE(ReopenCachedFonts(&OPENGL, L"nothere.ttf"));
    EXPECT_EQ(FontCache().at(12).face, L"MSGOTHIC.TTC");
    EXPECT_EQ(first.GetFreeTypeFont(), shared);
    first.SetText(japanese);
    EXPECT_EQ(first.GetWidth(), gothicWidth);
    // File names are compared without regard to case. The call succeeds without opening anything,
    // which shows in the entry keeping its upper-case spelling.
    EXPECT_TRUE(ReopenCachedFonts(&OPENGL, L"msgothic.ttc")) << "the same file in other case";
    EXPECT_EQ(FontCache().at(12).face, L"MSGOTHIC.TTC") << "is not opened again";
}

TEST_F(TextTest, LastReleaseOfASizeClosesItsFont) {
    Text a, b;
    ASSERT_TRUE(a.SetFont(&OPENGL, L"mingliu.TTC", 12));
    ASSERT_TRUE(b.SetFont(&OPENGL, L"mingliu.TTC", 12));
    a.ReleaseFont();
    ASSERT_EQ(FontCache().count(12), 1u) << "releasing only the first keeps the font";
    EXPECT_EQ(FontCache().at(12).refCount, 1);
    a.ReleaseFont();  // a second release of the same text gives nothing back again
    ASSERT_EQ(FontCache().count(12), 1u);
    b.SetText(L"ok");
    EXPECT_GT(b.GetWidth(), 0);
    b.ReleaseFont();
    EXPECT_EQ(FontCache().count(12), 0u) << "releasing the second closes it";

    // Taking a font again releases the one held, and a destroyed text gives its font back.
    ASSERT_TRUE(a.SetFont(&OPENGL, L"mingliu.TTC", 12));
    // The text already holds size 12. If the old reference were not given back, the count would be
    // 2 here.
    ASSERT_TRUE(a.SetFont(&OPENGL, L"mingliu.TTC", 12));
    EXPECT_EQ(FontCache().at(12).refCount, 1);
    // Moving to size 11 gives back the last reference to 12, so that entry disappears while the
    // text goes on with the new size.
    ASSERT_TRUE(a.SetFont(&OPENGL, L"mingliu.TTC", 11));
    EXPECT_EQ(FontCache().count(12), 0u);
    {
        Text scoped;
        ASSERT_TRUE(scoped.SetFont(&OPENGL, L"mingliu.TTC", 11));
        EXPECT_EQ(FontCache().at(11).refCount, 2);
    }
    EXPECT_EQ(FontCache().at(11).refCount, 1);
}

TEST_F(TextTest, FormatSetsTheFormattedTextCutTo511Characters) {
    Text text, plain;
    ASSERT_TRUE(text.SetFont(&OPENGL, L"mingliu.TTC", 12));
    ASSERT_TRUE(plain.SetFont(&OPENGL, L"mingliu.TTC", 13));
    // The glyph set belongs to the font, so this reference is good for as long as text keeps its
    // font. It is used to read back the text that Format stored.
    const GlyphSet& glyphs = text.GetFreeTypeFont()->GetGlyphSet();

    text.Format(L"%d of %d, %.1f", 3, 120, 1.4);
    EXPECT_EQ(ToWString(glyphs.GetText()), L"3 of 120, 1.4");
    const std::wstring name(L"\u540d\u524d");
    text.Format(L"[%ls]", name.c_str());
    EXPECT_EQ(ToWString(glyphs.GetText()), L"[" + name + L"]");
    // name is passed as a std::wstring and not as a pointer; Format accepts both for a string
    // conversion.
    text.Format(L"[%s|%s]", L"wide", name);
    EXPECT_EQ(ToWString(glyphs.GetText()), L"[wide|" + name + L"]") << "%s is a wide string";
    const std::wstring fromData = L"%s v%.1f (%d) %d%%";  // a translated text used as a format
    // The arguments are a double and an int. The leading %s fits neither and stays as written,
    // %.1f takes 1.4, (%d) takes 40, the last %d finds no argument left and stays, and %% becomes
    // a single percent sign.
    text.Format(fromData.c_str(), 1.4, 40);
    EXPECT_EQ(ToWString(glyphs.GetText()), L"%s v1.4 (40) %d%") << "only the expected conversions";

    // Both sides of the limit: 510 and 511 characters are kept whole, and 512 is the first length
    // to lose one.
    const struct {
        size_t length;
        size_t kept;
    } cases[] = {{510, 510}, {511, 511}, {512, 511}, {600, 511}, {5000, 511}};
    for (const auto& c : cases) {
        const std::wstring longText(c.length, L'x');
        text.Format(L"%ls", longText.c_str());
        EXPECT_EQ(glyphs.GetTextLength(), static_cast<int32_t>(c.kept)) << "a result of " << c.length;
    }
    // The 511 characters of the last case must still be there, so a null format does not even
    // clear the text.
    text.Format(nullptr);  // ignored
    EXPECT_EQ(glyphs.GetTextLength(), 511);
    // wchar_t is a UTF-16 unit on Windows, so this character takes two and the result is 512 long.
    // A plain cut at 511 would keep the first half of the pair; the cut drops both halves and
    // leaves 510.
    text.Format(L"%ls\U0001F600", std::wstring(510, L'x'));
    EXPECT_EQ(glyphs.GetTextLength(), 510) << "the cut keeps no half of a surrogate pair";
}

TEST_F(TextTest, LetterSpacingAppliesToEveryTextOfTheSize) {
    Text label, other;
    ASSERT_TRUE(label.SetFont(&OPENGL, L"mingliu.TTC", 12));
    // Size 12 is already open, so this shares the mingliu face whatever file it names. That is why
    // the two widths can be compared.
    ASSERT_TRUE(other.SetFont(&OPENGL, L"SSERIFE.FON", 12));
    label.SetText(L"abc");
    const int plain = label.GetWidth();
    label.GetFreeTypeFont()->SetLetterSpacing(1);
    other.SetText(L"abc");
    // One extra pixel for each of the three characters, the last one included.
    EXPECT_EQ(other.GetWidth(), plain + 3);
    label.GetFreeTypeFont()->SetLetterSpacing(0);
    // No SetText in between: a change of spacing reaches the width of the text already set.
    EXPECT_EQ(other.GetWidth(), plain);
}

// One window for the suite: making a context takes a while under the test bed.
class TextDrawTest : public TextTest {
protected:
    static GlTestWindow* window;
    // Bound when the fixture object is constructed, which happens for each test and after
    // SetUpTestSuite has made the window.
    GlTestWindow& gl = *window;
    static void SetUpTestSuite() { window = new GlTestWindow(480, 120); }
    static void TearDownTestSuite() { delete window; }
    void SetUp() override {
        // A fatal failure in the base SetUp returns from that function only, so the window is
        // still checked below. Either failure keeps the test body from running.
        TextTest::SetUp();
        ASSERT_TRUE(gl.failure.empty()) << "test bed: " << gl.failure;
    }
};
GlTestWindow* TextDrawTest::window = nullptr;

TEST_F(TextDrawTest, FiveLanguagesDrawWhereTheyMeasureColdAndWarm) {
    const int x = 12, y = 60;
    for (const LanguageSample& sample : LANGUAGE_SAMPLES) {
        SCOPED_TRACE("language " + std::to_string(sample.language));
        // Declared inside the loop so that the font closes after each language. All samples use
        // size 12: a text that lived on would pass its face to the next language, and the first
        // pass would not start with a cold glyph cache.
        Text text;
        ASSERT_TRUE(text.SetFont(&OPENGL, Wide(sample.face), 12));
        std::vector<GlTestWindow::Pixel> frames[2];
        int widths[2] = {};
        for (int pass = 0; pass < 2; ++pass) {  // cold cache, then warm
            gl.ClearBlack();
            text.SetText(Wide(sample.text));
            widths[pass] = text.GetWidth();
            text.Draw(x, y, WHITE);
            frames[pass] = gl.ReadBack();
        }
        EXPECT_EQ(widths[0], widths[1]);
        EXPECT_TRUE(frames[0] == frames[1]) << "the warm cache draws the same pixels";
        const InkBox ink = FindInk(frames[0], gl.width);
        // Too little ink would make the edge checks below pass or fail by chance.
        ASSERT_GT(ink.count, 20);
        const int width = widths[0];
        EXPECT_GE(ink.left, x);
        // The ink must end close to the measured width: with x = 12 and a width of 100, the
        // right-most inked column has to lie between 104 and 114.
        EXPECT_LE(ink.right, x + width + 2) << "no ink beyond the measured width";
        EXPECT_GE(ink.right, x + width - 8) << "ink reaches the end of the measured width";
        // With the baseline at row 60, ink may cover rows 44 to 64: 16 above for the characters
        // and 4 below for descenders.
        EXPECT_GE(ink.top, y - 16);
        EXPECT_LE(ink.bottom, y + 4) << "the baseline is at y";
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

TEST_F(TextDrawTest, EachGlyphIsDrawnUprightAtItsBearings) {
    // The drawn pixels of one character are exactly its in-memory image, placed with its
    // top-left corner at (x, y - top); narrow glyphs included.
    const int x = 30, y = 50;
    for (int size : {11, 12, 13}) {
        Text text;
        ASSERT_TRUE(text.SetFont(&OPENGL, L"mingliu.TTC", size));
        FreeTypeFont* font = text.GetFreeTypeFont();
        for (wchar_t c : {L'A', L'g', L'i', L'l', L'.', L'|', L'\u4e2d', L'\u3042', L'\u00e9'}) {
            SCOPED_TRACE("size " + std::to_string(size) + " character " + std::to_string(int(c)));
            gl.ClearBlack();
            text.SetText(std::wstring(1, c));
            ASSERT_EQ(font->GetGlyphSet().GetGlyphs().size(), 1u);
            // A copy and not a reference, so nothing the font does later can change the values
            // compared.
            const GlyphEntry glyph = font->GetGlyphSet().GetGlyphs()[0];
            text.Draw(x, y, WHITE);
            const auto frame = gl.ReadBack();
            std::vector<uint8_t> image;
            int32_t w = 0, h = 0, advance = 0;
            ASSERT_TRUE(font->RenderChar(c, image, &w, &h, &advance, 1, 1, 1));
            int mismatches = 0, ink = 0;
            // The scanned area is larger than the glyph's cell on every side, so ink that lands
            // outside the expected image counts as a mismatch too.
            for (int py = y - 20; py < y + 10; ++py) {
                for (int px = x - 4; px < x + 24; ++px) {
                    // k and r are the column and row inside the glyph, counted from its top-left
                    // corner. With y = 50 and a top of 9, row 0 lies on screen row 41.
                    const int k = px - x, r = py - (y - glyph.top);
                    bool expected = false;
                    // Anything outside the 16 rows or the glyph's own size must be black. The
                    // image holds its bottom row first with 4 bytes a pixel, alpha last: for w =
                    // 16, row 0 and column 2 are at byte ((15 - 0) * 16 + 2) * 4 + 3 = 971. The
                    // test r < 16 also keeps 15 - r from going negative.
                    if (k >= 0 && k < w && k < glyph.width && r >= 0 && r < 16 && r < glyph.height)
                        expected = image[((15 - r) * w + k) * 4 + 3] != 0;
                    const bool drawn = GlTestWindow::Ink(frame[py * gl.width + px]);
                    if (drawn != expected) ++mismatches;
                    if (drawn) ++ink;
                }
            }
            EXPECT_EQ(mismatches, 0);
            // A blank drawing would match a blank image, so some ink is required as well.
            EXPECT_GT(ink, 0);
        }
    }
}

TEST_F(TextDrawTest, TextIsTintedByItsColour) {
    Text text;
    ASSERT_TRUE(text.SetFont(&OPENGL, L"mingliu.TTC", 13));
    const struct {
        uint32_t argb;
        bool red, green, blue;
    } cases[] = {{0xFFFF0000, true, false, false}, {0xFF00FF00, false, true, false},
                 {0xFF0000FF, false, false, true}, {0x00FFFFFF, false, false, false}};
    for (const auto& c : cases) {
        gl.ClearBlack();
        text.SetText(L"HH\u4e2d");
        text.Draw(10, 40, Colour::FromArgb(c.argb));
        const auto frame = gl.ReadBack();
        int inked = 0;
        for (const auto& p : frame) {
            // Black background says nothing about the tint. Of the inked pixels, each must be
            // above 100 in the channels of the text's colour and at or below it in the others.
            if (!GlTestWindow::Ink(p)) continue;
            ++inked;
            EXPECT_EQ(p.r > 100, c.red) << std::hex << c.argb;
            EXPECT_EQ(p.g > 100, c.green) << std::hex << c.argb;
            EXPECT_EQ(p.b > 100, c.blue) << std::hex << c.argb;
        }
        // Without this, a frame with no ink would pass the loop above unchecked. It is also the
        // whole test of the last case, whose alpha is 0.
        EXPECT_EQ(inked > 0, c.red || c.green || c.blue) << "fully transparent text draws nothing";
    }
}

TEST_F(TextDrawTest, DrawingLeavesTheEnableStateAsItFoundIt) {
    Text text;
    ASSERT_TRUE(text.SetFont(&OPENGL, L"mingliu.TTC", 12));
    text.SetText(L"state");
    // Blending is tried both off and on, because a Draw that set it to one fixed value afterwards
    // would still pass with one of the two.
    for (bool blendBefore : {false, true}) {
        if (blendBefore) glEnable(GL_BLEND); else glDisable(GL_BLEND);
        glEnable(GL_DEPTH_TEST);
        glDisable(GL_TEXTURE_2D);
        text.Draw(5, 20, WHITE);
        EXPECT_EQ(glIsEnabled(GL_BLEND) == GL_TRUE, blendBefore);
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    }
}

TEST_F(TextDrawTest, GlyphsLargerThanTheirTextureDrawOnlyTheirTexture) {
    Text text;
    ASSERT_TRUE(text.SetFont(&OPENGL, L"mingliu.TTC", 48));
    gl.ClearBlack();
    text.SetText(L"W\u4e2d");
    // Two characters wider than 32 together mean that at least one advances by more than 16
    // pixels.
    EXPECT_GT(text.GetWidth(), 32);
    text.Draw(10, 80, WHITE);
    const InkBox ink = FindInk(gl.ReadBack(), gl.width);
    EXPECT_GT(ink.count, 0);
    EXPECT_LE(ink.right, 10 + text.GetWidth());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(TextDrawTest, ClosingAFontDeletesItsGlyphTextures) {
    std::vector<GLuint> names;
    {
        Text text;
        ASSERT_TRUE(text.SetFont(&OPENGL, L"MSGOTHIC.TTC", 12));
        text.SetText(L"ab \u3042");
        // The names are copied out while the font is open, since the glyph entries go away with
        // it. The space has a texture of its own, which makes four.
        for (const GlyphEntry& g : text.GetFreeTypeFont()->GetGlyphSet().GetGlyphs()) names.push_back(g.texture);
        ASSERT_EQ(names.size(), 4u);
        // glIsTexture is true only for a name that has been bound as a texture and not deleted, so
        // this also shows that the glyphs really reached OpenGL.
        for (GLuint name : names) EXPECT_TRUE(glIsTexture(name)) << name;
    }
    // The text held the last reference, so leaving the scope closed the font. The suite's window
    // keeps the context alive, without which these calls would have no meaning.
    for (GLuint name : names) EXPECT_FALSE(glIsTexture(name)) << name;
}

// Text drawn through the editor's own renderer: it restores the enable state, so text drawn
// before the first textured image leaves later rectangles unblended, and text after images
// leaves them blended.
TEST_F(TextTest, TextKeepsTheRendererBlendingStateAsItWas) {
    HWND window = CreateWindowExA(0, "STATIC", "renderer", WS_POPUP | WS_VISIBLE, 0, 0, 160, 80, nullptr,
                                  nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    Renderer renderer;
    ASSERT_TRUE(CreateRenderer(window, RENDER_MODE_OPENGL, &renderer));
    // Reads one pixel as red, green and blue. Primitives may still wait in the renderer's queue,
    // so they are flushed first. OpenGL counts rows from the bottom: row 55 of the 80 is read as
    // 80 - 1 - 55 = 24.
    const auto redAt = [](int x, int y) {
        RenderFlush();
        glFinish();
        uint8_t pixel[4] = {};
        glReadPixels(x, 80 - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        return std::vector<int>{pixel[0], pixel[1], pixel[2]};
    };
    {
        // Kept in an inner scope so that the font and its textures are gone before
        // DestroyRenderer.
        Text text;
        ASSERT_TRUE(text.SetFont(&renderer, L"mingliu.TTC", 12));
        text.SetText(L"\u4e2d A");
        const Colour halfRed = Colour::FromArgb(0x80FF0000);

        RenderClear();
        RenderBeginFrame();
        RenderSetColour(WHITE);
        RenderFillRect(Rect{0, 0, 160, 80});
        // Drawn between the white fill and the rectangle: had the text left blending on, the
        // half-transparent red would come out pink.
        text.Draw(4, 20, Colour::FromArgb(0xFF000000));
        RenderSetColour(halfRed);
        RenderFillRect(Rect{100, 40, 150, 70});
        const std::vector<int> before = redAt(120, 55);
        EXPECT_GE(before[0], 240);
        EXPECT_LE(before[1], 16) << "no image drawn yet: the rectangle is opaque";

        uint32_t image = 0;
        const std::vector<uint8_t> pixels(4 * 4 * 4, 255);
        RenderCreateTexture(&image, 4, 4, pixels.data());
        RenderDrawTexture(&image, Rect{0, 0, 4, 4});
        RenderSetColour(WHITE);
        // White again, so that the second reading does not mix with the opaque red left by the
        // first.
        RenderFillRect(Rect{100, 40, 150, 70});
        text.Draw(4, 40, Colour::FromArgb(0xFF000000));
        RenderSetColour(halfRed);
        RenderFillRect(Rect{100, 40, 150, 70});
        // Alpha 0x80 is about one half: red over white keeps red at 255 and leaves green near 127,
        // inside the range of 100 to 160.
        const std::vector<int> after = redAt(120, 55);
        EXPECT_GE(after[0], 240);
        EXPECT_GE(after[1], 100) << "after an image every primitive is blended";
        EXPECT_LE(after[1], 160);
        RenderDeleteTexture(&image);
    }
    DestroyRenderer(&renderer);
    DestroyWindow(window);
}

// Text among the renderer's primitives, drawn with batching on (the glyphs join the renderer's
// queue, page by page) and off (each glyph drawn at once): the same pixels. The text's colour
// stays the current colour for what follows, and text blends before any image is drawn.
void TextAmongPrimitives(Renderer& renderer) {
    // Three sizes, so three fonts, each with its own glyph cache and current text.
    Text small, large, other;
    ASSERT_TRUE(small.SetFont(&renderer, L"mingliu.TTC", 11));
    ASSERT_TRUE(large.SetFont(&renderer, L"MSGOTHIC.TTC", 13));
    ASSERT_TRUE(other.SetFont(&renderer, L"mingliu.TTC", 12));
    RenderSetColour(Colour::FromArgb(0xFFE0E0E0));
    RenderFillRect(Rect{0, 0, 240, 160});
    small.SetText(L"\u7b2c1\u884c Avatar \u7de8\u8f2f\u5668 welcome");
    small.Draw(4, 14, Colour::FromArgb(0xFF202020));
    RenderFillRect(Rect{10, 20, 60, 40});  // no colour set: the text's
    large.SetText(L"\u30a2\u30d0\u30bf\u30fc mixed \u6587\u5b57");
    large.Draw(6, 36, Colour::FromArgb(0x80C00000));  // half alpha: blended before any image

    uint32_t image = 0;
    const std::vector<uint8_t> pixels(8 * 8 * 4, 200);
    RenderCreateTexture(&image, 8, 8, pixels.data());
    RenderSetColour(WHITE);
    RenderDrawTexture(&image, Rect{100, 30, 180, 90});
    other.SetText(L"over the image \u4e2d\u6587");
    other.Draw(90, 60, Colour::FromArgb(0xFF0000FF));
    const Rect clip{0, 70, 120, 100};
    RenderSetClip(&clip);
    small.SetText(L"clipped \u7b80\u4f53\u4e2d\u6587 text, cut at its top and bottom");
    small.Draw(2, 78, Colour::FromArgb(0xFF006000));
    // The rows drawn next start at x = 130 and lie outside the clip, so they would vanish if it
    // stayed set.
    RenderClearClip();
    for (int i = 0; i < 4; ++i) {  // lines of two sizes in turn, as a list draws them
        Text& t = i % 2 ? large : other;
        t.SetText(L"row " + std::to_wstring(i) + L" \u540d\u524d");
        // The baselines are 104, 118, 132 and 146, and the bar drawn after each starts 12 rows
        // above it. The bar is translucent and can overlap the characters, so the order of text
        // and rectangle shows in the pixels.
        t.Draw(130, 104 + i * 14, Colour::FromArgb(0xFF000000 + 0x400000 * i));
        RenderSetColour(Colour::FromArgb(0x60000000));
        RenderFillRect(Rect{126, 92 + i * 14, 236, 95 + i * 14});
    }
    RenderDeleteTexture(&image);
}

TEST_F(TextTest, BatchedTextEqualsTheUnbatchedPixelForPixel) {
    const Frame unbatched = DrawFrame(240, 160, false, TextAmongPrimitives);
    const Frame batched = DrawFrame(240, 160, true, TextAmongPrimitives);
    EXPECT_TRUE(SameFrame("text among primitives", batched, unbatched));
    // Two blank frames would also be equal, so a minimum of dark pixels is asked for.
    size_t dark = 0;  // text on the light background
    for (uint32_t p : unbatched.pixels) dark += (p & 0xFF) < 0x60 && ((p >> 8) & 0xFF) < 0x60;
    EXPECT_GT(dark, 300u) << "text was drawn";
}

}  // namespace
