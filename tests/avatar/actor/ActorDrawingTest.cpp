// Showing the actor: blending into the canvas, where RenderFrame puts the frame, body parts,
// bubble and name tag, what Draw sends to the renderer, bubble frames, and how Say splits a
// text (with a font of simple widths).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "tests/avatar/BlitRule.h"
#include "tests/avatar/actor/ActorTestKit.h"

using namespace actortest;

namespace {

// One canvas pixel in the byte order the buffer stores it: blue, green, red, alpha. The equality
// operator is what lets EXPECT_EQ compare a whole pixel at once.
struct Bgra {
    uint8_t b, g, r, a;
    bool operator==(const Bgra& o) const { return b == o.b && g == o.g && r == o.r && a == o.a; }
};
// GoogleTest prints mismatching pixels through this operator. The int casts matter, because a
// uint8_t sent to a stream comes out as a character and not as a number.
std::ostream& operator<<(std::ostream& out, const Bgra& p) {
    return out << "(" << int(p.b) << ", " << int(p.g) << ", " << int(p.r) << ", " << int(p.a) << ")";
}
// Rows count in memory order, so pixel (10, 10) starts at byte (10 * side + 10) * 4. Nothing is
// checked here: column and row must lie inside the canvas, and the canvas pointer must still be
// valid.
Bgra At(const uint8_t* canvas, int32_t column, int32_t row) {
    const uint8_t* p = canvas + (static_cast<size_t>(row) * ACTOR_CANVAS_SIDE + column) * 4;
    return {p[0], p[1], p[2], p[3]};
}

// n emoji, each a surrogate pair of two units (2 pixels each in the fake font).
std::u16string Pairs(size_t n) {
    std::u16string s;
    for (size_t i = 0; i < n; ++i) s += u"\U0001F600";
    return s;
}
const std::u16string CJK8 = u"\u4e00\u4e01\u4e02\u4e03\u4e04\u4e05\u4e06\u4e07";

// Texts whose cuts fall inside a pair (widths of the fake font):
// - the split: "a" + 30 pairs is 126 pixels; the first 30 units reach half of it, ending
//   inside the 15th pair;
const std::u16string PAIR_AT_SPLIT = u"a" + Pairs(30);
// - the canvas's 50 units of line 1: the split falls after "a" + 25 pairs (51 units, 106
//   of 210 pixels), so the 50th unit is the first half of the last pair;
const std::u16string PAIR_AT_LINE1_LIMIT = u"a" + Pairs(25) + CJK8 + u" " + Pairs(1);
// - the canvas's 30 units of line 2: six ideographs, then one and 15 pairs (31 units).
const std::u16string PAIR_AT_LINE2_LIMIT = CJK8.substr(0, 6) + u"\u4e08" + Pairs(15);

// A host with bubble sprites, a bubble font and name-tag texts of the fake font.
struct BubbleHost : RecordingHost {
    // The flag goes straight to LoadBubbleSprites. The tests that look at bubble draws on the
    // renderer pass true, while the test of Say, which reads only texts and widths, passes false.
    BubbleHost(bool textures) {
        LoadActorCatalogue();
        renderer.LoadBubbleSprites(textures);
        // The raw pointer to the size 12 font has to be taken before the move, since the
        // unique_ptr gives up the font there. Only that size is remembered, because the name tag's
        // draws are looked up in it.
        for (int32_t size : {11, 12, 13}) {
            auto text = std::make_unique<FakeFont>();
            if (size == 12) nameText = text.get();
            renderer.SetTextObject(size, std::move(text));
        }
        // The inherited pointers refer to this object's own members. A copied host would still
        // point into the original, and the host has to outlive an actor that uses it, which is why
        // the tests declare the host first.
        bubbles = &renderer;
        font = &bubbleFont;
    }
    BubbleRenderer renderer;
    FakeFont bubbleFont;
    // Does not own the font, which was handed to the renderer in the constructor.
    FakeFont* nameText = nullptr;
};

// Works through one pixel in three steps, each relying on the result of the one before, then moves
// on to clipping and to the checks on the source length.
TEST(ActorCanvas, BlitToCanvasBlendsClipsAndReadsOnlyItsSource) {
    FakeClock clock;
    auto actor = MakeActor(nullptr, clock, ActorPolicy::Player());
    // An unknown action leaves the actor without a current action, so RenderFrame yields the bare
    // background. Under the player's policy that is transparent, which the first blit needs.
    actor->PlayAction(ACT_UNKNOWN, 0, false);
    // The pointer is fetched once and read after each later blit, so the test relies on
    // BlitToCanvas writing into this same buffer.
    const uint8_t* canvas = actor->RenderFrame();  // transparent
    const uint8_t half[4] = {200, 100, 50, 128};
    ASSERT_TRUE(actor->BlitToCanvas(half, 4, 10, 10, 1, 1));
    EXPECT_EQ(At(canvas, 10, 10), (Bgra{200, 100, 50, 128})) << "onto a transparent pixel: copied exactly";
    const uint8_t opaque[4] = {1, 2, 3, 255};
    ASSERT_TRUE(actor->BlitToCanvas(opaque, 4, 10, 10, 1, 1));
    EXPECT_EQ(At(canvas, 10, 10), (Bgra{1, 2, 3, 255})) << "alpha 255 replaces";
    // Half over the opaque {1, 2, 3, 255} gives blue (25600 + 127) / 255 = 100, green 51, red 26
    // and alpha (32385 + 16384) / 255 = 191, each rounded down. The alpha falls below 255 because
    // the source alpha is weighted by itself as well.
    ASSERT_TRUE(actor->BlitToCanvas(half, 4, 10, 10, 1, 1));
    EXPECT_EQ(At(canvas, 10, 10), (Bgra{(200 * 128 + 1 * 127) / 255, (100 * 128 + 2 * 127) / 255,
                                       (50 * 128 + 3 * 127) / 255, (255 * 127 + 128 * 128) / 255}))
        << "blended channel by channel";

    // A 4 x 4 block hanging over every edge: only the pixels inside are written.
    std::vector<uint8_t> block(4 * 4 * 4, 0);
    // Pixel n of the block gets blue n, which is row * 4 + column, so the blue value read back
    // tells which source pixel landed there. Alpha 255 makes each pixel replace what the previous
    // corner left.
    for (size_t i = 0; i < block.size(); i += 4) block[i] = static_cast<uint8_t>(i / 4), block[i + 3] = 255;
    // Each position leaves a 2 x 2 piece inside the canvas. At (-2, -2) the block's pixel (2, 2)
    // falls on the canvas corner, so blue must be 2 * 4 + 2 = 10; at (-2, 254) it is pixel (2, 0)
    // with blue 2.
    for (const auto& [x, y] : std::vector<std::pair<int32_t, int32_t>>{{-2, -2}, {254, 254}, {-2, 254}, {254, -2}}) {
        ASSERT_TRUE(actor->BlitToCanvas(block.data(), block.size(), x, y, 4, 4)) << x << ", " << y;
        const int32_t i = x < 0 ? 2 : 0, j = y < 0 ? 2 : 0;  // the block's pixel at the canvas corner
        EXPECT_EQ(At(canvas, x + i, y + j).b, j * 4 + i) << "corner block at " << x << ", " << y;
    }
    // Being clipped away completely still counts as success; false is kept for a bad source.
    EXPECT_TRUE(actor->BlitToCanvas(block.data(), block.size(), 300, 0, 4, 4)) << "wholly outside";
    // A 4 x 4 block needs 64 bytes, so 63 are refused before anything is read past the end.
    EXPECT_FALSE(actor->BlitToCanvas(block.data(), block.size() - 1, 0, 0, 4, 4)) << "the source is too short";
    EXPECT_FALSE(actor->BlitToCanvas(nullptr, 0, 0, 0, 1, 1));
}

// The blit written plainly, pixel by pixel: the reference for clipped blocks.
void ReferenceBlit(std::vector<uint8_t>& canvas, const std::vector<uint8_t>& block, int64_t x, int64_t y,
                   int32_t width, int32_t height) {
    for (int64_t j = 0; j < height; ++j)
        for (int64_t i = 0; i < width; ++i) {
            const int64_t column = x + i, row = y + j;
            if (column < 0 || column >= ACTOR_CANVAS_SIDE || row < 0 || row >= ACTOR_CANVAS_SIDE) continue;
            testfiles::BlitPixelByTheRule(
                &canvas[static_cast<size_t>((row * ACTOR_CANVAS_SIDE + column) * 4)],
                &block[static_cast<size_t>((j * width + i) * 4)]);
        }
}

TEST(ActorCanvas, ClippedBlocksMatchThePerPixelRuleAtEveryEdge) {
    FakeClock clock;
    auto actor = MakeActor(nullptr, clock, ActorPolicy::Player());
    actor->PlayAction(ACT_UNKNOWN, 0, false);
    actor->RenderFrame();  // transparent
    std::vector<uint8_t> want(actor->Canvas(), actor->Canvas() + ACTOR_CANVAS_BYTES);
    // A ground of every kind of target pixel: transparent, faint, half and opaque.
    const uint8_t alphas[] = {0, 1, 128, 254, 255};
    auto pattern = [&](int32_t width, int32_t height, int32_t seed) {
        std::vector<uint8_t> block(static_cast<size_t>(width) * height * 4);
        for (size_t p = 0; p < block.size() / 4; ++p) {
            const size_t v = p * 7 + static_cast<size_t>(seed) * 13;
            block[p * 4] = static_cast<uint8_t>(v), block[p * 4 + 1] = static_cast<uint8_t>(v * 3);
            block[p * 4 + 2] = static_cast<uint8_t>(v * 5), block[p * 4 + 3] = alphas[(p + seed) % 5];
        }
        return block;
    };
    const std::vector<uint8_t> ground = pattern(ACTOR_CANVAS_SIDE, ACTOR_CANVAS_SIDE, 0);
    ASSERT_TRUE(
        actor->BlitToCanvas(ground.data(), ground.size(), 0, 0, ACTOR_CANVAS_SIDE, ACTOR_CANVAS_SIDE));
    ReferenceBlit(want, ground, 0, 0, ACTOR_CANVAS_SIDE, ACTOR_CANVAS_SIDE);
    const struct {
        const char* what;
        int32_t x, y;
    } places[] = {
        {"over the bottom-left corner", -3, -2},
        {"over the top-right corner", 252, 253},
        {"over the top-left corner", -3, 253},
        {"over the bottom-right corner", 252, -2},
        {"flush with the right edge", 249, 100},
        {"one column over the right edge", 250, 100},
        {"flush with the top row", 100, 251},
        {"one row over the top", 100, 252},
        {"one pixel in, at the top-right corner", 255, 255},
        {"just left of the canvas", -7, 0},
        {"just below the canvas", 0, -5},
        {"just right of the canvas", 256, 7},
        {"just above the canvas", 7, 256},
        {"at the end of the range", INT32_MAX - 3, 0},
        {"at the start of the range", INT32_MIN, INT32_MIN},
    };
    const int32_t width = 7, height = 5;
    int32_t seed = 1;
    for (const auto& at : places) {
        const std::vector<uint8_t> block = pattern(width, height, seed++);
        ASSERT_TRUE(actor->BlitToCanvas(block.data(), block.size(), at.x, at.y, width, height));
        ReferenceBlit(want, block, at.x, at.y, width, height);
        const uint8_t* got = actor->Canvas();
        const auto differs = std::mismatch(want.begin(), want.end(), got).first;
        if (differs != want.end()) {
            const size_t pixel = static_cast<size_t>(differs - want.begin()) / 4;
            ADD_FAILURE() << "block " << at.what << ": first difference at column "
                          << pixel % ACTOR_CANVAS_SIDE << ", row " << pixel / ACTOR_CANVAS_SIDE;
            return;
        }
    }
}

// Renders the same actor under both policies and samples single pixels. Each probe sits where just
// one element should decide the colour, so a shifted element shows up as a wrong pixel under its
// own label.
TEST(ActorCanvas, RenderFramePlacesFrameBodyPartsBubbleAndThePlayersNameTag) {
    struct Probe {
        const char* what;
        int32_t column, row;  // rows from the bottom
        Bgra want;
    };
    // Screen offsets grow downwards and canvas rows grow upwards, so in the formulas below the
    // vertical offsets are subtracted while the horizontal ones are added.
    const int32_t lx = FRAME_LX, ly = FRAME_LY;
    const Bgra white{255, 255, 255, 255}, clear{0, 0, 0, 0};
    // The two inks are equal by arithmetic. Alpha 254 over opaque white gives (38 * 254 + 255) /
    // 255 = 38 and an alpha of (255 + 254 * 254) / 255 = 254, the same as a plain copy onto a
    // transparent pixel.
    const Bgra part{2, 2, 3, 255}, ink{38, 38, 38, 254}, inkOnWhite{38, 38, 38, 254};
    // The head's cross of the plain frame (role 0 at row 0 and column 0 of a 32 x 32 picture).
    const int32_t frameColumn = lx - 40, frameRow = 114 - ly;
    const Bgra head{RoleBlue(ROLE_OWN), 60, 200, 255};
    // Five letters of 6 pixels make 30, the bubble adds 2, and half of 32 is 16. The text and the
    // caps are placed from this half.
    const int32_t half = 16;  // "hello": 30 pixels, bubble width 32
    // Subtracting the height as well gives the part's lowest row, so the probe hits its bottom
    // left corner.
    const int32_t partColumn = PART_OFFSET_X + BASE_PART_X - 40, partRow = 242 - PART_H - PART_OFFSET_Y - BASE_PART_Y;
    const int32_t spriteRow = 223 - (ly - 41) - SPRITE_OFFSET_Y - SPRITE_H;
    const int32_t bubbleX = lx - 40;
    // The sprite's id is its blue value, so a probe that meets the wrong piece prints which one it
    // found.
    auto sprite = [](int32_t id) { return Bgra{static_cast<uint8_t>(id), 250, 250, 255}; };
    // The middle and the tail are probed on the sprite's top row, SPRITE_H - 1 above its lowest,
    // because the text is drawn over the rows further down.
    const Probe editor[] = {
        {"background", 0, 0, white},
        {"frame", frameColumn + 5, frameRow + 96, head},
        {"body part", partColumn, partRow, part},
        {"bubble left cap", bubbleX - half + 58, spriteRow, sprite(10)},
        {"bubble middle, above the text", bubbleX + 60, spriteRow + SPRITE_H - 1, sprite(12)},
        {"bubble tail, above the text", bubbleX + 61 + 1, spriteRow + SPRITE_H - 1, sprite(14)},
        {"bubble right cap", bubbleX + half + 62 + 1, spriteRow, sprite(16)},
        {"bubble text", lx - half + 22, 245 - ly, inkOnWhite},
        {"no name tag", lx - 12 + 23, 217 - ly + 15, white},
    };
    const Bgra name{31, 182, 247, 254}, shadow{0, 0, 0, 254};
    // The shadow lies one column right of the name and one row lower. Row 216 - ly is below the
    // name's own lowest row, so the name cannot cover the pixel probed there.
    const Probe player[] = {
        {"background", 0, 0, clear},
        {"frame", frameColumn + 5, frameRow + 96, head},
        {"bubble text", lx - half + 22, 245 - ly, ink},
        {"name tag, first glyph", lx - 6 + 23, 217 - ly + 15, name},
        {"name tag, shadow", lx - 6 + 24 + 5, 216 - ly, shadow},
    };
    FakeClock clock;
    for (bool isPlayer : {false, true}) {
        BubbleHost host(!isPlayer);
        auto actor = MakeActor(&host, clock, isPlayer ? ActorPolicy::Player() : ActorPolicy::Editor());
        // UpdateName has to follow the new display name and come before the frame is rendered.
        actor->GetInfo()->SetDisplayName(u"Al");  // 12 pixels: half 6
        actor->UpdateName();
        // The clock stands still until the end of the loop body, so the bubble is still up in both
        // frames rendered before that.
        ASSERT_TRUE(actor->Say(u"hello", 0, 10000));
        const uint8_t* canvas = actor->RenderFrame();
        for (const Probe& p : isPlayer ? std::vector<Probe>(std::begin(player), std::end(player))
                                       : std::vector<Probe>(std::begin(editor), std::end(editor)))
            EXPECT_EQ(At(canvas, p.column, p.row), p.want) << (isPlayer ? "player: " : "editor: ") << p.what;
        if (isPlayer) {
            // The switch is static and so shared by all actors. It is set back below, since
            // otherwise later tests would run without name tags.
            G_Actor::SetNameTagHidden(true);
            canvas = actor->RenderFrame();
            EXPECT_EQ(At(canvas, lx - 6 + 23, 217 - ly + 15), clear) << "name tag hidden";
            EXPECT_EQ(At(canvas, lx - half + 22, 245 - ly), ink) << "the bubble stays";
            G_Actor::SetNameTagHidden(false);
        }
        // Exactly the display time has passed, so this pins the limit itself: at 10000 ms the
        // bubble is already gone.
        clock.now += 10000;
        canvas = actor->RenderFrame();
        EXPECT_EQ(At(canvas, lx - half + 22, 245 - ly), isPlayer ? clear : white) << "the bubble's time is up";
    }
}

TEST(ActorCanvas, ATwoLineBubbleHasItsLinesAtTheirRowsAndAtMostItsUnits) {
    const int32_t lx = FRAME_LX, ly = FRAME_LY;
    BubbleHost host(false);
    FakeClock clock;
    auto actor = MakeActor(&host, clock, ActorPolicy::Player());
    G_Actor::SetNameTagHidden(true);
    // Line 1: "a" and 25 pairs (51 units, 106 pixels); line 2: 8 ideographs, a blank, a pair.
    ASSERT_TRUE(actor->Say(PAIR_AT_LINE1_LIMIT.c_str(), 0, 10000));
    ASSERT_EQ(actor->LineCount(), 2);
    ASSERT_EQ(actor->Line1().size(), 51u);
    const uint8_t* canvas = actor->RenderFrame();
    G_Actor::SetNameTagHidden(false);
    const int32_t half = 54, left = lx - half + 22;          // bubble width 108
    const int32_t row1 = 259 - ly + 4, row2 = 245 - ly + 4;  // inside each line's glyphs, clear of the other
    const Bgra ink{38, 38, 38, 254}, clear{0, 0, 0, 0};
    auto sprite = [](int32_t id) { return Bgra{static_cast<uint8_t>(id), 250, 250, 255}; };
    const int32_t spriteRow = 237 - (ly - 41) - SPRITE_OFFSET_Y - SPRITE_H;  // the two-line frame
    const int32_t frameX = lx - 40, s = 54;
    const struct {
        const char* what;
        int32_t column, row;
        Bgra want;
    } probes[] = {
        {"line 1, its first letter", left, row1, ink},
        {"line 1, the last half of its 24th pair, unit 48", left + 6 + 47 * 2, row1, ink},
        {"line 1 ends before the pair its 50th unit starts", left + 6 + 48 * 2, row1, clear},
        {"line 2, its first ideograph", left, row2, ink},
        {"line 2, its whole last pair", left + 8 * 12 + 4 + 2, row2, ink},
        {"the two-line left cap", frameX - s + 58, spriteRow + 2, sprite(18)},
        {"the two-line tail, above the text", frameX + 61 + 1, spriteRow + SPRITE_H - 1, sprite(22)},
        {"the two-line right cap", frameX + s + 62 + 1, spriteRow + 2, sprite(24)},
    };
    for (const auto& p : probes) EXPECT_EQ(At(canvas, p.column, p.row), p.want) << p.what;
}

TEST(ActorCanvas, CatalogueCoordinatesAtTheEndsOfTheRangeLandNowhere) {
    for (bool isPlayer : {false, true}) {
        for (int32_t key : {ACT_FAR_RIGHT, ACT_FAR_LEFT}) {
            const std::string name = std::string(isPlayer ? "player" : "editor") +
                                     (key == ACT_FAR_RIGHT ? ", far right" : ", far left");
            RecordingRenderer renderer;
            BubbleHost host(!isPlayer);
            FakeClock clock;
            auto actor = MakeActor(&host, clock, isPlayer ? ActorPolicy::Player() : ActorPolicy::Editor());
            actor->GetInfo()->SetDisplayName(u"Al");
            actor->UpdateName();
            for (int32_t facing : {0, 2}) {  // the body part in front and behind
                ASSERT_TRUE(actor->PlayAction(key, facing, false)) << name;
                ASSERT_TRUE(actor->Say(PAIR_AT_LINE1_LIMIT.c_str(), 0, 10000)) << name;
                const uint8_t* canvas = actor->RenderFrame();
                const uint8_t background = isPlayer ? 0 : 255;
                EXPECT_EQ(std::count(canvas, canvas + ACTOR_CANVAS_BYTES, background),
                          static_cast<ptrdiff_t>(ACTOR_CANVAS_BYTES))
                    << name << ": nothing lands in the canvas";
                if (isPlayer) continue;
                RecordingRenderer::Calls().clear();
                host.bubbleFont.drawn.clear();
                host.nameText->drawn.clear();
                actor->Draw(30, 40);
                // Only the badge, at its fixed place beside the origin, is on the screen.
                const int32_t far = 1 << 30;
                for (const RecordingRenderer::Call& d : RecordingRenderer::Draws()) {
                    if (d.rect.left == 30 + 102 && d.rect.top == 40 + 103) continue;  // the badge
                    EXPECT_TRUE(d.rect.left <= d.rect.right && d.rect.top <= d.rect.bottom) << name;
                    EXPECT_TRUE(d.rect.left >= far || d.rect.right <= -far || d.rect.top >= far ||
                                d.rect.bottom <= -far)
                        << name << ": drawn at " << d.rect.left << ", " << d.rect.top;
                }
                for (const FakeFont* font : {&host.bubbleFont, host.nameText})
                    for (const FakeFont::Drawn& t : font->drawn)
                        EXPECT_TRUE(t.x >= far || t.x <= -far || t.y >= far || t.y <= -far)
                            << name << ": text at " << t.x << ", " << t.y;
            }
        }
    }
}

TEST(ActorScreen, DrawPlacesBodyPartsByDirectionThenBadgeFrameBubbleAndNameTag) {
    RecordingRenderer renderer;
    BubbleHost host(true);
    FakeClock clock;
    auto actor = MakeActor(&host, clock);
    const uint32_t frameTexture = actor->FrameSet().frames[0].texture;
    const uint32_t partTexture = actor->FrameSet().bodyPartImages[0].texture;
    ASSERT_NE(frameTexture, 0u);
    ASSERT_NE(partTexture, 0u);
    LoadBadgeImages();
    const int32_t x = 30, y = 40;
    const Rect partRect{x + BASE_PART_X + PART_OFFSET_X, y + BASE_PART_Y + PART_OFFSET_Y,
                        x + BASE_PART_X + PART_OFFSET_X + PART_W, y + BASE_PART_Y + PART_OFFSET_Y + PART_H};
    const Rect badgeRect{x + 102, y + 103, x + 106, y + 107};
    const Rect frameRect{x + FRAME_LX, y + FRAME_LY, x + FRAME_LX + 128, y + FRAME_LY + 128};
    for (int32_t facing : {0, 2}) {
        ASSERT_TRUE(actor->PlayAction(ACT_BASE, facing, false));
        RecordingRenderer::Calls().clear();
        actor->Draw(x, y);
        const std::vector<RecordingRenderer::Call> draws = RecordingRenderer::Draws();
        ASSERT_EQ(draws.size(), 3u) << "facing " << facing;
        const size_t part = facing == 2 ? 0 : 2;  // the part's bit 2: behind only when facing 2
        EXPECT_EQ(draws[part].rect, partRect) << "facing " << facing;
        EXPECT_EQ(draws[facing == 2 ? 1 : 0].rect, badgeRect) << "facing " << facing;
        EXPECT_EQ(draws[facing == 2 ? 2 : 1].rect, frameRect) << "facing " << facing;
    }
    EXPECT_EQ(actor->FrameX(), x + FRAME_LX);
    EXPECT_EQ(actor->FrameY(), y + FRAME_LY);

    // Name tag: shadow, then the name, centred on the frame; "Al" is 12 pixels wide.
    struct Tag {
        bool self, isFriend;
        uint32_t argb;
    } tags[] = {{false, false, 0xFF9FD2FFu}, {true, false, 0xFFFFFFFFu}, {false, true, 0xFFF7B61Eu},
                {true, true, 0xFFFFFFFFu}};
    actor->GetInfo()->SetDisplayName(u"Al");
    actor->UpdateName();
    const int32_t fx = x + FRAME_LX, fy = y + FRAME_LY;
    for (const Tag& t : tags) {
        actor->GetInfo()->SetSelf(t.self);
        actor->GetInfo()->SetFriend(t.isFriend);
        host.nameText->drawn.clear();
        actor->Draw(x, y);
        ASSERT_EQ(host.nameText->drawn.size(), 2u);
        const FakeFont::Drawn& s = host.nameText->drawn[0];
        const FakeFont::Drawn& n = host.nameText->drawn[1];
        EXPECT_TRUE(s.text == u"Al" && s.x == fx - 6 + 72 && s.y == fy + 18 && s.argb == 0xFF000000u) << "shadow";
        EXPECT_TRUE(n.text == u"Al" && n.x == fx - 6 + 71 && n.y == fy + 17) << "name";
        EXPECT_EQ(n.argb, t.argb) << "self " << t.self << " friend " << t.isFriend;
    }

    // The bubble on screen: its frame and its lines, one line above the frame.
    ASSERT_TRUE(actor->Say(u"hello", 0, 10000));
    host.bubbleFont.drawn.clear();
    RecordingRenderer::Calls().clear();
    actor->Draw(x, y);
    ASSERT_EQ(host.bubbleFont.drawn.size(), 1u);
    EXPECT_EQ(host.bubbleFont.drawn[0].x, fx - 16 + 62);
    EXPECT_EQ(host.bubbleFont.drawn[0].y, fy - 8);
    EXPECT_EQ(host.bubbleFont.drawn[0].argb, 0xFF262626u);
    EXPECT_EQ(RecordingRenderer::Draws().size(), 3u + 17 + 3) << "frame, badge and part; 17 middle pieces, caps and tail";

    // Two lines: the first above the second, in the frame of two lines.
    ASSERT_TRUE(actor->Say(PAIR_AT_LINE2_LIMIT.c_str(), 0, 10000));
    ASSERT_EQ(actor->LineCount(), 2);
    host.bubbleFont.drawn.clear();
    RecordingRenderer::Calls().clear();
    actor->Draw(x, y);
    ASSERT_EQ(host.bubbleFont.drawn.size(), 2u);
    const int32_t twoHalf = actor->BubbleWidth() / 2;  // 37
    EXPECT_TRUE(host.bubbleFont.drawn[0].text == actor->Line1());
    EXPECT_EQ(host.bubbleFont.drawn[0].x, fx - twoHalf + 62);
    EXPECT_EQ(host.bubbleFont.drawn[0].y, fy - 22) << "line 1";
    EXPECT_TRUE(host.bubbleFont.drawn[1].text == actor->Line2());
    EXPECT_EQ(host.bubbleFont.drawn[1].x, fx - twoHalf + 62);
    EXPECT_EQ(host.bubbleFont.drawn[1].y, fy - 8) << "line 2";
    const uint32_t twoLineTail =
        host.renderer.Sprite(BubbleRenderer::SpriteIndex(BubbleRenderer::TAIL, true, 0)).texture;
    const std::vector<RecordingRenderer::Call> bubbleDraws = RecordingRenderer::Draws();
    const auto tail =
        std::find_if(bubbleDraws.begin(), bubbleDraws.end(),
                     [&](const RecordingRenderer::Call& d) { return d.texture == twoLineTail; });
    ASSERT_NE(tail, bubbleDraws.end()) << "the two-line tail";
    EXPECT_EQ(tail->rect.left, fx + 61 + SPRITE_OFFSET_X);
    EXPECT_EQ(tail->rect.top, fy - 1 - 35 + SPRITE_OFFSET_Y);

    // A frame whose layer 0 picture is 0: no badge, bubble or name tag.
    ASSERT_TRUE(actor->PlayAction(ACT_NO_HEAD, 0, false));
    RecordingRenderer::Calls().clear();
    host.nameText->drawn.clear();
    host.bubbleFont.drawn.clear();
    actor->Draw(x, y);
    EXPECT_EQ(RecordingRenderer::Draws().size(), 1u) << "the frame only";
    EXPECT_TRUE(host.nameText->drawn.empty() && host.bubbleFont.drawn.empty());
}

// Calls DrawBubbleFrame directly to pin the number, order and place of the pieces for odd, zero
// and negative half widths.
TEST(ActorScreen, BubbleFrameGeometry) {
    RecordingRenderer renderer;
    BubbleHost host(true);
    BubbleRenderer& b = host.renderer;
    // The middles start at 60 - s and number s + 1, where s is the half rounded up to an even
    // number. Half 5 gives s = 6, so 7 middles from 54 to 66; half -3 gives s = -2 and none.
    struct Case {
        int32_t half;
        bool twoLines;
        int32_t variant;
        int32_t middles, firstMiddle;  // relative to x
    } cases[] = {{0, false, 0, 1, 60}, {5, false, 1, 7, 54}, {5, true, 0, 7, 54}, {-3, false, 0, 0, 0}};
    const int32_t x = 100, y = 200;
    for (const Case& c : cases) {
        RecordingRenderer::Calls().clear();
        b.DrawBubbleFrame(x, y, c.half, c.twoLines, c.variant);
        const std::vector<RecordingRenderer::Call> draws = RecordingRenderer::Draws();
        const std::string name = "half " + std::to_string(c.half) + (c.twoLines ? ", two lines" : ", one line");
        // Has to stop the test on a mismatch, because the checks below index into draws.
        ASSERT_EQ(draws.size(), size_t(c.middles + 3)) << name;
        // Rounded to even because the middles are laid 2 pixels apart. For half -3 this is -2, and
        // both caps land on x + 60.
        const int32_t s = 2 * ((c.half + 1) / 2);
        // A second line raises the bubble by 14 pixels.
        const int32_t top = y - (c.twoLines ? 35 : 21) + SPRITE_OFFSET_Y;
        // Comparing the texture proves which piece was drawn, and the rectangle proves where. The
        // index fixes the order: middles first, then the caps, and the tail last, on top of the
        // middle it overlaps.
        auto expect = [&](size_t i, BubbleRenderer::Piece piece, int32_t left, const char* what) {
            EXPECT_EQ(draws[i].texture, b.Sprite(BubbleRenderer::SpriteIndex(piece, c.twoLines, c.variant)).texture)
                << name << ": " << what;
            EXPECT_EQ(draws[i].rect, (Rect{left + SPRITE_OFFSET_X, top, left + SPRITE_OFFSET_X + SPRITE_W, top + SPRITE_H}))
                << name << ": " << what;
        };
        for (int32_t k = 0; k < c.middles; ++k) expect(k, BubbleRenderer::MIDDLE, x + c.firstMiddle + 2 * k, "middle");
        expect(c.middles, BubbleRenderer::LEFT_CAP, x - s + 58, "left cap");
        expect(c.middles + 1, BubbleRenderer::RIGHT_CAP, x + s + 62, "right cap");
        expect(c.middles + 2, BubbleRenderer::TAIL, x + 61, "tail");
    }
    RecordingRenderer::Calls().clear();
    b.DrawBubbleFrame(x, y, 0, false, 2);
    EXPECT_TRUE(RecordingRenderer::Calls().empty()) << "variant 2 draws nothing";
    // Ties the sprite numbering to a fixed id, since the checks above use SpriteIndex on both
    // sides and would not notice a shift in it.
    EXPECT_EQ(BubbleRenderer::SpriteIndex(BubbleRenderer::TAIL, true, 1) + BubbleRenderer::FIRST_SPRITE_ID, 23);
}

TEST(ActorSpeech, SayAcceptsAndSplitsTexts) {
    struct Case {
        const char* name;
        std::u16string text;
        bool accepted;
        std::u16string line1, line2;
        int32_t lines, width;
        std::u16string shown;  // what the canvas shows
    } cases[] = {
        {"88 pixels stay on one line", u"abcdefg hijklmn", true, u"abcdefg hijklmn", u"", 1, 90,
         u"abcdefg hijklmn"},
        {"Chinese splits where the left part reaches half",
         u"\u4e00\u4e01\u4e02\u4e03\u4e04\u4e05\u4e06\u4e07", true, u"\u4e00\u4e01\u4e02\u4e03",
         u"\u4e04\u4e05\u4e06\u4e07", 2, 50, u"\u4e00\u4e01\u4e02\u4e03 \u4e04\u4e05\u4e06\u4e07"},
        {"a Latin word ending within 12 letters stays whole", u"hello wonderful world", true,
         u"hello wonderful", u" world", 2, 90, u"hello wonderful  world"},
        {"one line after two: the old second line is not shown", u"ok", true, u"ok", u" world", 1, 14, u"ok"},
        {"a longer run is cut 12 letters on", u"abcdefghijklmnopqrstuvwxyz", true,
         u"abcdefghijklmnopqrstuvwxy", u"z", 2, 152, u"abcdefghijklmnopqrstuvwxy z"},
        {"an empty text hides the bubble", u"", true, u"", u"", 1, 2, u""},
        {"a first line over 160 pixels is refused", std::u16string(34, u'\u4e00'), false, u"", u"", 0, 0,
         u""},
        // Cuts inside a pair move back to the pair's start; the counts stay.
        {"a pair at the split point goes whole to line 2", PAIR_AT_SPLIT, true, u"a" + Pairs(14), Pairs(16),
         2, 64, u"a" + Pairs(14) + u" " + Pairs(15)},
        {"the canvas shows at most 50 units of line 1, not half a pair", PAIR_AT_LINE1_LIMIT, true,
         u"a" + Pairs(25), CJK8 + u" " + Pairs(1), 2, 108, u"a" + Pairs(24) + u" " + CJK8 + u" " + Pairs(1)},
        {"the canvas shows at most 30 units of line 2, not half a pair", PAIR_AT_LINE2_LIMIT, true,
         CJK8.substr(0, 6), u"\u4e08" + Pairs(15), 2, 74, CJK8.substr(0, 6) + u" \u4e08" + Pairs(14)},
    };
    BubbleHost host(false);
    FakeClock clock;
    auto actor = MakeActor(&host, clock);
    for (const Case& c : cases) {
        ASSERT_TRUE(actor->Say(u"before", 1, 500));
        EXPECT_EQ(actor->Say(c.text.c_str(), 0, 7000), c.accepted) << c.name;
        EXPECT_EQ(G_Actor::BubbleDisplayTime(), 7000u) << c.name << ": the display time is taken at once";
        if (!c.accepted) {
            EXPECT_EQ(actor->Line1(), u"before") << c.name << ": the previous bubble stays";
            continue;
        }
        EXPECT_TRUE(actor->Line1() == c.line1) << c.name;
        if (c.lines == 2) {
            EXPECT_TRUE(actor->Line2() == c.line2) << c.name;
        }
        EXPECT_EQ(actor->LineCount(), c.lines) << c.name;
        EXPECT_EQ(actor->BubbleWidth(), c.width) << c.name;
        EXPECT_TRUE(actor->CanvasBubbleText() == c.shown) << c.name;
    }
    EXPECT_FALSE(actor->Say(nullptr, 0, 10000));

    // Two actors: the later call's display time applies to both.
    auto other = MakeActor(&host, clock);
    actor->Say(u"one", 0, 8000);
    other->Say(u"two", 0, 3000);
    clock.now += 4000;
    RecordingRenderer renderer;
    host.bubbleFont.drawn.clear();
    actor->Draw(0, 0);
    EXPECT_TRUE(host.bubbleFont.drawn.empty()) << "3000 ms have passed for both";
}

}  // namespace
