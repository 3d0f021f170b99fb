// Test helper: composes a frame of the catalogue the way the actor does - the layer keys of
// the frame and the outfit, stacked in the order of the frame's direction, then the body
// parts behind and in front of it on a 256 x 256 canvas - so the sample can be rendered and
// looked at without an actor.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "avatar/catalogue/Catalogue.h"
#include "avatar/catalogue/ImageKey.h"
#include "avatar/catalogue/ItemImage.h"
#include "avatar/outfit/OutfitFiles.h"

namespace testfiles {

// Composes one catalogue frame in plain memory. An Outfit resolves worn items to one record per
// slot, and a FrameComposer turns the requested direction into one direction per layer, then runs
// a string of drawing steps against its shared canvas. Later steps cover earlier ones, so the
// order of the steps is the stacking. Render calls Compose itself and sets the result among the
// body parts on a larger canvas.
struct Outfit {
    const ItemRecord* slots[7] = {};
    int32_t colours[7] = {};
    int32_t backdropA = 0, backdropB = 0;
    const AccessoryRecord* accessories[10] = {};
    int32_t bodyColour = 4;

    // Null items and slots outside 0..6 are ignored. A set is never stored itself: its three parts
    // go to slots 6, 3 or 5, and 4, all in the set's colour. A part for which FindItem gives null
    // empties its slot.
    void Wear(const ItemRecord* item, int32_t colour) {
        if (!item || item->slot < 0 || item->slot > 6) return;
        if (item->kind == ITEM_KIND_SET_6_3_4 || item->kind == ITEM_KIND_SET_6_5_4) {
            const int32_t second = item->kind == ITEM_KIND_SET_6_3_4 ? 3 : 5;
            const int32_t partSlots[3] = {6, second, 4};
            const int32_t parts[3] = {item->part1, item->part2, item->part3};
            for (int k = 0; k < 3; ++k) {
                slots[partSlots[k]] = FindItem(parts[k]);
                colours[partSlots[k]] = colour;
            }
            return;
        }
        slots[item->slot] = item;
        colours[item->slot] = colour;
    }

    static Outfit FromRecord(const OutfitRecord& r) {
        Outfit o;
        o.backdropA = r.backdropA;
        o.backdropB = r.backdropB;
        o.bodyColour = r.colourIndex;
        const int32_t items[5] = {r.item0, r.item1, r.item2, r.item3, r.item4};
        const uint8_t colours[5] = {r.colour0, r.colour1, r.colour2, r.colour3, r.colour4};
        // The items are put on in order, so a later one replaces an earlier one in the same slot,
        // including a part that came from a set.
        for (int k = 0; k < 5; ++k) o.Wear(FindItem(items[k]), colours[k]);
        if (const AccessoryRecord* a = FindAccessory(r.accessory))
            if (a->slot >= 0 && a->slot < 10) o.accessories[a->slot] = a;
        return o;
    }
};

// One picture drawn by the composition: its key and recolouring.
struct LayerDraw {
    int64_t key;
    int32_t kind, colour;
};

class FrameComposer {
public:
    // When set, every picture that was drawn is appended here, in drawing order.
    std::vector<LayerDraw>* drawn = nullptr;

    // The stacking follows the frame's turn, but each layer's picture follows its own. Direction 0
    // with a turn of -1 gives 7.
    FrameComposer(const FrameRecord& frame, int32_t dir, const Outfit& outfit) : f_(frame), o_(outfit) {
        frameDir_ = Mod8(dir + frame.bodyTurn);
        for (int n = 0; n < FRAME_LAYER_COUNT; ++n) d_[n] = Mod8(dir + frame.layers[n].turn);
    }

