// Image keys: the digit groups, the body-part split of the id and the 32-bit wrap.
#include <gtest/gtest.h>

#include <climits>

#include "avatar/catalogue/ImageKey.h"

namespace {

// Each row pairs the arguments of MakeImageKey with the full 64-bit key. Everything but e is
// summed in 32 bits, then multiplied by 1000 in 64 bits before e is added: id 2148 with a = 1
// gives 2148010000, which wraps to -2146957296 and ends as -2146957296000. With a = 3, id 12345
// splits into a leading 345 and 12 in place of e.
TEST(ImageKey, Table) {
    struct Case {
        const char* name;
        int32_t id, a, b, c, d, e;
        int64_t key;
    } cases[] = {
        {"badge", 1, 5, 0, 0, 0, 0, 1050000000LL},
        {"every digit group", 12, 1, 3, 4, 5, 6, 12013405006LL},
        {"body part: thousands become the frame", 1001, 3, 0, 2, 0, 0, 1030200001LL},
        {"body part: e given is replaced", 12345, 3, 0, 6, 0, 999, 345030600012LL},
        {"body part below 1000", 42, 3, 0, 7, 0, 5, 42030700000LL},
        {"negative body part truncates toward zero", -1500, 3, 0, 0, 0, 0, -499970000001LL},
        {"largest id without wrap", 2147, 4, 8, 3, 64, 999, 2147048364999LL},
        {"32-bit step wraps", 2148, 1, 0, 0, 0, 0, -2146957296000LL},
        {"wraps again near 2^32", 4294, 9, 9, 9, 99, 1, -867296999LL},
        {"negative e is added as signed", 7, 0, 1, 2, 0, -3, 7001199997LL},
        {"int32 extremes do not trap", INT_MAX, 99, 9, 9, 99, INT_MAX, 2147482647LL},
    };
    for (const Case& c : cases) EXPECT_EQ(MakeImageKey(c.id, c.a, c.b, c.c, c.d, c.e), c.key) << c.name;
}

}  // namespace
