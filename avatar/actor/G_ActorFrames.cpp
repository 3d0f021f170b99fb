// Building an action's frames: per frame its body-part pictures, the layer keys derived
// from the frame record and the outfit, and the composed 128 x 128 picture, stacked in the
// order of the frame's direction.
#include "avatar/actor/G_Actor.h"

#include "avatar/actor/ActorImageCache.h"
#include "avatar/actor/StackingOrder.h"
#include "avatar/catalogue/ImageKey.h"
#include "avatar/catalogue/Palettes.h"

namespace {

// Item-key entries by the layer whose picture number they take.
constexpr int32_t ENTRY_HAIR = 0;
constexpr int32_t ENTRY_BACKDROP_A = 1;  // and 2 for its second part
constexpr int32_t ENTRY_BACKDROP_B = 3;  // and 4

// dir + turn reduced to 0..7 without overflow, a negative sum wrapping (-1 gives 7).
int32_t TurnedDirection(int32_t dir, int32_t turn) { return ((dir % 8) + (turn % 8) + 16) % 8; }

}  // namespace

// Backdrop slots need only the worn flag, because their picture number is held in the slot's
// colour field. The other slots also need an item, since itemKey reads its id and slot through the
// pointer.
bool G_Actor::StepApplies(int8_t slot) const {
    if (slot < 0) return true;
    if (slot >= BACKDROP_SLOT_A) return slots[slot].worn;
    return slots[slot].worn && slots[slot].item;
}

// Needs an action, and frame lists that are empty, as ClearFrames leaves them: the results are
// appended, and the draw code relies on entry i belonging to frame i.
void G_Actor::Rebuild(int32_t direction) {
    const size_t count = action->frames.size();
    frameSet.frames.reserve(count);
    frameSet.framePixels.reserve(count);
    frameSet.firstBodyPart.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const FrameRecord& f = action->frames[i];
        const int32_t frameDirection = TurnedDirection(direction, f.bodyTurn);
        // Taken before BodyPartStep appends this frame's parts. Frames with 2, 0 and 3 parts get
        // the starts 0, 2 and 2.
        frameSet.firstBodyPart[i] = static_cast<int32_t>(frameSet.bodyPartImages.size());
        BodyPartStep(f, frameDirection);
        // Gets the direction without the body turn, because each layer adds its own turn. The body
        // turn counts only for the body parts and the stacking order.
        LayerKeyStep(f, direction);
        // StackedLayers reads this to decide whether the head group is hidden, so it must be set
        // before ComposeFrame.
        keyedHeadImage = f.layers[0].image;
        frameSet.frames.push_back(ComposeFrame(frameDirection, 0));
        if (policy.composeAltFrames) ComposeFrame(frameDirection, 1);
    }
}

// Appends exactly one header and one pixel pointer per part, in the record's order and even for
// repeated pictures. The drawing loops pair part k with entry first + k and depend on this.
void G_Actor::BodyPartStep(const FrameRecord& f, int32_t frameDirection) {
    for (const BodyPart& part : f.bodyParts) {
        const int64_t key = MakeImageKey(part.image, IMAGE_BODY_PART, 0, frameDirection, 0, 0);
        if (policy.textures) {
            frameSet.bodyPartImages.push_back(CachedBodyPartImage(key));
            frameSet.bodyPartPixels.push_back(&CachedBodyPartPixels(key));
            continue;
        }
        // The player's build: this action's own cache, pictures without textures.
        auto found = bodyPartCache.find(key);
        // A picture used by several frames is fetched once. The empty entry is put in the cache
        // first and then filled in place, which saves copying the pixels.
        if (found == bodyPartCache.end()) {
            found = bodyPartCache.emplace(key, PixelImage{}).first;
            CopyItemPixels(key, 0, -1, found->second);
        }
        const PixelImage& p = found->second;
        ImageRecord header;
        CopyImagePlacement(p, header);
        frameSet.bodyPartImages.push_back(header);
        // Only a pointer into bodyPartCache is kept, so it is valid no longer than the cache
        // entry. Whoever empties the cache must drop this list too.
        frameSet.bodyPartPixels.push_back(&p);
    }
}

