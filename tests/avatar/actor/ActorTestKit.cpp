// The test kit's catalogue and recording renderer.
#include "tests/avatar/actor/ActorTestKit.h"

#include <gtest/gtest.h>

#include <climits>

#include "avatar/actor/ActorImageCache.h"
#include "avatar/actor/StackingOrder.h"
#include "avatar/catalogue/Catalogue.h"
#include "avatar/catalogue/ImageKey.h"
#include "tests/avatar/CatalogueFiles.h"

using namespace testfiles;

namespace actortest {

namespace {

// Callers take this ordinary frame and change just the field their action is about. Layers 1 and 2
// leave the common picture 10 for 1.
FrameRecord Frame(uint32_t duration) {
    FrameRecord f;
    f.duration = duration;
    // The same 10 stands in the picture keys of AddRolePictures: first for a layer's own picture,
    // last for items and accessories. Change them together.
    for (int n = 0; n < FRAME_LAYER_COUNT; ++n) f.layers[n].image = 10;
    f.layers[1].image = 1;  // backdrop switches on
    f.layers[2].image = 1;
    f.layers[0].x = FRAME_LX;
    f.layers[0].y = FRAME_LY;
    return f;
}

// One number serves as both id and key. The ACT_ constants passed here all fit 16 bits.
Action MakeAction(uint16_t key, std::vector<FrameRecord> frames) {
    Action a;
    a.id = key;
    a.key = key;
    a.frames = std::move(frames);
    return a;
}

ItemRecord Item(int32_t id, int32_t slot, int32_t kind = 0, int32_t p1 = 0, int32_t p2 = 0, int32_t p3 = 0) {
    ItemRecord r;
    r.id = static_cast<uint16_t>(id);
    r.slot = slot;
    r.kind = kind;
    r.part1 = p1;
    r.part2 = p2;
    r.part3 = p3;
    r.shown = 1;
    return r;
}

AccessoryRecord Accessory(int32_t id, int32_t slot, int32_t variant) {
    AccessoryRecord r;
    r.id = static_cast<uint16_t>(id);
    r.slot = slot;
    r.variant = variant;
    return r;
}

// Starts fully transparent and paints 63 opaque pixels: a row and a column of 32 that share one.
// The role must stay below ROLE_SIDE, or nothing is painted.
Picture Cross(int32_t role) {
    Picture p = Picture::Filled(ROLE_SIDE, ROLE_SIDE, 0, 0, 0, 0);
    for (int32_t r = 0; r < ROLE_SIDE; ++r)
        for (int32_t c = 0; c < ROLE_SIDE; ++c)
            if (r == role || c == role) {
                uint8_t* px = &p.pixels[(static_cast<size_t>(r) * ROLE_SIDE + c) * 4];
                // Bytes run blue, green, red, alpha. Blue alone tells roles apart: role 10 gives
                // 20 + 7 * 10 = 90, which RoleOfPixel turns back into 10. Roles above 33 would no
                // longer fit the byte.
                px[0] = RoleBlue(role), px[1] = 60, px[2] = 200, px[3] = 255;
            }
    return p;
}

// Stores the pictures under eight directions. In the item keys the fifth argument equals the slot
// Table() gives that item; in the accessory keys the third is the slot and the fifth the variant.
// ACC_SLOT12 and the set parts get no picture here.
void AddRolePictures(Archive& a) {
    for (int32_t d = 0; d < 8; ++d) {
        for (int32_t n = 0; n < FRAME_LAYER_COUNT; ++n)
            if (n != 1 && n != 2) a.Add(MakeImageKey(10, 0, n, d, 0, 0), Cross(ROLE_OWN + n));
        a.Add(MakeImageKey(ITEM_HAIR, 1, 0, d, 0, 10), Cross(ROLE_HAIR));
        a.Add(MakeImageKey(ITEM_HAT, 1, 0, d, 1, 10), Cross(ROLE_HAT));
        for (int32_t n = 3; n <= 5; ++n) {
            // Each layer of a garment has its own role, so a test can tell which one was drawn:
            // the jacket on layer 4 is 12 + 4 - 3 = 13.
            a.Add(MakeImageKey(ITEM_JACKET, 1, n, d, 2, 10), Cross(ROLE_JACKET + n - 3));
            a.Add(MakeImageKey(ITEM_TOP, 1, n, d, 6, 10), Cross(ROLE_TOP + n - 3));
        }
        for (int32_t n = 6; n <= 7; ++n) {
            a.Add(MakeImageKey(ITEM_TROUSERS, 1, n, d, 3, 10), Cross(ROLE_TROUSERS + n - 6));
            a.Add(MakeImageKey(ITEM_SKIRT, 1, n, d, 5, 10), Cross(ROLE_SKIRT + n - 6));
            a.Add(MakeImageKey(ITEM_SHOES, 1, n, d, 4, 10), Cross(ROLE_SHOES + n - 6));
        }
        for (int32_t part = 0; part < 2; ++part) {
            a.Add(MakeImageKey(BACKDROP_ID, 0, 1, d, part, 0), Cross(ROLE_BACKDROP_A + part));
            a.Add(MakeImageKey(BACKDROP_ID, 0, 2, d, part, 0), Cross(ROLE_BACKDROP_B + part));
        }
        a.Add(MakeImageKey(ACC_HAND_NEAR, 2, 8, d, 1, 10), Cross(ROLE_ACC8));
        a.Add(MakeImageKey(ACC_HAND_FAR, 2, 9, d, 2, 10), Cross(ROLE_ACC9));
        a.Add(MakeImageKey(ACC_SLOT3, 2, 3, d, 0, 10), Cross(ROLE_ACC3));
        for (int32_t image : {1, 1001}) {
            // Image 1 gets blue 2; image 1001 gets 1 + 1001 % 256 = 234, so the two parts stay
            // distinguishable.
            Picture part = Picture::Filled(PART_W, PART_H, static_cast<uint8_t>(1 + image % 256), 2, 3, 255);
            part.offsetX = PART_OFFSET_X;
            part.offsetY = PART_OFFSET_Y;
            a.Add(MakeImageKey(image, IMAGE_BODY_PART, 0, d, 0, 0), part);
        }
    }
    a.Add(MakeImageKey(1, IMAGE_FIXED, 0, 0, 0, 0), Picture::Filled(4, 4, 9, 9, 9, 255));  // badge
    for (int32_t id = BubbleRenderer::FIRST_SPRITE_ID; id < BubbleRenderer::FIRST_SPRITE_ID + 16; ++id) {
        Picture sprite = Picture::Filled(SPRITE_W, SPRITE_H, static_cast<uint8_t>(id), 250, 250, 255);
        sprite.offsetX = SPRITE_OFFSET_X;
        sprite.offsetY = SPRITE_OFFSET_Y;
        a.Add(MakeImageKey(id, IMAGE_FIXED, 0, 0, 0, 0), sprite);
    }
}

// Builds the records that go with the pictures. Most actions differ from a plain Frame in one
// respect, so a failing test points at that case.
TableFile Table() {
    TableFile t;
    t.backdrops = {BackdropRecord{1, BACKDROP_ID, 1, {}, 0}, BackdropRecord{2, BACKDROP_ID, 1, {}, 0}};
    // Three different durations make the frame boundaries uneven: 120, 320 and 420 ms from the
    // start.
    FrameRecord base0 = Frame(120), base1 = Frame(200), base2 = Frame(100);
    base0.bodyParts = {BodyPart{1, 0, BASE_PART_X, BASE_PART_Y, 1u << 2}};
    // The last field is a mask with one bit per direction in which the part lies behind: 1u << 2
    // means direction 2, 0xFF all eight.
    base1.bodyParts = {BodyPart{1001, 0, 0, 0, 0xFF}};
    FrameRecord wave0 = Frame(100);
    wave0.bodyParts = {BodyPart{1, 0, BASE_PART_X, BASE_PART_Y, 1u << 2}};
    FrameRecord hidden = Frame(100), noBackdrop = Frame(100), back = Frame(100), huge = Frame(100),
                noHead = Frame(100);
    hidden.layers[0].image = HEAD_HIDDEN_IMAGE;
    noBackdrop.layers[1].image = 0;
    back.bodyTurn = -1;
    // Adding even 1 to this turn overflows a 32-bit int, while -1 above covers a turn below zero.
    huge.bodyTurn = INT32_MAX;
    for (int n = 0; n < FRAME_LAYER_COUNT; ++n) {
        back.layers[n].turn = -1;
        huge.layers[n].turn = INT32_MAX;
    }
    // The action's second frame is an ordinary one, so the head comes back when it advances.
    noHead.layers[0].image = 0;
    // Catalogue coordinates at the ends of the 32-bit range.
    FrameRecord farRight = Frame(100), farLeft = Frame(100);
    // Adding the part's width of 8 to this position already passes the 32-bit range by 3.
    farRight.layers[0].x = farRight.layers[0].y = INT32_MAX - 5;
    farRight.bodyParts = {BodyPart{1, 0, INT32_MAX - 5, INT32_MAX - 5, 1u << 2}};
    // The mirror case: taking away more than 5 leaves the range at the lower end.
    farLeft.layers[0].x = farLeft.layers[0].y = INT32_MIN + 5;
    farLeft.bodyParts = {BodyPart{1, 0, INT32_MIN + 5, INT32_MIN + 5, 0}};
    t.actions = {
        MakeAction(ACT_BASE, {base0, base1, base2}),
        MakeAction(ACT_WAVE, {wave0, Frame(100)}),
        MakeAction(ACT_JUMP, {Frame(100), Frame(100)}),
        MakeAction(ACT_SWITCH_KEY, {Frame(100), Frame(100)}),
        MakeAction(ACT_BOW, {Frame(100), Frame(100)}),
        MakeAction(ACT_HEAD_HIDDEN, {hidden}),
        MakeAction(ACT_NO_BACKDROP_A, {noBackdrop}),
        MakeAction(ACT_TURN_BACK, {back}),
        MakeAction(ACT_TURN_HUGE, {huge}),
        MakeAction(ACT_NO_HEAD, {noHead, Frame(100)}),
        MakeAction(ACT_FAR_RIGHT, {farRight}),
        MakeAction(ACT_FAR_LEFT, {farLeft}),
    };
    t.accessories = {Accessory(ACC_HAND_NEAR, 8, 1), Accessory(ACC_HAND_FAR, 9, 2), Accessory(ACC_SLOT3, 3, 0),
                     Accessory(ACC_SLOT12, 12, 0)};
    // A set lists its parts by id, and each part has its own record with the set's kind: kind 1
    // pairs a top with trousers, kind 2 with a skirt. ITEM_SET_MISSING names 99, which has no
    // record, between two parts that do exist.
    t.items = {Item(ITEM_HAIR, 0), Item(ITEM_HAT, 1), Item(ITEM_JACKET, 2), Item(ITEM_TROUSERS, 3),
               Item(ITEM_SHOES, 4), Item(ITEM_SKIRT, 5), Item(ITEM_TOP, 6),
               Item(ITEM_SET1, 6, 1, ITEM_SET1_TOP, ITEM_SET1_TROUSERS, ITEM_SET1_SHOES),
               Item(ITEM_SET1_TOP, 6, 1), Item(ITEM_SET1_TROUSERS, 3, 1), Item(ITEM_SET1_SHOES, 4, 1),
               Item(ITEM_SET2, 6, 2, ITEM_SET2_TOP, ITEM_SET2_SKIRT, ITEM_SET2_SHOES),
               Item(ITEM_SET2_TOP, 6, 2), Item(ITEM_SET2_SKIRT, 5, 2), Item(ITEM_SET2_SHOES, 4, 2),
               Item(ITEM_SET_MISSING, 6, 1, ITEM_SET1_TOP, ITEM_MISSING, ITEM_SET1_SHOES)};
    return t;
}

// The recording functions below belong to no object, so what they note is kept here and shared by
// all recorders.
std::vector<RecordingRenderer::Call> g_calls;
int g_texturesMade = 0;
// Starts at 1 because RecordDelete takes 0 for no texture. The constructor does not reset it, so a
// later recorder's handles differ from an earlier one's.
uint32_t g_nextTexture = 1;
std::vector<uint32_t> g_deleted;

void RecordCreate(uint32_t* handle, int32_t, int32_t, const uint8_t*) {
    *handle = g_nextTexture++;
    ++g_texturesMade;
}
void RecordDelete(uint32_t* handle) {
    // The caller's handle keeps its value, so deleting through it twice is recorded twice.
    if (handle && *handle) g_deleted.push_back(*handle);
}
void RecordDraw(uint32_t* handle, float, float, float, float, Rect rect) {
    // A null handle is recorded as texture 0. Draws and colours share one list, so their relative
    // order can be checked.
    g_calls.push_back({'T', handle ? *handle : 0, rect, 0});
}
void RecordColour(Colour colour) { g_calls.push_back({'C', 0, Rect{}, colour.argb}); }

}  // namespace

// Later calls return at once after a successful load. A failed ASSERT_TRUE leaves the function
// before the flag is set, so the next call tries again.
void LoadActorCatalogue() {
    static bool loaded = false;
    if (loaded) return;
    const std::string folder = CaseFolder("actor");
    Archive archive;
    AddRolePictures(archive);
    WriteCatalogue(folder, Table(), archive);
    // Every entry is the same colour, so the index chosen makes no difference to it.
    const std::vector<std::vector<uint8_t>> colours(6, std::vector<uint8_t>{90, 10, 10});
    WriteFile(folder + "\\color.dat", PaletteBytes(std::vector<std::vector<std::vector<uint8_t>>>(6, colours)));
    WriteFile(folder + "\\skin.dat", PaletteBytes(std::vector<std::vector<std::vector<uint8_t>>>(6, colours)));
    // Pictures cached under an earlier catalogue must go before the same keys mean something else.
    ReleaseActorImageCaches();
    ASSERT_TRUE(LoadAvatarData(folder, "avatar.dat", false)) << LastCatalogueError();
    loaded = true;
}

// The old table is saved before it is overwritten. Entries other than these four return to their
// RenderOps defaults, and the records start empty.
RecordingRenderer::RecordingRenderer() : saved(g_renderOps) {
    g_renderOps = RenderOps{};
    g_renderOps.CreateTexture = RecordCreate;
    g_renderOps.DeleteTexture = RecordDelete;
    g_renderOps.DrawTexture = RecordDraw;
    g_renderOps.SetColour = RecordColour;
    g_calls.clear();
    g_deleted.clear();
    g_texturesMade = 0;
}

// With nested recorders the inner one must go first, or the wrong table is put back. The records
// stay readable afterwards.
RecordingRenderer::~RecordingRenderer() { g_renderOps = saved; }

// This is the live list, so a test may clear it between steps.
std::vector<RecordingRenderer::Call>& RecordingRenderer::Calls() { return g_calls; }
int& RecordingRenderer::TexturesMade() { return g_texturesMade; }
std::vector<uint32_t>& RecordingRenderer::TexturesDeleted() { return g_deleted; }

std::vector<RecordingRenderer::Call> RecordingRenderer::Draws() {
    std::vector<Call> out;
    for (const Call& c : g_calls)
        if (c.what == 'T') out.push_back(c);
    return out;
}

// The clock and the base action are set before LoadFromInfo, so loading already works with both.
std::unique_ptr<G_Actor> MakeActor(ActorHost* host, FakeClock& clock, ActorPolicy policy) {
    LoadActorCatalogue();
    auto actor = std::make_unique<G_Actor>(host, policy);
    // The function holds a pointer to the clock, which must therefore outlive the actor.
    actor->SetClock(clock.Fn());
    auto info = boost::shared_ptr<ActorBaseInfo>(new ActorBaseInfo());
    info->SetBaseAction(ACT_BASE);
    actor->SetInfo(info);
    actor->LoadFromInfo(true);
    return actor;
}

}  // namespace actortest
