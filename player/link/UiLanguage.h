// Skype's interface language codes and the string table's language index they select.
#pragma once

#include <cstdint>
#include <string>

// "zh-Hant" 0, "zh-Hans" 1, "en" 2, "ja" 3, "fr" 4, compared exactly; any other text 2.
int32_t LanguageIndexOf(const std::string& code);