// Fills the layer, item and accessory key tables for one frame, for StackedLayers to pick from.
// Entries of slots not in use are not rewritten and may still hold an earlier frame's key;
// StackedLayers leaves them out by making the same slot tests.
void G_Actor::LayerKeyStep(const FrameRecord& f, int32_t direction) {
    int32_t d[FRAME_LAYER_COUNT];
    // Each layer can face its own way: direction 6 with a turn of 3 gives 9, reduced to 1.
    for (int32_t n = 0; n < FRAME_LAYER_COUNT; ++n) d[n] = TurnedDirection(direction, f.layers[n].turn);
    auto image = [&f](int32_t n) { return f.layers[n].image; };
    // Reads s.item without a test, so call it only after StepApplies has accepted the slot.
    auto itemKey = [&](int32_t entry, int32_t slot, int32_t layer) {
        const OutfitSlot& s = slots[slot];
        itemKeys[entry] = LayerKey{static_cast<uint64_t>(MakeImageKey(s.item->id, IMAGE_WORN_ITEM, layer, d[layer],
                                                                      s.item->slot, image(layer))),
                                   PALETTE_ITEMS, s.colour};
    };
    // Writes two neighbouring entries, one for each part of the backdrop, which the two
    // compositions choose between. The slot's colour serves as the picture number here, so the
    // key's own colour is -1.
    auto backdropKeys = [&](int32_t entry, int32_t slot, int32_t layer) {
        for (int32_t part = 0; part < 2; ++part) {
            LayerKey& k = itemKeys[entry + part];
            if (image(layer) == 0) {
                k = LayerKey{0, PALETTE_ITEMS, -1};  // names no picture: no backdrop in this frame
            } else if (slots[slot].worn) {
                k = LayerKey{static_cast<uint64_t>(MakeImageKey(slots[slot].colour, IMAGE_LAYER_OR_BACKDROP, layer,
                                                                d[layer], part, 0)),
                             PALETTE_ITEMS, -1};
            }
        }
    };
    for (int32_t n = 0; n < FRAME_LAYER_COUNT; ++n) {
        layerKeys[n] = LayerKey{static_cast<uint64_t>(MakeImageKey(image(n), IMAGE_LAYER_OR_BACKDROP, n, d[n], 0, 0)),
                                PALETTE_BODY, colourIndex};
        const AccessorySlot& a = accessories[n];
        if (a.worn && a.accessory)
            accessoryKeys[n] = LayerKey{static_cast<uint64_t>(MakeImageKey(a.accessory->id, IMAGE_ACCESSORY, n, d[n],
                                                                           a.accessory->variant, image(n))),
                                        PALETTE_ITEMS, -1};
        switch (n) {
            case 0:
                // Slots 0 and 1 share one entry, so slot 0 wins when both are worn.
                if (StepApplies(0)) itemKey(ENTRY_HAIR, 0, 0);
                else if (StepApplies(1)) itemKey(ENTRY_HAIR, 1, 0);
                break;
            case 1: backdropKeys(ENTRY_BACKDROP_A, BACKDROP_SLOT_A, 1); break;
            case 2: backdropKeys(ENTRY_BACKDROP_B, BACKDROP_SLOT_B, 2); break;
            case 3: case 4: case 5:
                // Entries follow the layer: layer 4 gives entry 6 for slot 2 and entry 9 for slot
                // 6. These numbers must match the item entries in the stacking table.
                if (StepApplies(2)) itemKey(5 + n - 3, 2, n);
                if (StepApplies(6)) itemKey(8 + n - 3, 6, n);
                break;
            case 6: case 7:
                // Slots 3 and 5 share entries 11 and 12, and slot 3 takes precedence. Slot 4 has
                // its own pair, so layer 7 gives 12 and 14.
                if (StepApplies(3)) itemKey(11 + n - 6, 3, n);
                else if (StepApplies(5)) itemKey(11 + n - 6, 5, n);
                if (StepApplies(4)) itemKey(13 + n - 6, 4, n);
                break;
            default: break;
        }
    }
}

