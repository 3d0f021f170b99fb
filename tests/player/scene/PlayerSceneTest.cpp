// The player's build of the avatar on the sample catalogue and the real bubble font: what its
// 256 x 256 canvas holds - transparent without an action, the figure, the bubble text in its
// ink and the name tag in the colour of the sender's role over its black shadow.
#include <gtest/gtest.h>

#include <cstring>

#include "player/scene/PlayerScene.h"
#include "tests/player/scene/SceneTestKit.h"

using namespace scenekit;

namespace {

// Renders the avatar and judges the picture by counting pixels of exact colours instead of
// comparing whole images. The struct has the layout of one canvas pixel, so four bytes can be
// compared at once. Bubble text, name and shadow are looked for in colours of their own, and a
// count shows whether that part was drawn. The name tag switch is static and outlives a scene, so
// the fixture resets it before and after each test.
struct Bgra {
    uint8_t b, g, r, a;
};

// How many canvas pixels hold exactly this colour.
int Count(const uint8_t* canvas, Bgra colour) {
    int count = 0;
    for (size_t i = 0; i < ACTOR_CANVAS_BYTES; i += 4)
        if (std::memcmp(canvas + i, &colour, 4) == 0) ++count;
    return count;
}

// Starts at index 3, the alpha byte of the first pixel, and counts every pixel whose alpha is not
// zero.
int Opaque(const uint8_t* canvas) {
    int count = 0;
    for (size_t i = 3; i < ACTOR_CANVAS_BYTES; i += 4) count += canvas[i] != 0;
    return count;
}

// The text colours carry alpha 254, and the exact comparison includes that byte: the same colour
// at 255 would not be counted.
const Bgra INK{38, 38, 38, 254};
const Bgra SHADOW{0, 0, 0, 254};
// The name tag's colours in memory order (blue, green, red).
const Bgra OWN_NAME{230, 230, 230, 254};
// This colour and the next hold the same bytes with blue and red exchanged, so a mix-up of the
// channel order would turn a friend's name into another user's and fail the test.
const Bgra FRIEND_NAME{247, 182, 30, 254};
const Bgra OTHER_NAME{31, 182, 247, 254};

class PlayerSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadSampleCatalogue());
        G_Actor::SetNameTagHidden(false);
    }
    void TearDown() override { G_Actor::SetNameTagHidden(false); }
    Clock clock;
};

TEST_F(PlayerSceneTest, WithoutAnActionTheCanvasIsTransparent) {
    PlayerScene scene(clock.Function());
    const uint8_t* canvas = scene.Actor().RenderFrame();
    EXPECT_EQ(Opaque(canvas), 0);
    // Stricter than the check above: the colour bytes must be zero too, in all 65536 pixels.
    EXPECT_EQ(Count(canvas, Bgra{0, 0, 0, 0}), 256 * 256);
}

TEST_F(PlayerSceneTest, TheCanvasHoldsTheFigureBubbleAndTheNameTagOfTheRole) {
    auto scene = MakeScene(clock);
    G_Actor& actor = scene->Actor();
    ASSERT_TRUE(actor.PlayAction(1353, 0, true));
    ASSERT_TRUE(actor.Say(u"hello there", 0, 10000));
    scene->Info().SetDisplayName(u"Alice");
    // The new name is passed on by this call. The role needs no such call: the loop below sets the
    // flags and the next frame shows them.
    actor.UpdateName();
    const struct {
        const char* role;
        bool self, isFriend;
        Bgra name;
    } roles[] = {
        {"own", true, false, OWN_NAME},
        {"own and a friend", true, true, OWN_NAME},
        {"friend", false, true, FRIEND_NAME},
        {"other", false, false, OTHER_NAME},
    };
    // Own wins over friend, as the second row shows with both flags set.
    for (const auto& role : roles) {
        scene->Info().SetSelf(role.self);
        scene->Info().SetFriend(role.isFriend);
        const uint8_t* canvas = actor.RenderFrame();
        EXPECT_GT(Opaque(canvas), 2000) << role.role << ": the figure";
        EXPECT_GT(Count(canvas, INK), 20) << role.role << ": the bubble text";
        EXPECT_GT(Count(canvas, role.name), 10) << role.role << ": the name";
        EXPECT_GT(Count(canvas, SHADOW), 10) << role.role << ": the name's shadow";
        // The other two name colours must be missing entirely, so neither a second tag nor a
        // remnant of the previous role's frame may be left on the canvas.
        for (Bgra other : {OWN_NAME, FRIEND_NAME, OTHER_NAME}) {
            if (std::memcmp(&other, &role.name, 4) != 0) {
                EXPECT_EQ(Count(canvas, other), 0) << role.role;
            }
        }
    }

    // The loop ended with the role "other", so that is the colour the tag would have if it were
    // still drawn.
    G_Actor::SetNameTagHidden(true);
    const uint8_t* canvas = actor.RenderFrame();
    EXPECT_EQ(Count(canvas, OTHER_NAME), 0) << "hidden name tag";
    EXPECT_EQ(Count(canvas, SHADOW), 0) << "hidden name tag";
    EXPECT_GT(Count(canvas, INK), 20) << "the bubble stays";
}

TEST_F(PlayerSceneTest, TheBubbleFontWritesColoursInTheReverseOrder) {
    auto scene = MakeScene(clock);
    PlayerFont& font = scene->Font();
    std::vector<uint8_t> pixels;
    int32_t width = 0, height = 0, advance = 0;
    // The three colour values come out last to first: 31, 182, 247 is stored as 247, 182, 31,
    // followed by the alpha.
    ASSERT_TRUE(font.RenderChar(u'W', pixels, width, height, advance, 31, 182, 247));
    ASSERT_EQ(pixels.size(), static_cast<size_t>(width * height * 4));
    int set = 0;
    for (size_t i = 0; i < pixels.size(); i += 4) {
        // Pixels around the glyph have alpha 0 and are passed over; the count of the rest is
        // checked afterwards, since a blank picture would pass the loop unnoticed.
        if (pixels[i + 3] == 0) continue;
        ++set;
        EXPECT_EQ(pixels[i], 247);
        EXPECT_EQ(pixels[i + 1], 182);
        EXPECT_EQ(pixels[i + 2], 31);
        EXPECT_EQ(pixels[i + 3], 254);
    }
    EXPECT_GT(set, 5) << "colour bytes written in the reverse order: 247, 182, 31, 254";

    // A kept picture is the one the glyph core makes, per character and colour.
    std::vector<uint8_t> again, fresh, other;
    int32_t w2 = 0, h2 = 0, a2 = 0;
    ASSERT_TRUE(font.RenderChar(u'W', again, w2, h2, a2, 31, 182, 247));
    EXPECT_TRUE(again == pixels && w2 == width && h2 == height && a2 == advance);
    ASSERT_TRUE(font.RenderChar(u'W', other, w2, h2, a2, 0, 0, 0));
    EXPECT_NE(other, pixels) << "another colour, another picture";
    // Three calls have been made, but the second repeated the character and colour of the first,
    // so two pictures are kept.
    EXPECT_EQ(font.KeptPictures(), 2u);
    ASSERT_TRUE(
        font.Glyphs().RenderChar(u'W', fresh, &w2, &h2, &a2, 31, 182, 247, GlyphPixelOrder::REVERSED));
    // The glyph core is asked directly here, past the kept pictures, which shows that keeping a
    // picture does not alter it.
    EXPECT_EQ(fresh, pixels);
}

}  // namespace
