// G_Actor: the avatar as it is shown - a figure built on one ActorBaseInfo, dressed slot by
// slot, facing one of eight directions and playing one catalogue action frame by frame.
// Every frame of an action is composed once when the action starts (G_ActorFrames.cpp);
// drawing through the renderer or into the 256 x 256 canvas then only places ready
// pictures and advances the animation (G_ActorDrawing.cpp); the speech bubble and the name
// tag are in G_ActorSpeech.cpp. The editor and the player differ only by ActorPolicy.
#pragma once

#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "avatar/actor/ActorBaseInfo.h"
#include "avatar/actor/ActorFrameSet.h"
#include "avatar/actor/ActorHost.h"
#include "avatar/actor/ActorPolicy.h"
#include "avatar/catalogue/CatalogueRecords.h"

// The base of the scene's objects: a position the actor does not use.
class G_Object {
public:
    G_Object() = default;
    virtual ~G_Object() = default;
    int32_t x = 0, y = 0, z = 0;
};

constexpr int32_t ACTOR_CANVAS_SIDE = 256;
constexpr size_t ACTOR_CANVAS_BYTES = ACTOR_CANVAS_SIDE * ACTOR_CANVAS_SIDE * 4;
constexpr int32_t DIRECTION_COUNT = 8;
constexpr int32_t BACKDROP_SLOT_A = 7;
constexpr int32_t BACKDROP_SLOT_B = 8;
constexpr uint32_t DEFAULT_BUBBLE_MS = 10000;

class G_Actor : public G_Object {
public:
    // The animation clock in milliseconds (GetTickCount in the programs).
    using Clock = std::function<uint32_t()>;

    // host may be null (no bubbles, no font, no finish message).
    explicit G_Actor(ActorHost* host, ActorPolicy policy = ActorPolicy::Editor());
    ~G_Actor() override;
    G_Actor(const G_Actor&) = delete;
    G_Actor& operator=(const G_Actor&) = delete;

    void SetInfo(boost::shared_ptr<ActorBaseInfo> newInfo) { info = std::move(newInfo); }
    const boost::shared_ptr<ActorBaseInfo>& GetInfo() const { return info; }
    void SetClock(Clock clock);

    // --- Outfit. None of these rebuilds the frames: a change shows from the next play that
    // rebuilds them (forced, or of another action or direction).
    void SetColourIndex(int32_t index) { colourIndex = index; }
    // Slot 7 (backdrop A) or 8 (backdrop B) gets the id and is marked set; others ignored.
    void SetBackdrop(int32_t slot, int32_t backdropId);
    // Wears a catalogue item in slot 0..6 with the dressing rules (exclusions, sets); an
    // unknown item or another slot changes nothing.
    void WearItem(uint32_t slot, int32_t itemId, int32_t colour);
    // Wears an accessory in the slot its record names; null (nothing changes) when it is
    // unknown or its slot is outside 0..9.
    const AccessoryRecord* SetAccessory(int32_t accessoryId);
    void ClearOutfit();  // takes off slots 0..6; backdrops stay
    void ClearAccessories();

    // --- Actions.
    // Shows frame 0 of the action facing `direction` (0..7), building its frames unless the
    // same action is restarted in the same direction without force. False when refused
    // (the exclusive action is playing, or a bad direction) or the key is unknown (the actor
    // then shows nothing until the next successful play).
    bool PlayAction(int32_t key, int32_t direction, bool force);
    // Starts the frames advancing from `from` (-1: from where they are); `to` only has to
    // lie within the frame count. Without loop the action's key is armed for the finish
    // message that its replacement or a stop sends.
    void SetPlayRange(int32_t from, int32_t to, bool loop);
    void StopAction(bool rewind);
    bool ReplayBaseAction(int32_t direction);
    // Turns to `direction`, or to the next one with -1, replaying the base action.
    void Turn(int32_t direction);
    // Stops, copies the info's slots and colour when asked, takes its name and plays its
    // base action in its direction.
    bool LoadFromInfo(bool copySlots);
    void UpdateName();

    // --- Drawing (G_ActorDrawing.cpp). Both advance the animation afterwards.
    // The current frame through the renderer with (x, y) as the actor's origin.
    void Draw(int32_t x, int32_t y);
    // The current frame into the 256 x 256 canvas (rows bottom-up); always the canvas.
    const uint8_t* RenderFrame();
    // Blends a block of width x height 4-byte pixels into the canvas, its first row at canvas
    // row y (rows count from the bottom), clipped to the canvas. Reads at most `length`
    // bytes: false when pixels is null or the block needs more.
    bool BlitToCanvas(const uint8_t* pixels, size_t length, int32_t x, int32_t y, int32_t width, int32_t height);

    // --- Speech (G_ActorSpeech.cpp).
    // Accepts a text for the bubble, on one line or split into two; false for a null text or
    // a first line wider than 160 pixels (the bubble then stays as it was).
    bool Say(const char16_t* text, int32_t variant, uint32_t showMs);
    void DrawSpeechBubble();

    // --- Composition (G_ActorFrames.cpp).
    // The pictures that composition draws for the frame keyed last, bottom to top.
    std::vector<LayerKey> StackedLayers(int32_t order, int32_t variant) const;
    void ClearFrames();

