// Frame composition read back from pictures that say what they are: every layer picture is
// a cross in its own colour at its own row and column, so where two crosses meet the one
// stacked later shows. The expected stacking is the order table written out again here and
// painted the same way.
#include <gtest/gtest.h>

#include <climits>
#include <sstream>
#include <string>
#include <vector>

#include "avatar/actor/ActorImageCache.h"
#include "avatar/actor/StackingOrder.h"
#include "avatar/catalogue/Catalogue.h"
#include "tests/avatar/actor/ActorTestKit.h"

using namespace actortest;

namespace {

// Bottom to top per frame direction; In = item-key entry n, drawn when slot s is worn (sN).
const char* const ORDERS[8] = {
    "G5 G9 B7 I12s3 I14s4 B6 I12s5 I11s5 I11s3 I13s4 G3 G0 G4 G8",
    "G5 G9 B7 I12s3 I14s4 B6 I12s5 I11s5 I11s3 I13s4 G3 G0 G4 G8",
    "G5 G9 B7 I12s3 I14s4 B6 I11s3 I11s5 I12s5 I13s4 G3 G0 B4 B8 I9s6 I6s2 A8",
    "B6 I11s3 I13s4 B7 I12s3 I11s5 I12s5 I14s4 G3 G4 G8 B5 B9 I10s6 I7s2 A9 G0",
    "G4 G8 B6 I11s3 I13s4 B7 I12s3 I11s5 I12s5 I14s4 G3 G0 B5 B9 I10s6 I7s2 A9",
    "G4 G8 B6 I11s3 I13s4 B7 I12s3 I11s5 I12s5 I14s4 G3 G0 G5 G9",
    "G4 G8 B6 I11s3 I13s4 B7 I12s3 I11s5 I12s5 I14s4 G3 G0 G5 G9",
    "B7 I12s3 I14s4 B6 I11s3 I12s5 I11s5 I13s4 G3 G0 G5 G9 G4 G8",
};
// Checks the actor's composed frames against an expectation worked out separately. Dress puts one
// outfit on the actor and notes it in an Oracle; Oracle::Run expands an order string, with the
// groups spelled out here, into a list of roles, and Paint draws their crosses. FirstDifference
// then names the first pixel that disagrees. The worn flags, image numbers and variant are read
// during Run, so they must be set before it, and Run only appends to the roles, so an oracle
// serves one expectation. The last test counts textures instead.
const char* GroupSteps(int g) {
    switch (g) {
        case 5: return "B5 I10s6 I7s2";
        case 9: return "B9 A9";
        case 3: return "B3 I8s6 I5s2";
        case 4: return "B4 I9s6 I6s2";
        case 8: return "B8 A8";
        default: return "";  // G0 below
    }
}

struct Outfit {
    const char* name;
    std::vector<std::pair<uint32_t, int32_t>> items;  // slot, item (worn in this order)
    bool backdropA, backdropB;
    std::vector<int32_t> accessories;
    bool bothLegs = false;  // trousers and skirt both worn, as an info can hold them
};

// Indexes worn by item slot and by the two backdrop slots, and acc by accessory slot. The image
// numbers must match the frame the actor plays, as the oracle does not read the catalogue.
struct Oracle {
    bool worn[9] = {};
    bool acc[10] = {};
    int32_t headImage = 10, backdropAImage = 1, backdropBImage = 1;
    int32_t variant = 0;
    std::vector<int32_t> roles;

