// Checked handles: live ones find their value, stale, zero and made-up ones find nothing, and
// a reused slot gets a handle of its own.
#include <gtest/gtest.h>

#include <set>

#include "framework/render/HandleTable.h"

namespace {

// Handles are used after their value was removed, after their slot was taken again and against
// another table, and each time the lookup must give null and not a neighbour's value.
TEST(HandleTable, LiveHandlesFindTheirValueAndNoOtherHandleDoes) {
    HandleTable<int> table;
    const uint32_t a = table.Add(10), b = table.Add(20);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_NE(a, b);
    ASSERT_NE(table.Find(a), nullptr);
    EXPECT_EQ(*table.Find(a), 10);
    EXPECT_EQ(*table.Find(b), 20);
    EXPECT_EQ(table.Size(), 2u);

    EXPECT_TRUE(table.Remove(a));
    EXPECT_EQ(table.Find(a), nullptr) << "removed";
    EXPECT_FALSE(table.Remove(a)) << "twice";
    const uint32_t c = table.Add(30);  // takes a's slot
    EXPECT_NE(c, a) << "a reused slot gets a new handle";
    EXPECT_EQ(table.Find(a), nullptr) << "the old handle of a reused slot";
    EXPECT_EQ(*table.Find(c), 30);

    // The last two are near misses of the live handle b, changed at its low end and in its top
    // bit, so a lookup that compared only part of a handle would be caught.
    for (const uint32_t made : {0u, 4242u, 0xFFFFFFFFu, b + 1, b ^ 0x80000000u})
        EXPECT_EQ(table.Find(made), nullptr) << made;

    std::set<int> drained;
    table.Drain([&](int v) { drained.insert(v); });
    EXPECT_EQ(drained, (std::set<int>{20, 30}));
    EXPECT_EQ(table.Size(), 0u);
    EXPECT_EQ(table.Find(b), nullptr);
}

TEST(HandleTable, TablesOfDifferentFirstGenerationsShareNoHandle) {
    // The argument is the first generation. Starting a later table at another number keeps a
    // handle left over from an earlier one from finding a value in it.
    HandleTable<int> earlier(0), later(977);
    const uint32_t old = earlier.Add(1);
    const uint32_t fresh = later.Add(2);
    EXPECT_NE(old, fresh);
    EXPECT_EQ(later.Find(old), nullptr) << "a handle of an earlier table";
}

TEST(HandleTable, AFullTableHandsOutNoHandle) {
    HandleTable<uint8_t> table;
    for (uint32_t i = 0; i < HandleTable<uint8_t>::MAX_SLOTS; ++i) ASSERT_NE(table.Add(1), 0u) << i;
    // 0 is never a live handle, so it can report the full table.
    EXPECT_EQ(table.Add(1), 0u);
}

}  // namespace
