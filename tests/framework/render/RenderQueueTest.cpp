// The renderer's command queue: which primitives share a batch, when a primitive may join an
// earlier batch, and that the drawing order it lays out touches every pixel in the same order
// as drawing each primitive at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "framework/render/RenderQueue.h"

namespace {

// A vertex that names its primitive, so a batch's contents can be read back.
struct Tagged {
    int id;
};

const RenderDrawState RECTS{RenderPrimitive::QUADS, 0, false};
const RenderDrawState IMAGE_A{RenderPrimitive::QUADS, 7, true};
const RenderDrawState IMAGE_B{RenderPrimitive::QUADS, 9, true};
const RenderDrawState LINES{RenderPrimitive::LINES, 0, false};

struct Queued {
    RenderDrawState state;
    RenderBox box;
};

// The batches as "state:id id ...|state:id ...", states named by their texture or primitive.
std::string Layout(RenderQueue<Tagged>& queue) {
    queue.Order();
    std::string out;
    for (const RenderBatch& batch : queue.Batches()) {
        if (!out.empty()) out += '|';
        out += batch.state.texture ? std::to_string(batch.state.texture)
                                   : (batch.state.primitive == RenderPrimitive::LINES ? "L" : "R");
        out += ':';
        for (size_t v = batch.firstVertex; v < batch.firstVertex + batch.vertexCount; ++v) {
            if (v > batch.firstVertex) out += ' ';
            out += std::to_string(queue.Vertices()[v].id);
        }
    }
    return out;
}

std::string LayoutOf(const std::vector<Queued>& primitives) {
    RenderQueue<Tagged> queue;
    for (size_t i = 0; i < primitives.size(); ++i) {
        const Tagged vertex{static_cast<int>(i)};
        queue.Append(primitives[i].state, primitives[i].box, &vertex, 1);
    }
    return Layout(queue);
}

TEST(RenderQueue, BatchesFormWhereTheOrderOfPixelsAllows) {
    const RenderBox left{0, 0, 10, 10}, right{50, 0, 60, 10}, farRight{100, 0, 110, 10};
    const RenderBox overLeft{5, 5, 15, 15}, touchingLeft{10, 0, 20, 10}, aroundAll{-5, -5, 200, 20};
    const struct {
        const char* name;
        std::vector<Queued> primitives;
        const char* layout;
    } cases[] = {
        {"one state", {{RECTS, left}, {RECTS, overLeft}, {RECTS, right}}, "R:0 1 2"},
        {"a change of state opens a batch", {{RECTS, left}, {IMAGE_A, right}}, "R:0|7:1"},
        {"joins an earlier batch past disjoint ones",
         {{IMAGE_A, left}, {IMAGE_B, right}, {IMAGE_A, farRight}, {IMAGE_B, overLeft}},
         "7:0 2|9:1 3"},
        {"never past a primitive it overlaps",
         {{IMAGE_A, right}, {IMAGE_B, left}, {IMAGE_A, overLeft}},
         "7:0|9:1|7:2"},
        {"edges that touch count as overlapping",
         {{IMAGE_A, right}, {IMAGE_B, left}, {IMAGE_A, touchingLeft}},
         "7:0|9:1|7:2"},
        {"the nearest batch of the state, not an older one",
         {{IMAGE_A, left}, {IMAGE_B, aroundAll}, {IMAGE_A, right}, {RECTS, farRight}, {IMAGE_A, overLeft}},
         "7:0|9:1|7:2 4|R:3"},
        {"a line of no height still overlaps the row it lies on",
         {{IMAGE_A, left}, {LINES, RenderBox{0, 12, 10, 12}}, {IMAGE_A, RenderBox{0, 12, 10, 14}}},
         "7:0|L:1|7:2"},
        {"blending is part of the state",
         {{RECTS, left}, {RenderDrawState{RenderPrimitive::QUADS, 0, true}, right}},
         "R:0|R:1"},
    };
    for (const auto& c : cases) EXPECT_EQ(LayoutOf(c.primitives), c.layout) << c.name;
}

TEST(RenderQueue, LooksBackOnlySoFar) {
    const size_t back = RenderQueue<Tagged>::LOOKBACK;
    for (const size_t between : {back - 1, back}) {
        // An image, then `between` images of other textures far from it, then the first
        // image's texture again.
        std::vector<Queued> primitives{{IMAGE_A, RenderBox{0, 0, 10, 10}}};
        for (size_t i = 0; i < between; ++i) {
            const RenderDrawState other{RenderPrimitive::QUADS, static_cast<uint32_t>(100 + i), true};
            primitives.push_back({other, RenderBox{100.0f + 20 * i, 0, 110.0f + 20 * i, 10}});
        }
        primitives.push_back({IMAGE_A, RenderBox{0, 50, 10, 60}});
        const std::string layout = LayoutOf(primitives);
        const bool joined = layout.rfind("7:0 " + std::to_string(between + 1), 0) == 0;
        EXPECT_EQ(joined, between < back) << between << " batches between: " << layout;
    }
}

TEST(RenderQueue, LongBatchesArePassedOverByTheirExtent) {
    // A batch of more primitives than are checked one by one, spread so that its extent
    // covers a spot none of them touches: past it, the extent decides.
    const size_t many = RenderQueue<Tagged>::PRIMITIVES_CHECKED + 1;
    std::vector<Queued> primitives{{IMAGE_A, RenderBox{300, 300, 310, 310}}};
    for (size_t i = 0; i < many; ++i) {
        const float x = i == 0 ? 0.0f : 200.0f;
        primitives.push_back({RECTS, RenderBox{x, 0, x + 10, 10}});
    }
    primitives.push_back({IMAGE_A, RenderBox{100, 0, 110, 10}});  // inside the extent only
    const std::string layout = LayoutOf(primitives);
    EXPECT_EQ(layout.substr(0, 4), "7:0|") << layout;
    const std::string last = "|7:" + std::to_string(many + 1);
    EXPECT_EQ(layout.substr(layout.size() - last.size()), last) << layout;

    primitives.erase(primitives.begin() + 2, primitives.end() - 2);  // now few enough to check
    const std::string few = LayoutOf(primitives);
    EXPECT_EQ(few.substr(0, 4), "7:0 ") << few;
}

TEST(RenderQueue, TexturesInUseAndClearing) {
    RenderQueue<Tagged> queue;
    EXPECT_TRUE(queue.Empty());
    const Tagged v[4] = {{1}, {2}, {3}, {4}};
    queue.Append(IMAGE_A, RenderBox{0, 0, 4, 4}, v, 4);
    queue.Append(RECTS, RenderBox{0, 0, 4, 4}, v, 0);  // nothing to draw: nothing queued
    EXPECT_TRUE(queue.UsesTexture(7));
    EXPECT_FALSE(queue.UsesTexture(9));
    EXPECT_FALSE(queue.UsesTexture(0)) << "untextured batches use no texture";
    EXPECT_EQ(Layout(queue), "7:1 2 3 4") << "a primitive's vertices stay together and in order";
    EXPECT_FALSE(queue.Full());
    queue.Clear();
    EXPECT_TRUE(queue.Empty());
    EXPECT_FALSE(queue.UsesTexture(7));
    queue.Order();
    EXPECT_TRUE(queue.Batches().empty());
    EXPECT_TRUE(queue.Vertices().empty());
}

// Random frames on a small grid: every pixel is touched by the same primitives in the same
// order, drawn batch by batch as when drawn one by one. Blending makes every such order
// visible, so this is what keeps a batched frame equal to the unbatched one.
TEST(RenderQueue, EveryPixelSeesItsPrimitivesInTheOrderQueued) {
    constexpr int SIDE = 24;
    const RenderDrawState states[] = {RECTS, IMAGE_A, IMAGE_B, LINES};
    std::mt19937 random(12);
    for (int frame = 0; frame < 400; ++frame) {
        const int count = 1 + static_cast<int>(random() % 60);
        RenderQueue<Tagged> queue;
        std::vector<std::vector<int>> expected(SIDE * SIDE), drawn(SIDE * SIDE);
        std::vector<RenderBox> boxes;
        for (int id = 0; id < count; ++id) {
            const RenderDrawState& state = states[random() % 4];
            const int left = static_cast<int>(random() % SIDE), top = static_cast<int>(random() % SIDE);
            const int right = std::min(SIDE, left + 1 + static_cast<int>(random() % 8));
            // Lines have no height: they touch the one row they lie on.
            const int bottom =
                state == LINES ? top : std::min(SIDE, top + 1 + static_cast<int>(random() % 8));
            const RenderBox box{float(left), float(top), float(right), float(bottom)};
            boxes.push_back(box);
            const Tagged vertex{id};
            queue.Append(state, box, &vertex, 1);
        }
        const auto touch = [&](std::vector<std::vector<int>>& pixels, int id) {
            const RenderBox& b = boxes[id];
            const int bottom = b.bottom > b.top ? int(b.bottom) : int(b.top) + 1;
            for (int y = int(b.top); y < bottom && y < SIDE; ++y)
                for (int x = int(b.left); x < int(b.right); ++x) pixels[y * SIDE + x].push_back(id);
        };
        for (int id = 0; id < count; ++id) touch(expected, id);
        queue.Order();
        for (const Tagged& v : queue.Vertices()) touch(drawn, v.id);
        ASSERT_EQ(queue.Vertices().size(), static_cast<size_t>(count)) << "frame " << frame;
        for (int p = 0; p < SIDE * SIDE; ++p)
            ASSERT_EQ(drawn[p], expected[p])
                << "frame " << frame << ", pixel " << p % SIDE << ", " << p / SIDE;
    }
}

}  // namespace