    // --- State, for hosts and tests.
    bool IsPlaying() const { return playing; }
    int32_t PlayedKey() const { return playedKey; }
    const ActionRecord* CurrentAction() const { return action; }
    const FrameRecord* CurrentFrame() const { return frame; }
    int32_t CurrentFrameIndex() const { return frameIndex; }
    int32_t PendingFinishKey() const { return pendingFinishKey; }
    int32_t GetColourIndex() const { return colourIndex; }
    const OutfitSlot& GetSlot(int32_t i) const { return slots[i]; }            // 0..8
    const AccessorySlot& GetAccessory(int32_t i) const { return accessories[i]; }  // 0..9
    const ActorFrameSet& FrameSet() const { return frameSet; }
    const uint8_t* Canvas() const { return canvas.data(); }
    const std::u16string& Name() const { return name; }
    const std::u16string& Line1() const { return line1; }
    const std::u16string& Line2() const { return line2; }
    int32_t LineCount() const { return lineCount; }
    // The bubble's text as the canvas shows it: the first line (at most 50 characters) and,
    // in a two-line bubble only, a blank and the second (at most 30). A one-line bubble's
    // second line is left over from an earlier one and not shown.
    std::u16string CanvasBubbleText() const;
    int32_t BubbleWidth() const { return bubbleWidth; }
    int32_t FrameX() const { return frameX; }
    int32_t FrameY() const { return frameY; }
    const ActorPolicy& Policy() const { return policy; }

    // The bubble display time, shared by every actor and set by every Say.
    static uint32_t BubbleDisplayTime();
    // The player's switch for the name tag in the canvas.
    static void SetNameTagHidden(bool hidden);
    static bool NameTagHidden();

private:
    // Where and in which colour a line of glyphs goes into the canvas: its first glyph's
    // column and row, 64 bits wide.
    struct GlyphInk {
        int64_t column, row;
        uint8_t red, green, blue;
    };

    // Frames (G_ActorFrames.cpp).
    void Rebuild(int32_t direction);
    // Composes the frame whose keys are in the tables, stacked in the order of direction
    // `order`, into a 128 x 128 picture with its texture (editor) and appends its pixels to
    // the frame set: variant 0 to framePixels, variant 1 (the backdrops' second part) to
    // altFramePixels. Only a rebuild calls it, which keeps frames and pixels in step.
    ImageRecord ComposeFrame(int32_t order, int32_t variant);
    void BodyPartStep(const FrameRecord& f, int32_t frameDirection);
    void LayerKeyStep(const FrameRecord& f, int32_t direction);
    bool StepApplies(int8_t slot) const;
    // Drawing (G_ActorDrawing.cpp).
    bool HasShownFrame() const;
    void Advance();
    void BlitBodyParts(bool behind);
    void DrawBodyParts(int32_t x, int32_t y, bool behind);
    void BlitBubble(int32_t lx, int32_t ly);
    void BlitNameTag(int32_t lx, int32_t ly);
    // Blits the glyphs of text one after the other, each once per ink at the ink's place
    // plus the pen, which moves on by the glyph's advance.
    void BlitGlyphs(ActorFont& font, std::u16string_view text, std::initializer_list<GlyphInk> inks);
    std::u16string_view CanvasLine1() const;
    std::u16string_view CanvasLine2() const;
    bool BubbleShown() const;

    // Makes frame `index` of the current action current (null when there is none).
    void ShowFrame(int32_t index);
    // Sends the armed finish key, if any, after disarming it.
    void SendPendingFinish();
    // Sends the finish of the armed play before a replace or a stop, and of every play the
    // host's handler starts and arms meanwhile; one message per play.
    void FinishArmedPlays();
    void NotifyDone(int32_t key);
    bool IsBodyPartBehind(const BodyPart& part) const;
    int32_t InfoDirection() const;

    ActorHost* host;
    ActorPolicy policy;
    Clock clock;

    ActorFrameSet frameSet;
    std::vector<LayerKey> layerKeys;      // per frame layer: its own picture
    std::vector<LayerKey> accessoryKeys;  // per frame layer: the accessory picture
    std::vector<LayerKey> itemKeys;       // worn items and backdrops, 15 entries
    int32_t keyedHeadImage = 0;           // layer 0's picture number of the frame keyed last
    AccessorySlot accessories[ACCESSORY_SLOT_COUNT];
    OutfitSlot slots[OUTFIT_SLOT_COUNT];  // 7 and 8: backdrop id in colour, set flag in worn
    boost::shared_ptr<ActorBaseInfo> info;
    const ActionRecord* action = nullptr;
    const FrameRecord* frame = nullptr;
    int32_t frameIndex = -1;
    int32_t playedKey = -1;
    bool loop = true;
    bool playing = false;
    int32_t rangeFrom = 0;
    uint32_t lastTick = 0;
    int32_t colourIndex = DEFAULT_COLOUR_INDEX;
    uint32_t frameStart = 0;
    std::u16string name;
    int32_t bubbleWidth = 0;
    std::u16string line1, line2;
    int32_t lineCount = 1;
    uint32_t sayStart = 0;
    int32_t bubbleVariant = 0;
    std::recursive_mutex lock;  // used only when the policy asks for it
    const ActorFrameSet* shownFrameSet = nullptr;
    int32_t pendingFinishKey = -1;
    uint32_t playsStarted = 0;  // successful plays so far, to tell one play's finish from the next
    int32_t baseAction = DEFAULT_BASE_ACTION;
    int32_t frameX = 0, frameY = 0;
    std::vector<uint8_t> canvas;
    std::map<int64_t, PixelImage> bodyPartCache;  // the player's: this action's body parts
    std::vector<std::vector<uint8_t>> spareFrames;  // pixel blocks of the last frames, for reuse
};
