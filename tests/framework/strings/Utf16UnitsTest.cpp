// UTF-16 units: the two cuts that keep a surrogate pair whole (and where they differ, at a
// lone first half), the units of one character, and halves typed one at a time paired.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/strings/Utf16Units.h"

namespace {

// The tests feed short unit strings, whole pairs and stray halves alike, to the cutting functions,
// to CharacterUnits and to TypedUnits. The first two groups are plain functions of a text and a
// position. TypedUnits keeps state between calls, so its results depend on the order in which
// units arrive and on Reset.
constexpr char16_t HIGH = 0xD83D, LOW = 0xDE00;  // U+1F600 as its two halves

TEST(Utf16Units, CutsKeepAPairWholeAndOneNeverEndsInAFirstHalf) {
    const std::u16string pair{HIGH, LOW};
    const struct {
        const char* what;
        std::u16string text;
        size_t units;
        size_t pairSafe;      // PairSafeCut
        // Differs from pairSafe just where a real cut falls behind a lone first half: "ab", half,
        // "c" cut at 3 gives 2 here and 3 there. When the cut is at the end of the text nothing is
        // removed, and a half standing there stays.
        size_t noFirstHalf;   // CutBeforeFirstHalf
    } cases[] = {
        {"shorter than the cut", u"ab", 5, 2, 2},
        {"at the end", u"ab", 2, 2, 2},
        {"nothing kept", u"ab", 0, 0, 0},
        {"empty", u"", 3, 0, 0},
        {"before a pair", u"ab" + pair + u"c", 2, 2, 2},
        {"inside a pair", u"ab" + pair + u"c", 3, 2, 2},
        {"after a pair", u"ab" + pair + u"c", 4, 4, 4},
        {"a pair first, cut inside", pair + u"c", 1, 0, 0},
        {"after a lone first half", std::u16string{u'a', u'b', HIGH, u'c'}, 3, 3, 2},
        {"a lone first half ends the whole text", std::u16string{u'a', u'b', HIGH}, 3, 3, 3},
        {"after a lone second half", std::u16string{u'a', LOW, u'b'}, 2, 2, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PairSafeCut(c.text, c.units), c.pairSafe) << c.what;
        EXPECT_EQ(CutBeforeFirstHalf(c.text, c.units), c.noFirstHalf) << c.what;
        // A split is exactly the case where PairSafeCut had to give way. The cut is first limited
        // to the text's length, so asking for 5 units of "ab" is no split, while 3 units of "ab"
        // and a pair is.
        EXPECT_EQ(SplitsPair(c.text, c.units), c.pairSafe < std::min(c.units, c.text.size())) << c.what;
    }
}

TEST(Utf16Units, ACharacterIsAWholePairOrOneUnit) {
    const std::u16string text{u'a', HIGH, LOW, LOW, HIGH, u'b', HIGH};
    // Position 2 is the second half of the pair begun at 1 and counts as one unit by itself. The
    // last first half has nothing behind it, so the function must check the length before it looks
    // for a partner.
    const size_t expected[] = {1, 2, 1, 1, 1, 1, 1};
    for (size_t at = 0; at < text.size(); ++at) EXPECT_EQ(CharacterUnits(text, at), expected[at]) << "at " << at;
}

TEST(Utf16Units, HalvesTypedOneAtATimeGoInAsAPairAndALoneHalfNever) {
    const std::u16string pair{HIGH, LOW};
    struct Case {
        const char* what;
        std::u16string typed;                  // one unit at a time
        std::vector<std::u16string> inserted;  // what each unit leaves to insert
    };
    const Case cases[] = {
        {"a character of one unit", u"a", {u"a"}},
        {"a pair: nothing, then both halves", pair, {u"", pair}},
        {"a first half, then a character: the half is dropped", {HIGH, u'a'}, {u"", u"a"}},
        {"a second half alone is dropped", {LOW, u'a'}, {u"", u"a"}},
        {"two first halves, then a second: the later pairs", {HIGH, HIGH, LOW}, {u"", u"", pair}},
    };
    for (const Case& c : cases) {
        // A new object for each case, since a first half waiting from one case would pair with a
        // second half in the next.
        TypedUnits typed;
        std::vector<std::u16string> inserted;
        for (char16_t unit : c.typed) inserted.push_back(typed.Take(unit));
        EXPECT_EQ(inserted, c.inserted) << c.what;
    }
    TypedUnits typed;
    EXPECT_EQ(typed.Take(HIGH), u"");
    // Without Reset the waiting first half would join the next unit and Take would return the
    // pair.
    typed.Reset();
    EXPECT_EQ(typed.Take(LOW), u"") << "after a control key, a second half has no partner";
}

}  // namespace
