// The chat text box's rules: the character table, the text an insertion leaves within the
// box's limits, the bubble's fit test, and texts cut to a row's width.
#include <gtest/gtest.h>

#include "editor/panels/ChatEditRules.h"
#include "editor/panels/TextFitting.h"
#include "tests/editor/panels/PanelTestKit.h"

namespace {

using paneltest::FakeFont;
using paneltest::FakeHost;

TEST(ChatEditRules, CharacterCodes) {
    struct Case {
        char16_t c;
        bool multiLine;
        ChatCharAction action;
    };
    // Code 13 is listed twice because its meaning hangs on multiLine: it is ENTER in a one-line
    // box and a character to insert in a multi-line one. Codes 29 and 30 stand next to each other
    // with different answers, so a shifted bound shows up here.
    const Case cases[] = {
        {1, true, ChatCharAction::SELECT_ALL}, {3, true, ChatCharAction::COPY},
        {24, true, ChatCharAction::CUT},       {8, true, ChatCharAction::BACKSPACE},
        {22, true, ChatCharAction::PASTE},     {13, false, ChatCharAction::ENTER},
        {13, true, ChatCharAction::INSERT},    {9, true, ChatCharAction::NOTHING},
        {29, true, ChatCharAction::NOTHING},   {30, true, ChatCharAction::INSERT},
        {u'a', false, ChatCharAction::INSERT}, {0x4E2D, true, ChatCharAction::INSERT},
    };
    // The code is printed as an int because many of these characters have no readable glyph in a
    // failure message.
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyChatChar(c.c, c.multiLine), c.action)
            << "code " << int(c.c) << " multi " << c.multiLine;
}

TEST(ChatEditRules, AnInsertionReplacesTheSelectionWithinTheLimits) {
    struct Case {
        const char* what;
        int32_t caret, anchor, maxLength;
        const char16_t* inserted;
        bool ok;
        const char16_t* result;
    };
    // Caret and anchor may come in either order: 1 and 4 or 4 and 1 both drop "bcd" from "abcdef"
    // and give "a-ef". The limit applies to the text after the selection is gone, so 6 - 6 + 2 = 2
    // units pass a maxLength of 2. A caret of 50 counts as the end of the text.
    const Case cases[] = {
        {"at the caret", 2, 2, 100, u"XY", true, u"abXYcdef"},
        {"over a selection made leftwards", 1, 4, 100, u"-", true, u"a-ef"},
        {"over a selection made rightwards", 4, 1, 100, u"-", true, u"a-ef"},
        {"just within maxLength", 6, 6, 8, u"gh", true, u"abcdefgh"},
        {"beyond maxLength: refused, nothing deleted", 6, 6, 7, u"gh", false, u""},
        {"a selection makes room", 0, 6, 2, u"gh", true, u"gh"},
        {"caret outside the text", 50, 50, 100, u"!", true, u"abcdef!"},
    };
    for (const Case& c : cases) {
        // A refusal must leave the output argument alone, so it starts with a marker that no
        // accepted row produces. The empty result in the refused row is not compared.
        std::u16string result = u"unchanged";
        EXPECT_EQ(TextAfterInsertion(u"abcdef", c.caret, c.anchor, c.inserted, c.maxLength, result), c.ok)
            << c.what;
        if (c.ok)
            EXPECT_EQ(result, c.result) << c.what;
        else
            EXPECT_EQ(result, u"unchanged") << c.what;
    }
}