// Turns the fixed steps for a direction into the keys to draw, from bottom to top. A direction
// outside 0..7 has no steps, so the list is empty and the composed frame stays blank.
std::vector<LayerKey> G_Actor::StackedLayers(int32_t order, int32_t variant) const {
    std::vector<LayerKey> out;
    const StackOrder steps = StackingOrder(order);
    for (size_t k = 0; k < steps.count; ++k) {
        const StackStep& step = steps.steps[k];
        // One picture number on layer 0 removes the whole group, so the hair and backdrops go
        // together with the head.
        if (step.headGroup && keyedHeadImage == HEAD_HIDDEN_IMAGE) continue;
        switch (step.source) {
            case StackSource::OWN: out.push_back(layerKeys[step.index]); break;
            case StackSource::ACCESSORY:
                if (accessories[step.index].worn && accessories[step.index].accessory)
                    out.push_back(accessoryKeys[step.index]);
                break;
            case StackSource::ITEM: {
                if (!StepApplies(step.slot)) break;
                // A local copy, because the second composition moves it from 1 to 2 or from 3 to
                // 4, while the shared table must stay as it is.
                int32_t entry = step.index;
                // The second composition shows the backdrops' second part.
                if (variant == 1 && (entry == ENTRY_BACKDROP_A || entry == ENTRY_BACKDROP_B)) ++entry;
                out.push_back(itemKeys[entry]);
                break;
            }
        }
    }
    return out;
}

// Appends its pixels to framePixels for variant 0 and to altFramePixels otherwise, and returns
// only the header. The block comes from spareFrames when one is left there.
ImageRecord G_Actor::ComposeFrame(int32_t order, int32_t variant) {
    std::vector<uint8_t> pixels;
    if (spareFrames.empty()) {
        pixels.assign(CANVAS_BYTES, 0);
    } else {
        pixels = std::move(spareFrames.back());
        spareFrames.pop_back();
        // A reused block still holds an old frame, which would show through wherever the new
        // layers are transparent.
        std::fill(pixels.begin(), pixels.end(), 0);
    }
    for (const LayerKey& layer : StackedLayers(order, variant))
        DrawItemToCanvas(pixels.data(), static_cast<int64_t>(layer.key), layer.kind, layer.colour);
    ImageRecord record;
    record.width = CANVAS_SIDE;
    record.height = CANVAS_SIDE;
    // The texture has to be made here, while pixels still owns the block; the next statement moves
    // it into the frame set.
    if (policy.textures) record.texture = CreateImageTexture(CANVAS_SIDE, CANVAS_SIDE, pixels.data());
    (variant == 0 ? frameSet.framePixels : frameSet.altFramePixels).push_back(std::move(pixels));
    return record;
}

// The mutex is recursive, so a thread that already holds it may call this. It is taken only when
// the policy asks for it.
void G_Actor::ClearFrames() {
    std::unique_lock<std::recursive_mutex> hold(lock, std::defer_lock);
    if (policy.lock) hold.lock();
    // Reset first: Draw and RenderFrame test it before they touch the frame lists emptied below.
    shownFrameSet = nullptr;
    // The textures are released while their records still exist, as clearing the list loses the
    // handles.
    for (ImageRecord& f : frameSet.frames) ReleaseImageTexture(&f.texture);
    frameSet.frames.clear();
    // The frames' pixel blocks are kept for the next rebuild, which then allocates nothing.
    for (auto* list : {&frameSet.framePixels, &frameSet.altFramePixels}) {
        for (std::vector<uint8_t>& block : *list) spareFrames.push_back(std::move(block));
        list->clear();
    }
    frameSet.bodyPartImages.clear();
    // Dropped before bodyPartCache is cleared, because in the build without textures these
    // pointers lead into it.
    frameSet.bodyPartPixels.clear();
    bodyPartCache.clear();  // the player's; the editor's body parts belong to the shared caches
}
