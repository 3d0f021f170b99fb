// Font file names by language index.
#include "framework/text/LanguageFonts.h"

// Switches on the language index; some indexes share a name, and the returned literals must not be
// freed.
const char16_t* FontFileForLanguage(int32_t language) {
    switch (language) {
        case 0:
        case 1: return u"mingliu.TTC";
        case 2:
        case 4: return u"SSERIFE.FON";
        case 3: return u"MSGOTHIC.TTC";
        default: return nullptr;
    }
}
