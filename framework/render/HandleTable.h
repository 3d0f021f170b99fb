// Small nonzero handles for objects a renderer owns, so that a stale, zero or made-up handle
// is told from a live one instead of being used as a pointer. A slot given back gets a new
// generation, so the old handle of a reused slot names nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

template <typename T>
class HandleTable {
public:
    static constexpr uint32_t INDEX_BITS = 18;
    static constexpr uint32_t MAX_SLOTS = (1u << INDEX_BITS) - 1;

    // Tables made with different first generations hand out different handles.
    explicit HandleTable(uint32_t firstGeneration = 0) : firstGeneration(firstGeneration & GENERATION_MASK) {}

    // A new handle for value; 0 when every slot is taken.
    uint32_t Add(const T& value) {
        uint32_t index;
        if (!freeSlots.empty()) {
            index = freeSlots.back();
            freeSlots.pop_back();
        } else {
            if (slots.size() >= MAX_SLOTS) return 0;
            index = static_cast<uint32_t>(slots.size());
            slots.push_back(Slot{T{}, firstGeneration, false});
        }
        Slot& slot = slots[index];
        slot.value = value;
        slot.used = true;
        ++live;
        return (slot.generation << INDEX_BITS) | (index + 1);
    }

    // The value the handle names, or null.
    T* Find(uint32_t handle) {
        const uint32_t low = handle & MAX_SLOTS;
        if (low == 0 || low > slots.size()) return nullptr;
        Slot& slot = slots[low - 1];
        if (!slot.used || slot.generation != handle >> INDEX_BITS) return nullptr;
        return &slot.value;
    }

    // Forgets the handle; false when it named nothing.
    bool Remove(uint32_t handle) {
        if (!Find(handle)) return false;
        Slot& slot = slots[(handle & MAX_SLOTS) - 1];
        slot.used = false;
        slot.value = T{};
        slot.generation = (slot.generation + 1) & GENERATION_MASK;
        freeSlots.push_back((handle & MAX_SLOTS) - 1);
        --live;
        return true;
    }

    // Calls f(value) for every live value, then forgets them all.
    template <typename F>
    void Drain(F f) {
        for (Slot& slot : slots) {
            if (slot.used) f(slot.value);
        }
        slots.clear();
        freeSlots.clear();
        live = 0;
    }

    size_t Size() const { return live; }

private:
    static constexpr uint32_t GENERATION_MASK = (1u << (32 - INDEX_BITS)) - 1;

    struct Slot {
        T value{};
        uint32_t generation = 0;
        bool used = false;
    };
    uint32_t firstGeneration;
    std::vector<Slot> slots;
    std::vector<uint32_t> freeSlots;
    size_t live = 0;
};
