// The dialogs' platform-free rules: placement, drag strips, message and help lines, and the
// version notice formatted from a text of the string table.
#include <gtest/gtest.h>

#include <string>

#include "editor/dialogs/DialogLayout.h"

namespace {

// Checks the dialogs' geometry and text functions through tables of inputs and expected results,
// without opening a window. Narrow turns the UTF-16 texts into something that can be compared and
// printed; it cuts each unit down to a char, so it is right only for plain ASCII such as the
// notices here.
std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

TEST(DialogLayout, CentredRectanglesOfTheEditorsDialogs) {
    // Half of the space left over, rounded down: (654 - 254) / 2 = 200 and (537 - 176) / 2 = 180,
    // then 200 + 254 = 454 and 180 + 176 = 356 for the far edges.
    EXPECT_EQ(CentredRect(654, 537, 254, 176), (Rect{200, 180, 454, 356})) << "message dialog";
    EXPECT_EQ(CentredRect(654, 537, 254, 136), (Rect{200, 200, 454, 336})) << "language dialog";
    EXPECT_EQ(CentredRect(654, 537, 314, 274), (Rect{170, 131, 484, 405})) << "About panel";
}

TEST(DialogLayout, DragStripsAreTheTopSeventyAndBottomTwentyPixels) {
    const struct {
        int32_t x, y;
        // The rows sit on the edges: y 69 is the last of the top strip and 70 is out, 517 = 537 -
        // 20 is the first of the bottom strip and 536 the last. A point at x 654 or y 537 is
        // already outside the window and in no strip.
        bool inStrip;
    } points[] = {{0, 0, true},    {653, 69, true},   {300, 70, false}, {300, 516, false},
                  {300, 517, true}, {300, 536, true}, {300, 537, false}, {654, 10, false}};
    for (const auto& p : points)
        EXPECT_EQ(InDragStrip(654, 537, p.x, p.y), p.inStrip) << "(" << p.x << ", " << p.y << ")";
}

TEST(DialogLayout, MessageTextInAtMostFiveLines) {
    const struct {
        const char* name;
        std::u16string text;
        // Entries not given in a row are empty strings, so comparing all five also proves that no
        // extra line appears. A feed at the very start of the remaining text is not split at:
        // after "a" the rest "\nb\nc" stays one line.
        std::array<std::u16string, 5> lines;
    } cases[] = {
        {"one line", u"hello", {u"hello"}},
        {"three lines", u"a\nb\nc", {u"a", u"b", u"c"}},
        {"seven lines show five", u"1\n2\n3\n4\n5\n6\n7", {u"1", u"2", u"3", u"4", u"5"}},
        {"two feeds in a row stop the split", u"a\n\nb\nc", {u"a", u"\nb\nc"}},
        {"leading feed", u"\nx", {u"\nx"}},
        {"trailing feed", u"a\n", {u"a"}},
        {"empty", u"", {}},
    };
    for (const auto& c : cases) {
        const auto lines = SplitMessageLines(c.text);
        for (size_t i = 0; i < 5; ++i) EXPECT_EQ(lines[i], c.lines[i]) << c.name << ", line " << i;
    }
}

// Unlike the message split, the result holds just the lines there are, so the size counts: twelve
// lines are cut to ten and an empty text gives none.
TEST(DialogLayout, HelpTextInAtMostTenLines) {
    std::u16string twelve;
    for (int i = 0; i < 12; ++i) twelve += u"line\n";
    EXPECT_EQ(SplitHelpLines(twelve).size(), 10u);
    const auto lines = SplitHelpLines(u"first\nsecond");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], u"first");
    EXPECT_EQ(lines[1], u"second");
    EXPECT_TRUE(SplitHelpLines(u"").empty());
}

// The arguments 1.4 and 40 are used up in order. A conversion that does not fit the next argument,
// or finds none left, stays in the text as it is, so "%.1f %d %d" ends in a literal %d. Passed to
// printf, %s and %n would reach for arguments that were never given.
TEST(DialogLayout, VersionNoticeSubstitutesOnlyWhatIsPassed) {
    const struct {
        std::u16string format;
        const char* shown;
    } cases[] = {
        {u"Version %.1f (build %d)", "Version 1.4 (build 40)"},
        {u"%d %.1f", "%d 1.4"},  // %d does not fit the first argument and takes none
        {u"%s", "%s"},
        {u"%n%n%n", "%n%n%n"},
        {u"%.1f %d %d", "1.4 40 %d"},
        {u"100%% %.1f", "100% 1.4"},
        {u"%1$d", "%1$d"},
        {u"%*d", "%*d"},
        {u"%p", "%p"},
        {u"trailing %", "trailing %"},
        {u"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Narrow(FormatVersionNotice(c.format)), c.shown) << Narrow(c.format);
}

}  // namespace