    // The 128 x 128 composed frame.
    std::vector<uint8_t> Compose() {
        // Clearing the canvas makes repeated calls independent of each other. The drawn list is
        // not cleared, so calling Compose and then Render lists the pictures twice.
        canvas_.assign(CANVAS_BYTES, 0);
        static const char* const ORDERS[8] = {
            "G5 G9 B7 I12s3 I14s4 B6 I12s5 I11s5 I11s3 I13s4 G3 G0 G4 G8",
            "G5 G9 B7 I12s3 I14s4 B6 I12s5 I11s5 I11s3 I13s4 G3 G0 G4 G8",
            "G5 G9 B7 I12s3 I14s4 B6 I11s3 I11s5 I12s5 I13s4 G3 G0 B4 B8 I9s6 I6s2 A8",
            "B6 I11s3 I13s4 B7 I12s3 I11s5 I12s5 I14s4 G3 G4 G8 B5 B9 I10s6 I7s2 A9 G0",
            "G4 G8 B6 I11s3 I13s4 B7 I12s3 I11s5 I12s5 I14s4 G3 G0 B5 B9 I10s6 I7s2 A9",
            "G4 G8 B6 I11s3 I13s4 B7 I12s3 I11s5 I12s5 I14s4 G3 G0 G5 G9",
            "G4 G8 B6 I11s3 I13s4 B7 I12s3 I11s5 I12s5 I14s4 G3 G0 G5 G9",
            "B7 I12s3 I14s4 B6 I11s3 I12s5 I11s5 I13s4 G3 G0 G5 G9 G4 G8",
        };
        Run(ORDERS[frameDir_]);
        return canvas_;
    }

    // The 256 x 256 canvas: body parts behind, the frame, body parts in front.
    std::vector<uint8_t> Render(int32_t facing) {
        const std::vector<uint8_t> frame = Compose();
        std::vector<uint8_t> canvas(256 * 256 * 4, 0);
        const int32_t lx = f_.layers[0].x, ly = f_.layers[0].y;
        // Pass 0 draws the parts behind; pass 1 draws the frame first and then the parts in front.
        // Each part is drawn in exactly one of the passes.
        for (int pass = 0; pass < 2; ++pass) {
            if (pass == 1) Blit(canvas, frame.data(), lx - 40, 114 - ly, 128, 128);
            for (const BodyPart& part : f_.bodyParts) {
                // A set bit means behind for that facing: with mask 5 the part is behind for
                // facings 0 and 2 and in front for the others. The facing is not reduced here, so
                // the caller must pass 0..7.
                const bool behind = (part.directionMask >> facing) & 1u;
                if (behind != (pass == 0)) continue;
                PixelImage image;
                if (!CopyItemPixels(MakeImageKey(part.image, IMAGE_BODY_PART, 0, frameDir_, 0, 0), 0, -1, image)) continue;
                // Heights count upward from canvas row 242. With height 30, offsetY 10 and y 20
                // the picture starts at row 182 and ends just above row 212. The frame's 114 is
                // the same base less its 128 rows.
                Blit(canvas, image.pixels.data(), image.offsetX + part.x - 40, 242 - image.height - image.offsetY - part.y,
                     image.width, image.height);
            }
        }
        return canvas;
    }

    int32_t FrameDirection() const { return frameDir_; }

private:
    // The remainder of a negative number is negative or zero in C++, so 8 is added and the
    // remainder taken again: -1 gives 7, and 8 gives 0.
    static int32_t Mod8(int32_t v) { return ((v % 8) + 8) % 8; }

    void Draw(int64_t key, int32_t kind, int32_t colour) {
        // Only a picture that was really drawn is listed; a key for which drawing fails leaves no
        // trace.
        if (DrawItemToCanvas(canvas_.data(), key, kind, colour) && drawn) drawn->push_back({key, kind, colour});
    }

    void Item(int slot, int layer) {
        const ItemRecord* item = o_.slots[slot];
        if (item) Draw(MakeImageKey(item->id, 1, layer, d_[layer], item->slot, f_.layers[layer].image), 0, o_.colours[slot]);
    }

    // Item entries 0..14 of the actor's table, drawn when their slot condition holds.
    void Entry(int entry, int cond) {
        // The condition slot only decides whether the step runs; the switch chooses the slot to
        // draw. A condition of -1 means none.
        if (cond >= 0 && cond <= 6 && !o_.slots[cond]) return;
        switch (entry) {
            case 5: case 6: case 7: Item(2, entry - 2); break;
            case 8: case 9: case 10: Item(6, entry - 5); break;
            // Slot 3 wins whenever it is filled, even if the step was conditioned on slot 5. With
            // both filled, the item of slot 3 is therefore drawn at both steps. Entries 11 and 12
            // use layers 6 and 7.
            case 11: case 12: Item(o_.slots[3] ? 3 : 5, entry - 5); break;
            case 13: case 14: Item(4, entry - 7); break;
        }
    }

