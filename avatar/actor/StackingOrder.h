// The fixed order, per facing direction of a frame, in which the layer pictures, worn items,
// backdrops and hand-held accessories of a frame are stacked from bottom to top.
#pragma once

#include <cstddef>
#include <cstdint>

// Which table entry a step draws: a layer's own picture (Bn), an item-key entry (In: worn
// items and backdrops) or a layer's accessory (An).
enum class StackSource : uint8_t { OWN, ITEM, ACCESSORY };

struct StackStep {
    StackSource source;
    int8_t index;     // layer n for OWN and ACCESSORY, item-key entry for ITEM
    int8_t slot;      // drawn only when this outfit slot is worn (0..6) or backdrop slot set
                      // (7, 8); accessories when their slot is worn; -1 = always
    bool headGroup;   // one of the head group's steps, drawn only when layer 0's image is not 3
};

struct StackOrder {
    const StackStep* steps;
    size_t count;
};

// The steps of frame direction 0..7 (an empty order for any other).
StackOrder StackingOrder(int32_t direction);

// Layer 0's picture number that hides the head group: the head, the backdrops and the
// hair or hat.
constexpr int32_t HEAD_HIDDEN_IMAGE = 3;
