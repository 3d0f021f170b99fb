// The stacking table. Groups that several directions share are written once; a direction
// is a sequence of groups and single steps. Item-key entries: 0 hair or hat, 1 and 2
// backdrop A (parts 0 and 1), 3 and 4 backdrop B, 5-7 jacket on layers 3-5, 8-10 top on
// layers 3-5, 11 and 12 trousers or else skirt on layers 6 and 7, 13 and 14 shoes.
#include "avatar/actor/StackingOrder.h"

#include <initializer_list>
#include <vector>

namespace {

using Steps = std::vector<StackStep>;

StackStep B(int n) { return {StackSource::OWN, static_cast<int8_t>(n), -1, false}; }
StackStep I(int entry, int slot) { return {StackSource::ITEM, static_cast<int8_t>(entry), static_cast<int8_t>(slot), false}; }
StackStep A(int n) { return {StackSource::ACCESSORY, static_cast<int8_t>(n), static_cast<int8_t>(n), false}; }
StackStep Head(StackStep step) {
    step.headGroup = true;
    return step;
}

Steps Join(std::initializer_list<Steps> parts) {
    Steps out;
    for (const Steps& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

const Steps G5 = {B(5), I(10, 6), I(7, 2)};
const Steps G9 = {B(9), A(9)};
const Steps G3 = {B(3), I(8, 6), I(5, 2)};
const Steps G4 = {B(4), I(9, 6), I(6, 2)};
const Steps G8 = {B(8), A(8)};
// Head, then backdrop B, backdrop A, and hair or hat (entry 0, whichever slot is worn).
const Steps G0 = {Head(B(0)), Head(I(3, 8)), Head(I(1, 7)), Head(I(0, 0)), Head(I(0, 1))};

// Layers 7 and 6 with trousers and shoes, and layer 7 where a skirt takes the place of trousers.
const Steps LAYER7 = {B(7), I(12, 3), I(14, 4)};
const Steps LAYER6 = {B(6), I(11, 3), I(13, 4)};
const Steps LAYER7_SKIRT = {B(7), I(12, 3), I(11, 5), I(12, 5), I(14, 4)};

const Steps ORDERS[8] = {
    Join({G5, G9, LAYER7, {B(6), I(12, 5), I(11, 5), I(11, 3), I(13, 4)}, G3, G0, G4, G8}),
    Join({G5, G9, LAYER7, {B(6), I(12, 5), I(11, 5), I(11, 3), I(13, 4)}, G3, G0, G4, G8}),
    Join({G5, G9, LAYER7, {B(6), I(11, 3), I(11, 5), I(12, 5), I(13, 4)}, G3, G0,
          {B(4), B(8), I(9, 6), I(6, 2), A(8)}}),
    Join({LAYER6, LAYER7_SKIRT, G3, G4, G8, {B(5), B(9), I(10, 6), I(7, 2), A(9)}, G0}),
    Join({G4, G8, LAYER6, LAYER7_SKIRT, G3, G0, {B(5), B(9), I(10, 6), I(7, 2), A(9)}}),
    Join({G4, G8, LAYER6, LAYER7_SKIRT, G3, G0, G5, G9}),
    Join({G4, G8, LAYER6, LAYER7_SKIRT, G3, G0, G5, G9}),
    Join({{B(7), I(12, 3), I(14, 4)}, {B(6), I(11, 3), I(12, 5), I(11, 5), I(13, 4)}, G3, G0, G5, G9, G4, G8}),
};

}  // namespace

StackOrder StackingOrder(int32_t direction) {
    if (direction < 0 || direction > 7) return {nullptr, 0};
    const Steps& steps = ORDERS[direction];
    return {steps.data(), steps.size()};
}
