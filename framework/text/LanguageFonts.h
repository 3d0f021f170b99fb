// The font file of each user-interface language (0 traditional Chinese, 1 simplified
// Chinese, 2 English, 3 Japanese, 4 French).
#pragma once

#include <cstdint>

constexpr int32_t LANGUAGE_COUNT = 5;

// The face file name for the language index, or null for an index outside 0..4.
const char16_t* FontFileForLanguage(int32_t language);
