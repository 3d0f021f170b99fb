// Test kit for the animated avatar: a small catalogue whose pictures say what they are, a
// clock the test moves, a fake font with simple widths, a host that records the finish
// messages, and a renderer table that records what is drawn.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "avatar/actor/ActorFont.h"
#include "avatar/actor/ActorHost.h"
#include "avatar/actor/BubbleRenderer.h"
#include "avatar/actor/G_Actor.h"
#include "framework/render/RenderOps.h"

namespace actortest {

// --- The catalogue ---------------------------------------------------------------------
// Actions (all frames: layer 0 at (104, 50), duration as listed).
enum : int32_t {
    ACT_BASE = 1353,          // 3 frames, 120 / 200 / 100 ms; body part 1 in frame 0 and 1001 in frame 1
    ACT_WAVE = 1354,          // 2 frames of 100 ms; body part 1 (the base action's key) in frame 0
    ACT_JUMP = 1355,          // 2 frames of 100 ms
    ACT_SWITCH_KEY = 1360,    // 2 frames of 100 ms
    ACT_BOW = 4046,           // 2 frames of 100 ms
    ACT_HEAD_HIDDEN = 2001,   // layer 0 picture 3
    ACT_NO_BACKDROP_A = 2002, // layer 1 picture 0
    ACT_TURN_BACK = 2003,     // bodyTurn and every layer's turn -1
    ACT_TURN_HUGE = 2004,     // bodyTurn and every layer's turn INT32_MAX
    ACT_NO_HEAD = 2005,       // layer 0 picture 0: no badge, bubble or name tag
    ACT_FAR_RIGHT = 2006,     // layer 0 and body part 1 at (INT32_MAX - 5, INT32_MAX - 5)
    ACT_FAR_LEFT = 2007,      // layer 0 and body part 1 at (INT32_MIN + 5, INT32_MIN + 5)
    ACT_UNKNOWN = 3333,
};
// Items: one per slot, two sets whose parts carry their set's kind, and a set with a
// missing part.
enum : int32_t {
    ITEM_HAIR = 1, ITEM_HAT = 2, ITEM_JACKET = 3, ITEM_TROUSERS = 4, ITEM_SHOES = 5, ITEM_SKIRT = 6,
    ITEM_TOP = 7,
    ITEM_SET1 = 20, ITEM_SET1_TOP = 21, ITEM_SET1_TROUSERS = 22, ITEM_SET1_SHOES = 23,
    ITEM_SET2 = 30, ITEM_SET2_TOP = 31, ITEM_SET2_SKIRT = 32, ITEM_SET2_SHOES = 33,
    ITEM_SET_MISSING = 40,  // parts 21, 99 (missing), 23
    ITEM_MISSING = 99,
};
// Accessories: 1 in slot 8 (variant 1), 2 in slot 9 (variant 2), 4 in slot 3, 5 in slot 12.
enum : int32_t { ACC_HAND_NEAR = 1, ACC_HAND_FAR = 2, ACC_SLOT3 = 4, ACC_SLOT12 = 5 };
constexpr int32_t BACKDROP_ID = 1;
constexpr int32_t ITEM_COLOUR = 2;
constexpr int32_t FRAME_LX = 104, FRAME_LY = 50;

// Layer pictures are 32 x 32 and transparent but for row k and column k, k = the picture's
// role, in the role's own colour; where two crosses meet the one drawn later shows.
constexpr int32_t ROLE_SIDE = 32;
enum Role : int32_t {
    ROLE_OWN = 0,  // 0..9: layer n's own picture
    ROLE_HAIR = 10, ROLE_HAT = 11,
    ROLE_JACKET = 12,    // layers 3, 4, 5
    ROLE_TOP = 15,       // layers 3, 4, 5
    ROLE_TROUSERS = 18,  // layers 6, 7
    ROLE_SKIRT = 20,     // layers 6, 7
    ROLE_SHOES = 22,     // layers 6, 7
    ROLE_BACKDROP_A = 24, ROLE_BACKDROP_B = 26,  // parts 0, 1
    ROLE_ACC8 = 28, ROLE_ACC9 = 29, ROLE_ACC3 = 30,
    ROLE_COUNT = 31,
};
inline uint8_t RoleBlue(int32_t role) { return static_cast<uint8_t>(20 + 7 * role); }
// The role of a composed pixel (by its blue), or -1 for an empty one.
inline int32_t RoleOfPixel(const uint8_t* bgra) {
    if (bgra[3] == 0) return -1;
    return (bgra[0] - 20) % 7 == 0 ? (bgra[0] - 20) / 7 : -2;
}
// Body-part pictures: 8 x 4 at offset (2, 3), blue = 1 + the part's image number's low byte.
constexpr int32_t PART_W = 8, PART_H = 4, PART_OFFSET_X = 2, PART_OFFSET_Y = 3;
// Where the base action's first frame puts its body part (behind only when facing 2).
constexpr int32_t BASE_PART_X = 110, BASE_PART_Y = 20;
// Bubble sprites: 3 x 5 at offset (1, 2), blue = the sprite id.
constexpr int32_t SPRITE_W = 3, SPRITE_H = 5, SPRITE_OFFSET_X = 1, SPRITE_OFFSET_Y = 2;

// Writes the catalogue once per test program and loads it (with action 1360).
void LoadActorCatalogue();

// --- Clock, font, host, renderer ---------------------------------------------------------
struct FakeClock {
    uint32_t now = 100000;
    G_Actor::Clock Fn() {
        return [this] { return now; };
    }
};

// Latin letters and digits 6 pixels wide, a space 4, each half of a surrogate pair 2 (so a
// line of more than 50 units fits the bubble), anything else 12. Glyphs are width x 16
// blocks of ink in the colour asked for; Draw is recorded.
class FakeFont : public ActorFont {
public:
    struct Drawn {
        std::u16string text;
        int32_t x, y;
        uint32_t argb;
    };
    static int32_t CharWidth(char16_t c) {
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')) return 6;
        if (c >= 0xD800 && c <= 0xDFFF) return 2;
        return c == u' ' ? 4 : 12;
    }
    void SetText(const std::u16string& t) override { text = t; }
    int32_t GetWidth() const override { return GetWidthOfFirst(static_cast<int32_t>(text.size())); }
    int32_t GetWidthOfFirst(int32_t count) const override {
        int32_t w = 0;
        for (int32_t i = 0; i < count && i < static_cast<int32_t>(text.size()); ++i) w += CharWidth(text[i]);
        return w;
    }
    void Draw(int32_t x, int32_t y, Colour colour) override { drawn.push_back({text, x, y, colour.argb}); }
    bool RenderChar(char16_t c, std::vector<uint8_t>& pixels, int32_t& width, int32_t& height, int32_t& advance,
                    uint8_t red, uint8_t green, uint8_t blue) override {
        width = CharWidth(c);
        height = 16;
        advance = width;
        pixels.assign(static_cast<size_t>(width) * height * 4, 0);
        for (size_t i = 0; i < pixels.size(); i += 4) pixels[i] = blue, pixels[i + 1] = green, pixels[i + 2] = red, pixels[i + 3] = 254;
        return true;
    }
    std::u16string text;
    std::vector<Drawn> drawn;
};

class RecordingHost : public ActorHost {
public:
    struct Seen {
        uint16_t key;
        int32_t currentKey;  // the actor's current action when the message came, -1 for none
    };
    void SendActionDone(uint16_t key) override {
        seen.push_back({key, actor && actor->CurrentAction() ? actor->CurrentAction()->key : -1});
        if (onDone) onDone(key);
    }
    BubbleRenderer* Bubbles() override { return bubbles; }
    ActorFont* BubbleFont() override { return font; }
    std::vector<uint16_t> Keys() const {
        std::vector<uint16_t> keys;
        for (const Seen& s : seen) keys.push_back(s.key);
        return keys;
    }

    const G_Actor* actor = nullptr;
    std::vector<Seen> seen;
    std::function<void(uint16_t)> onDone;
    BubbleRenderer* bubbles = nullptr;
    ActorFont* font = nullptr;
};

// Installs a renderer table that hands out texture handles and records every draw and
// colour; the table before it comes back when it goes.
class RecordingRenderer {
public:
    struct Call {
        char what;  // 'T' texture draw, 'C' colour
        uint32_t texture;
        Rect rect;
        uint32_t argb;
    };
    RecordingRenderer();
    ~RecordingRenderer();
    static std::vector<Call>& Calls();
    static int& TexturesMade();
    static std::vector<uint32_t>& TexturesDeleted();
    // The texture draws only.
    static std::vector<Call> Draws();

private:
    RenderOps saved;
};

// An actor of the given policy on a fresh info, its clock the given one, loaded from the
// info (so it shows frame 0 of the base action facing 0).
std::unique_ptr<G_Actor> MakeActor(ActorHost* host, FakeClock& clock, ActorPolicy policy = ActorPolicy::Editor());

}  // namespace actortest