    void Layer(int n) {
        Draw(MakeImageKey(f_.layers[n].image, 0, n, d_[n], 0, 0), 1, o_.bodyColour);
    }

    void Accessory(int n) {
        const AccessoryRecord* a = o_.accessories[n];
        if (a) Draw(MakeImageKey(a->id, 2, n, d_[n], a->variant, f_.layers[n].image), 0, -1);
    }

    // Expands a group into single steps through Run. The expansions contain no further group, so
    // the recursion ends after one level.
    void Group(int g) {
        switch (g) {
            case 5: Run("B5 I10s6 I7s2"); break;
            case 9: Run("B9 A9"); break;
            case 3: Run("B3 I8s6 I5s2"); break;
            case 4: Run("B4 I9s6 I6s2"); break;
            case 8: Run("B8 A8"); break;
            case 0:
                // Picture 3 in layer 0 drops the whole group: the layer, both backdrops and the
                // items of slots 0 and 1.
                if (f_.layers[0].image == 3) break;
                Layer(0);
                // Backdrop B is drawn before A, so A covers it. Each also needs a nonzero image in
                // its own layer, 2 for B and 1 for A.
                if (o_.backdropB && f_.layers[2].image) Draw(MakeImageKey(o_.backdropB, 0, 2, d_[2], 0, 0), 0, -1);
                if (o_.backdropA && f_.layers[1].image) Draw(MakeImageKey(o_.backdropA, 0, 1, d_[1], 0, 0), 0, -1);
                for (int slot : {0, 1}) {
                    const ItemRecord* item = o_.slots[slot];
                    if (item) Draw(MakeImageKey(item->id, 1, 0, d_[0], item->slot, f_.layers[0].image), 0, o_.colours[slot]);
                }
                break;
        }
    }

    // Steps are separated by exactly one space, since an empty token would make substr throw.
    // I12s3 gives number 12, because stoi stops at the s, and condition 3.
    void Run(const std::string& order) {
        size_t at = 0;
        while (at < order.size()) {
            size_t end = order.find(' ', at);
            if (end == std::string::npos) end = order.size();
            const std::string token = order.substr(at, end - at);
            at = end + 1;
            const int number = std::stoi(token.substr(1));
            const size_t s = token.find('s');
            const int cond = s == std::string::npos ? -1 : std::stoi(token.substr(s + 1));
            if (token[0] == 'G') Group(number);
            if (token[0] == 'B') Layer(number);
            if (token[0] == 'A') Accessory(number);
            if (token[0] == 'I') Entry(number, cond);
        }
    }

    static void Blit(std::vector<uint8_t>& canvas, const uint8_t* pixels, int32_t x, int32_t y, int32_t w, int32_t h) {
        for (int32_t j = 0; j < h; ++j)
            for (int32_t i = 0; i < w; ++i) {
                if (x + i < 0 || x + i > 255 || y + j < 0 || y + j > 255) continue;
                const uint8_t* s = pixels + (size_t(j) * w + i) * 4;
                uint8_t* t = canvas.data() + (size_t(y + j) * 256 + (x + i)) * 4;
                // An untouched pixel takes the source as it is, alpha included. Otherwise the
                // colours are mixed: 200 at alpha 128 over 100 gives (25600 + 12700) / 255 = 150.
                if (t[3] == 0) {
                    std::memcpy(t, s, 4);
                    continue;
                }
                const int a = s[3];
                for (int k = 0; k < 3; ++k) t[k] = uint8_t((s[k] * a + t[k] * (255 - a)) / 255);
                t[3] = uint8_t((t[3] * (255 - a) + s[3] * a) / 255);
            }
    }

    // The frame and the outfit are held by reference and must outlive the composer.
    const FrameRecord& f_;
    const Outfit& o_;
    int32_t frameDir_ = 0;
    int32_t d_[FRAME_LAYER_COUNT] = {};
    std::vector<uint8_t> canvas_;
};

}  // namespace testfiles
