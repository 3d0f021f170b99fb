// Skype's interface language codes.
#include "player/link/UiLanguage.h"

// Looks a code up by its position in a fixed list; anything unlisted counts as English.
int32_t LanguageIndexOf(const std::string& code) {
    static const char* const CODES[] = {"zh-Hant", "zh-Hans", "en", "ja", "fr"};
    for (int32_t i = 0; i < 5; ++i)
        if (code == CODES[i]) return i;
    return 2;  // English
}