TEST(ChatEditRules, TheBubbleRefusesAFirstLineWiderThanItsRoom) {
    paneltest::LoadSample();
    FakeHost host;
    // Letters are 6 pixels wide: one line holds 26 of them, a word cannot be split.
    std::u16string word;
    int32_t accepted = 0;
    // The longer word is tried before it is stored, so word holds the last text that was accepted.
    // The bound of 60 ends the loop even if nothing is refused, and the EXPECT_LT below then
    // fails.
    for (int i = 0; i < 60; ++i) {
        if (!ChatTextFits(host.Actor(), word + u'w')) break;
        word += u'w';
        ++accepted;
    }
    EXPECT_GT(accepted, 20);
    EXPECT_LT(accepted, 60) << "a long word stops at the bubble's width";
    EXPECT_TRUE(ChatTextFits(host.Actor(), word)) << "what was typed before stays";
    // The fit test works on the live avatar, so it must not leave a bubble showing as a side
    // effect.
    EXPECT_EQ(host.actor->BubbleDisplayTime(), 0u) << "no bubble while typing";
    EXPECT_FALSE(ChatTextFits(nullptr, u"a")) << "without an avatar nothing is inserted";
}

// A typed pair is one insertion (TypedUnits, framework/strings/Utf16Units.h) because after 25
// ideographs a first half alone would still fit the bubble, the whole pair does not.
TEST(ChatEditRules, AFirstHalfAloneFitsWhereTheWholePairDoesNot) {
    const char16_t high = 0xD83D, low = 0xDE00;
    const std::u16string pair{high, low};
    paneltest::LoadSample();
    FakeHost host;
    const std::u16string text(25, u'\u4e2d');
    ASSERT_TRUE(ChatTextFits(host.Actor(), text));
    // If the two halves were offered one after the other, this one would be accepted and the
    // second refused, which would leave half a character in the text.
    EXPECT_TRUE(ChatTextFits(host.Actor(), text + high));
    EXPECT_FALSE(ChatTextFits(host.Actor(), text + pair));
}

TEST(TextFitting, TextsAreCutFromTheirEndKeepingLineBreaks) {
    auto measure = [](const std::u16string& s) { return FakeFont::Width(s); };
    struct Case {
        const char* what;
        const char16_t* text;
        int32_t width;
        const char16_t* result;
    };
    // Breaks count towards the width but are not cut: in "ab\rcd\r" the letters alone measure 4 *
    // 6 = 24 and would fit 36, yet c and d have to go. The result can therefore stay wider than
    // asked, as with three breaks at width 0. Where the unit to cut is the second half of a
    // surrogate pair, both halves go together.
    const Case cases[] = {
        {"fits", u"abc", 18, u"abc"},
        {"cut to fit", u"abcdef", 20, u"abc"},
        {"line breaks stay", u"ab\rcd\r", 36, u"ab\r\r"},
        {"only line breaks: unchanged", u"\r\r\r", 0, u"\r\r\r"},
        {"nothing fits: breaks are left", u"abc\r", 0, u"\r"},
        {"a surrogate pair goes whole", u"a\U0001F600", 10, u"a"},
        {"a pair before a line break goes whole, the break stays", u"ab\U0001F600\n", 30, u"ab\n"},
        {"a lone high surrogate before a line break goes alone", u"abcdefghijklm\xD83D\n", 90,
         u"abcdefghijklm\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(CutToWidth(c.text, c.width, measure), c.result) << c.what;
}

TEST(TextFitting, NamesTooWideEndInAnEllipsis) {
    auto measure = [](const std::u16string& s) { return FakeFont::Width(s); };  // the ellipsis is 12
    EXPECT_EQ(CutWithEllipsis(u"abc", 18, measure), u"abc");
    // The ellipsis is part of the measured width: "ab" with it takes 12 + 12 = 24, while "abc"
    // would take 30 and miss 29 by one pixel.
    EXPECT_EQ(CutWithEllipsis(u"abcdef", 29, measure), u"ab\u2026");
    EXPECT_EQ(CutWithEllipsis(u"ab cdef", 28, measure), u"ab\u2026") << "no blank before the ellipsis";
    // The ellipsis stays even where it does not fit itself, 12 pixels against 5, so a caller
    // cannot rely on the result being within the width.
    EXPECT_EQ(CutWithEllipsis(u"abcdef", 5, measure), u"\u2026");
}

}  // namespace
