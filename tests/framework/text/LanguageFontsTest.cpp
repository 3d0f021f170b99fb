// The font file of each interface language.
#include <gtest/gtest.h>

#include <string>

#include "framework/text/LanguageFonts.h"

namespace {

// Indices 0 to 4 each name a font file; 5, just past them, and -1 give null. A null face in the
// table marks those cases, and its own branch keeps a std::u16string from being built from a null
// pointer.
TEST(LanguageFonts, FaceFileByLanguageIndex) {
    const struct {
        int32_t language;
        const char16_t* face;
    } cases[] = {{0, u"mingliu.TTC"}, {1, u"mingliu.TTC"}, {2, u"SSERIFE.FON"},
                 {3, u"MSGOTHIC.TTC"}, {4, u"SSERIFE.FON"}, {5, nullptr}, {-1, nullptr}};
    for (const auto& c : cases) {
        const char16_t* face = FontFileForLanguage(c.language);
        if (!c.face) {
            EXPECT_EQ(face, nullptr) << "language " << c.language;
        } else {
            ASSERT_NE(face, nullptr) << "language " << c.language;
            EXPECT_EQ(std::u16string(face), std::u16string(c.face)) << "language " << c.language;
        }
    }
}

}  // namespace
