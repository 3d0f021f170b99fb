// The 64-bit key of every catalogue picture, built from decimal digit groups.
#pragma once

#include <cstdint>

// Picture families (the `a` digit group).
enum ImageFamily : int32_t {
    IMAGE_LAYER_OR_BACKDROP = 0,
    IMAGE_WORN_ITEM = 1,
    IMAGE_ACCESSORY = 2,
    IMAGE_BODY_PART = 3,
    IMAGE_THUMBNAIL = 4,
    IMAGE_FIXED = 5,  // badges and bubble sprites
};

// id, a (two digits), b, c (one digit each), d (two digits), e (three digits). For body
// parts (a = 3) the id's thousands are the frame e. The part before the last factor 1000 is
// formed in signed 32-bit arithmetic and wraps as such; the keys in avatar.inx depend on it.
int64_t MakeImageKey(int32_t id, int32_t a, int32_t b, int32_t c, int32_t d, int32_t e);