    void Item(int entry, int slot) {
        if (!worn[slot]) return;
        // The role depends on slot 0, not on the slot that was asked about; entries 11 and 12 look
        // at slot 3 in the same way. With trousers and skirt both worn, the trousers' role is thus
        // added at both steps.
        if (entry == 0) roles.push_back(worn[0] ? ROLE_HAIR : ROLE_HAT);
        // Image 0 in the frame's layer hides the backdrop even when it is worn. The variant moves
        // on to the neighbouring role, which stands for the second composition.
        if (entry == 1 && backdropAImage) roles.push_back(ROLE_BACKDROP_A + variant);
        if (entry == 3 && backdropBImage) roles.push_back(ROLE_BACKDROP_B + variant);
        if (entry >= 5 && entry <= 7) roles.push_back(ROLE_JACKET + entry - 5);
        if (entry >= 8 && entry <= 10) roles.push_back(ROLE_TOP + entry - 8);
        if (entry == 11 || entry == 12) roles.push_back((worn[3] ? ROLE_TROUSERS : ROLE_SKIRT) + entry - 11);
        if (entry == 13 || entry == 14) roles.push_back(ROLE_SHOES + entry - 13);
    }
    void Run(const std::string& steps) {
        std::istringstream in(steps);
        std::string token;
        while (in >> token) {
            const int n = std::stoi(token.substr(1));
            const size_t s = token.find('s');
            if (token[0] == 'B') roles.push_back(ROLE_OWN + n);
            // The order strings contain only A8 and A9, so an accessory in any other slot adds no
            // role and must not show in the frame.
            if (token[0] == 'A' && acc[n]) roles.push_back(n == 8 ? ROLE_ACC8 : ROLE_ACC9);
            if (token[0] == 'I') Item(n, std::stoi(token.substr(s + 1)));
            if (token[0] == 'G' && n != 0) Run(GroupSteps(n));
            // The head group is handled here and not in GroupSteps because it depends on the
            // frame's image. B is added before A, so A ends up on top.
            if (token[0] == 'G' && n == 0 && headImage != HEAD_HIDDEN_IMAGE) {
                roles.push_back(ROLE_OWN);
                Item(3, BACKDROP_SLOT_B);
                Item(1, BACKDROP_SLOT_A);
                Item(0, 0);
                Item(0, 1);
            }
        }
    }
    // The crosses painted in order, as the composition places a 32 x 32 picture at offset 0.
    std::vector<uint8_t> Paint() const {
        // Every cross is opaque, so painting is plain overwriting. The pixel at row a, column b
        // belongs to the crosses of a and b alone, and shows which of the two came later.
        std::vector<uint8_t> canvas(CANVAS_BYTES, 0);
        for (int32_t role : roles)
            for (int32_t r = 0; r < ROLE_SIDE; ++r)
                for (int32_t c = 0; c < ROLE_SIDE; ++c)
                    if (r == role || c == role) {
                        // The picture sits in the canvas's bottom left corner. With sides 128 and
                        // 32 its row 0 is canvas row 96, so row 5, column 7 starts at byte ((96 +
                        // 5) * 128 + 7) * 4 = 51740.
                        uint8_t* p = &canvas[((CANVAS_SIDE - ROLE_SIDE + r) * CANVAS_SIDE + c) * 4];
                        // Only the blue value tells the roles apart; the other channels are the
                        // same for all.
                        p[0] = RoleBlue(role), p[1] = 60, p[2] = 200, p[3] = 255;
                    }
        return canvas;
    }
};

std::string Describe(const std::vector<int32_t>& roles) {
    std::string out;
    for (int32_t r : roles) out += std::to_string(r) + " ";
    return out;
}

// The first place where the composition differs from the painted expectation.
std::string FirstDifference(const std::vector<uint8_t>& got, const std::vector<uint8_t>& want) {
    for (size_t i = 0; i < want.size(); i += 4)
        if (std::memcmp(&got[i], &want[i], 4) != 0) {
            // The row is given relative to the picture's top, so row and column can be read
            // directly as the two roles that cross there.
            const size_t pixel = i / 4;
            return "at row " + std::to_string(pixel / CANVAS_SIDE - (CANVAS_SIDE - ROLE_SIDE)) + ", column " +
                   std::to_string(pixel % CANVAS_SIDE) + ": role " + std::to_string(RoleOfPixel(&want[i])) +
                   " expected, " + std::to_string(RoleOfPixel(&got[i])) + " composed";
        }
    return "";
}

// Tests below pick entries by index: 0 must wear both backdrops, and 2 must have trousers and
// skirt together.
const Outfit OUTFITS[] = {
    {"dressed, trousers", {{0, ITEM_HAIR}, {2, ITEM_JACKET}, {3, ITEM_TROUSERS}, {4, ITEM_SHOES}, {6, ITEM_TOP}},
     true, true, {ACC_HAND_NEAR, ACC_HAND_FAR, ACC_SLOT3}},
    {"hat and skirt", {{1, ITEM_HAT}, {5, ITEM_SKIRT}, {4, ITEM_SHOES}}, true, false, {ACC_HAND_FAR}},
    {"trousers and skirt both", {{4, ITEM_SHOES}}, false, true, {}, true},
};

void Dress(G_Actor& actor, const Outfit& o, Oracle& oracle) {
    if (o.bothLegs) {
        // Both leg items go straight into the info's slots, and LoadFromInfo brings them to the
        // actor. This comes before the other items and the backdrops, which are then added to the
        // loaded outfit.
        actor.GetInfo()->SetOutfitSlot(3, OutfitSlot{FindItem(ITEM_TROUSERS), ITEM_COLOUR, true});
        actor.GetInfo()->SetOutfitSlot(5, OutfitSlot{FindItem(ITEM_SKIRT), ITEM_COLOUR, true});
        actor.LoadFromInfo(true);
        oracle.worn[3] = oracle.worn[5] = true;
    }
    for (const auto& [slot, id] : o.items) {
        actor.WearItem(slot, id, ITEM_COLOUR);
        oracle.worn[slot] = true;
    }
    if (o.backdropA) actor.SetBackdrop(BACKDROP_SLOT_A, BACKDROP_ID);
    if (o.backdropB) actor.SetBackdrop(BACKDROP_SLOT_B, BACKDROP_ID);
    oracle.worn[BACKDROP_SLOT_A] = o.backdropA;
    oracle.worn[BACKDROP_SLOT_B] = o.backdropB;
    // The returned record supplies the slot to mark, so each id must be one the test catalogue
    // knows.
    for (int32_t id : o.accessories) oracle.acc[actor.SetAccessory(id)->slot] = true;
}

// The last two fields repeat what the action's frame holds in layers 0 and 1; they are handed to
// the oracle and do not affect the actor.
struct FrameCase {
    const char* name;
    int32_t action;
    int32_t playDirection;   // what PlayAction is asked for
    int32_t orderDirection;  // the stacking order the frame must show
    int32_t headImage, backdropAImage;
};

// Runs 16 frame cases (8 plain, 6 with something hidden, 2 with turns) on each of the three
// outfits, 48 compositions in all.
TEST(ActorComposition, TheStackingOrderOfEveryDirectionAndOutfit) {
    std::vector<FrameCase> frames;
    for (int32_t d = 0; d < 8; ++d) frames.push_back({"plain frame", ACT_BASE, d, d, 10, 1});
    for (int32_t d : {0, 3, 7}) {
        frames.push_back({"layer 0 picture 3 hides the head group", ACT_HEAD_HIDDEN, d, d, HEAD_HIDDEN_IMAGE, 1});
        frames.push_back({"layer 1 picture 0 hides backdrop A", ACT_NO_BACKDROP_A, d, d, 10, 0});
    }
    frames.push_back({"turns of -1 from direction 0 wrap to 7", ACT_TURN_BACK, 0, 7, 10, 1});
    // INT32_MAX leaves 7 when divided by 8, and 1 + 7 = 8 reduces to 0.
    frames.push_back({"turns of INT32_MAX from direction 1 reduce to 0", ACT_TURN_HUGE, 1, 0, 10, 1});

    FakeClock clock;
    for (const Outfit& outfit : OUTFITS)
        for (const FrameCase& f : frames) {
            // A new actor and a new oracle for each case keep outfits and roles from carrying
            // over.
            auto actor = MakeActor(nullptr, clock);
            Oracle oracle;
            Dress(*actor, outfit, oracle);
            ASSERT_TRUE(actor->PlayAction(f.action, f.playDirection, true));
            oracle.headImage = f.headImage;
            oracle.backdropAImage = f.backdropAImage;
            oracle.Run(ORDERS[f.orderDirection]);
            const std::vector<uint8_t>& got = actor->FrameSet().framePixels.at(0);
            const std::string where = FirstDifference(got, oracle.Paint());
            EXPECT_TRUE(where.empty()) << outfit.name << ", " << f.name << ", direction " << f.playDirection << ": "
                                       << where << "\n  expected bottom to top: " << Describe(oracle.roles);
        }
}

TEST(ActorComposition, WithTrousersAndSkirtBothWornTheTrousersShowInBothPlaces) {
    // Facing 0 the far leg's entry is drawn in the trousers' place below the shoe, and again
    // in the skirt's place above the near leg.
    FakeClock clock;
    auto actor = MakeActor(nullptr, clock);
    Oracle oracle;
    Dress(*actor, OUTFITS[2], oracle);
    ASSERT_TRUE(actor->PlayAction(ACT_BASE, 0, true));
    const std::vector<uint8_t>& got = actor->FrameSet().framePixels.at(0);
    // Reads the pixel where the row of role a meets the column of role b, which shows whichever
    // was drawn later.
    auto top = [&got](int32_t a, int32_t b) {
        return RoleOfPixel(&got[((CANVAS_SIDE - ROLE_SIDE + a) * CANVAS_SIDE + b) * 4]);
    };
    // In order 0 entry 12 runs before I14 and B6 and again after them, so it covers both. Without
    // the second run these two checks would find the shoe and the body layer on top.
    EXPECT_EQ(top(ROLE_TROUSERS + 1, ROLE_SHOES + 1), ROLE_TROUSERS + 1);
    EXPECT_EQ(top(ROLE_TROUSERS + 1, ROLE_OWN + 6), ROLE_TROUSERS + 1);
    // Entry 13 follows both runs of entry 11, so the near shoe stays on top.
    EXPECT_EQ(top(ROLE_TROUSERS, ROLE_SHOES), ROLE_SHOES);
    for (int32_t r = 0; r < ROLE_SIDE; ++r) EXPECT_NE(top(r, ROLE_SKIRT), ROLE_SKIRT) << "no skirt, row " << r;
}

TEST(ActorComposition, ThePlayersBuildComposesTheSamePicturesAndTheSecondPart) {
    FakeClock clock;
    auto editor = MakeActor(nullptr, clock);
    auto player = MakeActor(nullptr, clock, ActorPolicy::Player());
    Oracle oracle;
    // Dressing the oracle twice is harmless because it only sets the same flags again; its roles
    // are filled once, further down.
    for (G_Actor* a : {editor.get(), player.get()}) {
        Dress(*a, OUTFITS[0], oracle);
        ASSERT_TRUE(a->PlayAction(ACT_BASE, 4, true));
    }
    ASSERT_EQ(player->FrameSet().framePixels.size(), 3u);
    EXPECT_EQ(player->FrameSet().framePixels, editor->FrameSet().framePixels);
    EXPECT_TRUE(editor->FrameSet().altFramePixels.empty()) << "the editor keeps no second composition";
    ASSERT_EQ(player->FrameSet().altFramePixels.size(), 3u);
    // The second composition differs in its backdrop roles, and this outfit wears both backdrops,
    // so both changes are checked.
    oracle.variant = 1;
    oracle.Run(ORDERS[4]);
    const std::string where = FirstDifference(player->FrameSet().altFramePixels[0], oracle.Paint());
    EXPECT_TRUE(where.empty()) << "second composition: " << where;
    for (const ImageRecord& f : player->FrameSet().frames) {
        EXPECT_EQ(f.texture, 0u);
        EXPECT_TRUE(f.width == CANVAS_SIDE && f.height == CANVAS_SIDE && f.offsetX == 0 && f.offsetY == 0)
            << "a composed frame is 128 x 128 at offset 0";
    }
}

TEST(ActorComposition, BodyPartsAreMadeOncePerProcessInTheEditorAndPerActionInThePlayer) {
    RecordingRenderer renderer;
    // Emptying the caches first makes the counts below independent of tests that ran earlier in
    // the process.
    ReleaseActorImageCaches();
    FakeClock clock;
    auto actor = MakeActor(nullptr, clock);  // the base action: frames 0 and 1 have a body part
    // Three composed frames and two body parts make five textures.
    EXPECT_EQ(RecordingRenderer::TexturesMade(), 3 + 2);
    ASSERT_TRUE(actor->PlayAction(ACT_WAVE, 0, false));  // its body part is the base action's first
    // The new action adds its two frames only, giving 7; without the cache its body part would
    // make it 8.
    EXPECT_EQ(RecordingRenderer::TexturesMade(), 3 + 2 + 2) << "the body part comes from the cache";
    const ActorFrameSet& set = actor->FrameSet();
    ASSERT_EQ(set.bodyPartImages.size(), 1u);
    EXPECT_NE(set.bodyPartImages[0].texture, 0u);
    EXPECT_EQ(set.bodyPartPixels[0]->width, PART_W);
    // There is one entry per frame, the index of its first body part. Frame 0 owns part 0, and
    // frame 1 starts at 1, the end of the list, so it has none.
    EXPECT_EQ(set.firstBodyPart, std::vector<int32_t>({0, 1}));

    auto player = MakeActor(nullptr, clock, ActorPolicy::Player());
    EXPECT_EQ(RecordingRenderer::TexturesMade(), 3 + 2 + 2) << "the player's build makes no texture";
    const ActorFrameSet& p = player->FrameSet();
    ASSERT_EQ(p.bodyPartPixels.size(), 2u);
    EXPECT_EQ(p.bodyPartPixels[0]->pixels.size(), size_t(PART_W * PART_H * 4));
    EXPECT_EQ(p.bodyPartImages[0].offsetX, PART_OFFSET_X);
    // Frames 0 and 1 own one part each; the third frame starts at 2, past the last part.
    EXPECT_EQ(p.firstBodyPart, std::vector<int32_t>({0, 1, 2}));
    // The editor's actor goes before the caches are emptied, and both happen while the renderer
    // still exists.
    actor.reset();
    ReleaseActorImageCaches();
}

}  // namespace
