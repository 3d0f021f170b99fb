// The renderer's command queue: primitives wait here instead of going to the graphics
// interface one by one, and primitives that share their draw state form batches that the
// backend submits with one draw each. Platform-free; the backend chooses its vertex type.
//
// A primitive joins the last batch when its state is the same. Otherwise it may join an
// earlier batch of its state, but only when it touches no pixel of any primitive queued
// after that batch: primitives on disjoint pixels can be drawn in either order, so the pixels
// come out as if every primitive had been drawn at once in the order queued.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// How a batch's vertices are assembled. Each backend maps these onto its own primitives
// without reordering vertices, so a batch rasterises exactly as its primitives one by one.
enum class RenderPrimitive : uint8_t {
    LINES,      // 2 vertices a line
    TRIANGLES,  // 3 vertices a triangle
    QUADS,      // 4 vertices a quad
};

// Everything besides the vertices that decides a primitive's pixels.
struct RenderDrawState {
    RenderPrimitive primitive = RenderPrimitive::TRIANGLES;
    uint32_t texture = 0;  // 0 = untextured
    bool blend = false;

    bool operator==(const RenderDrawState& o) const {
        return primitive == o.primitive && texture == o.texture && blend == o.blend;
    }
    bool operator!=(const RenderDrawState& o) const { return !(*this == o); }
};

// The extent of a primitive's vertices in client pixels. The queue widens it by a pixel on
// every side, so that it holds every pixel the primitive may touch (a line's included).
struct RenderBox {
    float left = 0, top = 0, right = 0, bottom = 0;
};

// A run of vertices drawn with one state.
struct RenderBatch {
    RenderDrawState state;
    size_t firstVertex = 0;
    size_t vertexCount = 0;
};

template <typename Vertex>
class RenderQueue {
public:
    // A backend flushes before the queue holds more than this, so a frame that never
    // presents cannot grow it without bound.
    static constexpr size_t VERTEX_LIMIT = 1 << 16;
    // How many batches back a primitive looks for one of its state.
    static constexpr size_t LOOKBACK = 8;
    // A batch passed over is checked primitive by primitive up to this many; a longer one
    // whose extent meets the primitive's is taken to overlap it.
    static constexpr size_t PRIMITIVES_CHECKED = 32;

    // Queues count vertices of one primitive drawn with state within box.
    void Append(const RenderDrawState& state, const RenderBox& box, const Vertex* first, size_t count) {
        if (count == 0) return;
        const RenderBox grown{box.left - 1, box.top - 1, box.right + 1, box.bottom + 1};
        const size_t target = FindBatch(state, grown);
        if (target == NONE) {
            pending.push_back(Pending{state, grown, NONE, NONE, 0});
            AddTo(pending.size() - 1, grown, first, count);
        } else {
            AddTo(target, grown, first, count);
        }
    }

    // Whether a queued batch samples texture: deleting it must flush first.
    bool UsesTexture(uint32_t texture) const {
        if (texture == 0) return false;
        for (const Pending& batch : pending) {
            if (batch.state.texture == texture) return true;
        }
        return false;
    }

    bool Empty() const { return pending.empty(); }
    bool Full() const { return vertices.size() >= VERTEX_LIMIT; }

    // Lays the batches out for drawing: Vertices() then holds them one after another in
    // drawing order, and Batches() says where each begins.
    void Order() {
        ordered.clear();
        batches.clear();
        for (const Pending& batch : pending) {
            const size_t start = ordered.size();
            for (size_t c = batch.firstPrimitive; c != NONE; c = primitives[c].next) {
                const Primitive& p = primitives[c];
                ordered.insert(ordered.end(), vertices.begin() + p.firstVertex,
                               vertices.begin() + p.firstVertex + p.vertexCount);
            }
            batches.push_back(RenderBatch{batch.state, start, ordered.size() - start});
        }
    }
    const std::vector<Vertex>& Vertices() const { return ordered; }
    const std::vector<RenderBatch>& Batches() const { return batches; }

    // Forgets what was queued, keeping the storage for the next frame.
    void Clear() {
        vertices.clear();
        primitives.clear();
        pending.clear();
        ordered.clear();
        batches.clear();
    }

private:
    static constexpr size_t NONE = static_cast<size_t>(-1);

    struct Primitive {
        size_t firstVertex;
        size_t vertexCount;
        RenderBox box;
        size_t next;  // the batch's next primitive
    };
    struct Pending {
        RenderDrawState state;
        RenderBox box;  // the union of its primitives' boxes
        size_t firstPrimitive;
        size_t lastPrimitive;
        size_t primitiveCount;
    };

    static bool Meet(const RenderBox& a, const RenderBox& b) {
        return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    }

    bool Overlaps(const Pending& batch, const RenderBox& box) const {
        if (!Meet(batch.box, box)) return false;
        if (batch.primitiveCount > PRIMITIVES_CHECKED) return true;
        for (size_t c = batch.firstPrimitive; c != NONE; c = primitives[c].next) {
            if (Meet(primitives[c].box, box)) return true;
        }
        return false;
    }

    // The batch a primitive of state within box may join, or NONE.
    size_t FindBatch(const RenderDrawState& state, const RenderBox& box) const {
        const size_t oldest = pending.size() > LOOKBACK ? pending.size() - LOOKBACK : 0;
        for (size_t b = pending.size(); b > oldest; --b) {
            const Pending& batch = pending[b - 1];
            if (batch.state == state) return b - 1;
            if (Overlaps(batch, box)) return NONE;
        }
        return NONE;
    }

    void AddTo(size_t index, const RenderBox& box, const Vertex* first, size_t count) {
        Pending& batch = pending[index];
        primitives.push_back(Primitive{vertices.size(), count, box, NONE});
        vertices.insert(vertices.end(), first, first + count);
        const size_t added = primitives.size() - 1;
        if (batch.lastPrimitive == NONE) {
            batch.firstPrimitive = added;
            batch.box = box;
        } else {
            primitives[batch.lastPrimitive].next = added;
            batch.box.left = batch.box.left < box.left ? batch.box.left : box.left;
            batch.box.top = batch.box.top < box.top ? batch.box.top : box.top;
            batch.box.right = batch.box.right > box.right ? batch.box.right : box.right;
            batch.box.bottom = batch.box.bottom > box.bottom ? batch.box.bottom : box.bottom;
        }
        batch.lastPrimitive = added;
        ++batch.primitiveCount;
    }

    std::vector<Vertex> vertices;  // in the order queued
    std::vector<Primitive> primitives;
    std::vector<Pending> pending;
    std::vector<Vertex> ordered;  // laid out by Order
    std::vector<RenderBatch> batches;
};
