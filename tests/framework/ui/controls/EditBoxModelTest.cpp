// The edit box's model without a window: limits and modes of typing, SetText and paste, the
// password stars through every edit, the caret keys over lines and pairs, clicks and drags
// in a scrolled box, and what a missed button release does.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/framework/ui/controls/FixedWidthEditBox.h"

using namespace edittest;

namespace {

// The units are 0xD83D and 0xDE00, which some tests below also type or place one by one to make
// broken pairs.
const std::u16string GRINNING = u"\U0001F600";  // one character, two UTF-16 units

std::string Printable(const std::u16string& s) {
    std::string out;
    for (char16_t c : s) {
        if (c >= 0x20 && c < 0x7F) {
            out.push_back(static_cast<char>(c));
        } else {
            // Six characters and the terminating zero are the longest result, as a char16_t never
            // needs more than four hex digits.
            char hex[12];
            std::snprintf(hex, sizeof hex, "\\u%04X", static_cast<unsigned>(c));
            out += hex;
        }
    }
    return out;
}

// Feeds the text one UTF-16 unit at a time, so a pair reaches the box as two separate TypeCode
// calls. The clipboard is new and empty on each call.
void Type(EditBoxModel& box, const std::u16string& units) {
    TestClipboard clipboard;
    for (char16_t c : units) box.TypeCode(c, clipboard);
}

// A multi-line box 200 wide with rows of 12 and the given number of rows shown.
FixedWidthEditBox MultiLine(int32_t rows) {
    // Ten pixels in each direction are not available to the text: rows are 190 wide, and three
    // rows need a box 46 high.
    return FixedWidthEditBox(EDIT_MULTI_LINE, Rect{0, 0, 200, 10 + 12 * rows});
}

TEST(EditBoxModel, TypingKeepsToTheLimitsAndTheMode) {
    // Refused characters use up no room. In the digits case the letter and the hyphen drop out,
    // leaving 123456789012, of which the first ten are kept although the box's own limit is far
    // higher. With a limit of 2, the "a" leaves room for one unit, so a pair, which needs two,
    // stays out entirely.
    const struct {
        const char* name;
        int32_t mode;
        int32_t maxLength;
        std::u16string typed;
        std::u16string text;
    } cases[] = {
        {"plain", EDIT_SINGLE_LINE, EDIT_TEXT_LIMIT, u"abc", u"abc"},
        {"a limit of 3", EDIT_SINGLE_LINE, 3, u"abcd", u"abc"},
        {"no room at all", EDIT_SINGLE_LINE, 0, u"abc", u""},
        {"a negative limit", EDIT_SINGLE_LINE, -5, u"abc", u""},
        {"digits only, ten at most", EDIT_DIGITS, EDIT_TEXT_LIMIT, u"12a3-456789012", u"1234567890"},
        {"control codes type nothing", EDIT_SINGLE_LINE, EDIT_TEXT_LIMIT, std::u16string{u'a', 2, 29, u'b'},
         u"ab"},
        {"Enter in one line types nothing", EDIT_SINGLE_LINE, EDIT_TEXT_LIMIT, u"a\rb", u"ab"},
        {"Enter in several lines breaks the line", EDIT_MULTI_LINE, EDIT_TEXT_LIMIT, u"a\rb", u"a\rb"},
        {"a pair is one insertion", EDIT_SINGLE_LINE, 3, u"a" + GRINNING, u"a" + GRINNING},
        {"a pair that does not fit whole stays out", EDIT_SINGLE_LINE, 2, u"a" + GRINNING, u"a"},
        {"halves without their other half", EDIT_SINGLE_LINE, 10,
         std::u16string{u'a', 0xDE00, u'b', 0xD83D, u'c'}, u"abc"},
        {"a password of stars", EDIT_PASSWORD, EDIT_TEXT_LIMIT, u"secret", u"secret"},
    };
    for (const auto& c : cases) {
        FixedWidthEditBox box(c.mode);
        box.maxLength = c.maxLength;
        Type(box, c.typed);
        EXPECT_EQ(Printable(box.editText), Printable(c.text)) << c.name;
        // BrokenInvariant returns a description of the first rule it finds broken and an empty
        // string when all hold, so a failure prints what went wrong.
        EXPECT_EQ(BrokenInvariant(box), "") << c.name;
    }
}

TEST(EditBoxModel, WhatATypedCharacterTellsTheParent) {
    FixedWidthEditBox box;
    TestClipboard clipboard;
    // The codes go to one box in this order. The first Backspace removes the "a" and reports a
    // change; the second finds nothing to remove but is still handled. The first half of a pair is
    // handled without a change, since the text changes only when the second half arrives.
    const struct {
        char16_t code;
        bool handled, changed, enter;
    } codes[] = {
        {u'a', true, true, false},    {13, true, false, true},     {2, true, false, false},
        {0, false, false, false},     {8, true, true, false},      {8, true, false, false},
        {0xD83D, true, false, false}, {0xDE00, true, true, false},
    };
    for (const auto& c : codes) {
        const EditOutcome outcome = box.TypeCode(c.code, clipboard);
        EXPECT_EQ(outcome.handled, c.handled) << "code " << c.code;
        EXPECT_EQ(outcome.changed, c.changed) << "code " << c.code;
        EXPECT_EQ(outcome.enter, c.enter) << "code " << c.code;
    }
    EXPECT_EQ(box.editText, GRINNING);
}

TEST(EditBoxModel, SetTextCutsToTheLimitWithoutSplittingAPair) {
    const struct {
        int32_t maxLength;
        std::u16string given;
        std::u16string kept;
    } cases[] = {
        {5, u"abcdefg", u"abcde"}, {5, u"abcde", u"abcde"},      {0, u"abc", u""},
        {-1, u"abc", u""},         {3, u"ab" + GRINNING, u"ab"}, {4, u"ab" + GRINNING, u"ab" + GRINNING},
    };
    // With a limit of 3, "ab" and a pair would be cut between the halves, so only "ab" is kept;
    // with a limit of 4 the pair fits exactly.
    for (const auto& c : cases) {
        FixedWidthEditBox box;
        box.maxLength = c.maxLength;
        box.SetText(c.given);
        EXPECT_EQ(Printable(box.editText), Printable(c.kept)) << "limit " << c.maxLength;
        EXPECT_EQ(BrokenInvariant(box), "") << "limit " << c.maxLength;
    }
    FixedWidthEditBox big;
    big.maxLength = 100000;
    big.SetText(std::u16string(70000, u'x'));
    EXPECT_EQ(big.TextLength(), EDIT_TEXT_LIMIT) << "no limit goes past 65535";
}

TEST(EditBoxModel, APasswordKeepsOneStarPerCharacterThroughEveryEdit) {
    FixedWidthEditBox box(EDIT_PASSWORD);
    TestClipboard clipboard;
    Type(box, u"secret");
    // The edits run one after another on the same box, so each expected text builds on the one
    // before, and the caret stays where the last edit left it.
    const struct {
        const char* edit;
        void (*apply)(FixedWidthEditBox&, TestClipboard&);
        std::u16string text;
    } edits[] = {
        {"Backspace", [](FixedWidthEditBox& b, TestClipboard& k) { b.TypeCode(8, k); }, u"secre"},
        {"Home, Delete",
         [](FixedWidthEditBox& b, TestClipboard&) {
             // Home is needed because typing left the caret at the end, where Delete would find
             // nothing. It now removes the "s" of "secre" and leaves the caret at 0.
             b.MoveCaret(CaretMove::HOME, false);
             b.DeleteForward();
         },
         u"ecre"},
        {"a selection typed over",
         [](FixedWidthEditBox& b, TestClipboard& k) {
             // From caret 0, two steps with the selection extended cover "ec" of "ecre"; the "X"
             // replaces them and leaves the caret at 1.
             b.MoveCaret(CaretMove::RIGHT, true);
             b.MoveCaret(CaretMove::RIGHT, true);
             b.TypeCode(u'X', k);
         },
         u"Xre"},
        {"a pair typed",
         [](FixedWidthEditBox& b, TestClipboard& k) {
             // The pair goes in at caret 1, right after the "X", and the next edit has to remove
             // both of its units with one Backspace.
             b.TypeCode(0xD83D, k);
             b.TypeCode(0xDE00, k);
         },
         u"X" + GRINNING + u"re"},
        {"Backspace over the pair", [](FixedWidthEditBox& b, TestClipboard& k) { b.TypeCode(8, k); }, u"Xre"},
        {"SetText", [](FixedWidthEditBox& b, TestClipboard&) { b.SetText(u"abc"); }, u"abc"},
    };
    for (const auto& e : edits) {
        e.apply(box, clipboard);
        EXPECT_EQ(Printable(box.editText), Printable(e.text)) << e.edit;
        // Stars are counted in UTF-16 units, not in visible characters: "X", the pair and "re"
        // make five stars. This keeps an index into the text valid in the masked text too.
        EXPECT_EQ(box.maskedText, std::u16string(box.editText.size(), u'*')) << e.edit;
        EXPECT_EQ(BrokenInvariant(box), "") << e.edit;
    }
}

TEST(EditBoxModel, PasswordAndDigitsBoxesTakeNoPasteAndKeepTheirSelection) {
    for (int32_t mode : {EDIT_PASSWORD, EDIT_DIGITS}) {
        FixedWidthEditBox box(mode);
        box.SetText(u"123");
        // Selecting "12" shows that the refusal comes before the selection is deleted. The pasted
        // "45" is all digits, so it is the mode and not the content that turns it away.
        box.anchorIndex = 0;
        box.caretIndex = 2;
        EXPECT_FALSE(box.PasteText(u"45")) << "mode " << mode;
        EXPECT_EQ(box.editText, u"123") << "mode " << mode;
        EXPECT_EQ(box.anchorIndex, 0) << "mode " << mode;
        EXPECT_EQ(BrokenInvariant(box), "") << "mode " << mode;
        TestClipboard clipboard;
        clipboard.WriteText(u"9");
        // These are the codes 22, 3, 24 and 1: paste, copy, cut and select all. As "12" is still
        // selected, a copy or cut that went through would replace the "9" on the clipboard.
        for (char16_t control : {u'\x16', u'\x03', u'\x18', u'\x01'}) {
            if (mode == EDIT_DIGITS && control != 22) continue;  // a digits box copies and selects
            EXPECT_FALSE(box.TypeCode(control, clipboard).handled)
                << "mode " << mode << " code " << int(control);
        }
        EXPECT_EQ(clipboard.text, u"9") << "nothing of the text reached the clipboard";
    }
}

TEST(EditBoxModel, APasteGoesInWholeOrNotAtAll) {
    const struct {
        const char* name;
        int32_t maxLength;
        bool clipboardHoldsText;
        std::u16string pasted;
        std::u16string text;  // from "hello world" with "world" selected
        int32_t caret;
    } cases[] = {
        {"fits", EDIT_TEXT_LIMIT, true, u"there", u"hello there", 11},
        {"fits the limit exactly", 11, true, u"there", u"hello there", 11},
        {"one over the limit: only the selection goes", 10, true, u"there", u"hello ", 6},
        {"nothing on the clipboard: the selection still goes", EDIT_TEXT_LIMIT, false, u"", u"hello ", 6},
        {"a pair pasted whole", EDIT_TEXT_LIMIT, true, GRINNING, u"hello " + GRINNING, 8},
    };
    for (const auto& c : cases) {
        FixedWidthEditBox box;
        box.SetText(u"hello world");
        // The limit is assigned after SetText, and directly, because SetMaxLength would cut the
        // existing eleven characters to a limit of 10 before the paste is tried.
        box.maxLength = c.maxLength;
        // The selection is deleted before the room is measured. "hello " has 6 units, so "there"
        // reaches 11 and fits a limit of 11; under a limit of 10 it stays out, and the caret
        // remains at 6 with the selection gone.
        box.anchorIndex = 6;
        box.caretIndex = 11;
        TestClipboard clipboard;
        if (c.clipboardHoldsText) clipboard.WriteText(c.pasted);
        EXPECT_TRUE(box.TypeCode(22, clipboard).changed) << c.name << ": Ctrl+V always tells a change";
        EXPECT_EQ(Printable(box.editText), Printable(c.text)) << c.name;
        EXPECT_EQ(box.caretIndex, c.caret) << c.name;
        EXPECT_EQ(BrokenInvariant(box), "") << c.name;
    }
}

TEST(EditBoxModel, CutAndCopyPutTheSelectionOnTheClipboard) {
    FixedWidthEditBox box;
    TestClipboard clipboard;
    box.SetText(u"hello world");
    // Copying with no selection still counts as handled, but it must not write an empty text over
    // what the clipboard holds.
    EXPECT_TRUE(box.TypeCode(3, clipboard).handled);
    EXPECT_FALSE(clipboard.holdsText) << "no selection, nothing copied";
    box.anchorIndex = 5;
    box.caretIndex = 11;
    EXPECT_TRUE(box.TypeCode(24, clipboard).changed);
    EXPECT_EQ(clipboard.text, u" world");
    EXPECT_EQ(box.editText, u"hello");
    box.TypeCode(1, clipboard);
    EXPECT_EQ(box.anchorIndex, 0);
    EXPECT_EQ(box.caretIndex, 5) << "Ctrl+A selects all";
}

TEST(EditBoxModel, BackspaceAndDeleteAtTheEndsChangeNothing) {
    FixedWidthEditBox box;
    // In a new box SetText leaves the caret at the start, so Backspace has nothing before it.
    // Other tests here rely on that starting place too.
    box.SetText(u"ab");
    EXPECT_FALSE(box.Backspace()) << "at the start";
    box.MoveCaret(CaretMove::END, false);
    EXPECT_FALSE(box.DeleteForward()) << "at the end";
    EXPECT_EQ(box.editText, u"ab");
}

TEST(EditBoxModel, TheCaretStepsOverAPairAndDeletesItWhole) {
    FixedWidthEditBox box;
    box.SetText(u"a" + GRINNING + u"b");
    // All steps share one box, and each continues from the caret and text of the one before,
    // except where a step sets its own text.
    const struct {
        const char* step;
        void (*apply)(FixedWidthEditBox&);
        int32_t caret;
        std::u16string text;
    } steps[] = {
        {"Right", [](FixedWidthEditBox& b) { b.MoveCaret(CaretMove::RIGHT, false); }, 1,
         u"a" + GRINNING + u"b"},
        {"Right over the pair", [](FixedWidthEditBox& b) { b.MoveCaret(CaretMove::RIGHT, false); }, 3,
         u"a" + GRINNING + u"b"},
        {"Left over the pair", [](FixedWidthEditBox& b) { b.MoveCaret(CaretMove::LEFT, false); }, 1,
         u"a" + GRINNING + u"b"},
        {"Delete takes the pair", [](FixedWidthEditBox& b) { b.DeleteForward(); }, 1, u"ab"},
        {"a caret put inside a pair comes out",
         [](FixedWidthEditBox& b) {
             b.SetText(GRINNING + GRINNING);
             // Index 3 lies between the halves of the second pair, which takes up units 2 and 3.
             // The move has to end on a boundary, at 4, and from there the next step's Backspace
             // removes that pair.
             b.caretIndex = b.anchorIndex = 3;
             b.MoveCaret(CaretMove::RIGHT, false);
         },
         4, GRINNING + GRINNING},
        {"Backspace takes the pair", [](FixedWidthEditBox& b) { b.Backspace(); }, 2, GRINNING},
        {"a first half pasted before a second half: the caret goes past the pair they make",
         [](FixedWidthEditBox& b) {
             // After the paste the units are a, b, 0xD83D, 0xDE00. The caret would end at 3, right
             // after the pasted text, but that is now inside the pair just formed, so it moves on
             // to 4.
             b.SetText(std::u16string{u'a', 0xDE00});
             b.caretIndex = b.anchorIndex = 1;
             b.PasteText(std::u16string{u'b', 0xD83D});
         },
         4, u"ab" + GRINNING},
        {"halves that meet become a pair the caret stays outside of",
         [](FixedWidthEditBox& b) {
             // Removing the "x" brings the two halves together with the caret at 1, between them.
             // After a deletion the caret moves back to the start of the new pair, not forward as
             // after a paste.
             b.SetText(u"\xD83Dx\xDE00");
             b.caretIndex = b.anchorIndex = 2;
             b.Backspace();
         },
         0, GRINNING},
    };
    for (const auto& s : steps) {
        s.apply(box);
        EXPECT_EQ(box.caretIndex, s.caret) << s.step;
        EXPECT_EQ(Printable(box.editText), Printable(s.text)) << s.step;
        EXPECT_EQ(BrokenInvariant(box), "") << s.step;
    }
}

TEST(EditBoxModel, AClickNeverPutsTheCaretInsideAPair) {
    FixedWidthEditBox box;
    box.SetText(u"a" + GRINNING + u"b");  // widths 6, 4 + 4, 6: the pair spans x 11 to 19
    // The text starts at x 5, and a click goes to the nearer side of a character. The middle of
    // the pair is 15, so x 14 gives the index before it, 1, and x 16 the one after it, 3; index 2
    // never appears. The "b" spans 19 to 25, so 21 stays before it and 22 goes past it.
    const struct {
        int32_t x;
        int32_t caret;
    } clicks[] = {{5, 0}, {9, 1}, {14, 1}, {16, 3}, {18, 3}, {21, 3}, {22, 4}, {80, 4}};
    for (const auto& c : clicks) {
        EXPECT_TRUE(box.Press(c.x, 8)) << "x " << c.x;
        EXPECT_EQ(box.caretIndex, c.caret) << "x " << c.x;
        box.EndSelecting();
    }
}

TEST(EditBoxModel, LinesWrapAtTheWidthAtCarriageReturnsAndNeverInsideAPair) {
    FixedWidthEditBox box = MultiLine(3);  // rows 190 wide: 31 characters of 6
    box.SetText(std::u16string(31, u'x') + GRINNING + u"y\rz");
    ASSERT_EQ(box.lineTable.size(), 3u);
    EXPECT_EQ(box.lineTable[0], (std::pair<int32_t, int32_t>{0, 31})) << "the pair's 8 pixels do not fit";
    EXPECT_EQ(box.lineTable[1], (std::pair<int32_t, int32_t>{31, 3})) << "the pair starts the line whole";
    EXPECT_EQ(box.lineTable[2], (std::pair<int32_t, int32_t>{34, 2}))
        << "the carriage return starts the line";
    EXPECT_EQ(BrokenInvariant(box), "");

    // The box is so wide that the width cannot end the line, which leaves the limit of 250 units
    // to a line: 249 letters and a pair would make 251.
    FixedWidthEditBox wide(EDIT_MULTI_LINE, Rect{0, 0, 10000, 40});
    wide.SetText(std::u16string(249, u'i') + GRINNING);
    ASSERT_EQ(wide.lineTable.size(), 2u);
    EXPECT_EQ(wide.lineTable[0].second, 249) << "a pair that would make the line 251 long starts the next";
    EXPECT_EQ(BrokenInvariant(wide), "");
}

// Lines "aaaaaa", "\rbb", "\rcccccc" (a carriage return starts each line after the first).
TEST(EditBoxModel, UpAndDownKeepTheColumnOrStopAtTheEndOfAShorterLine) {
    FixedWidthEditBox box = MultiLine(3);
    box.SetText(u"aaaaaa\rbb\rcccccc");
    ASSERT_EQ(box.lineTable.size(), 3u);
    const struct {
        const char* step;
        CaretMove move;
        int32_t caret;
        int32_t line;
    } steps[] = {
        {"Down from column 5 onto a line of 3", CaretMove::DOWN, 9, 1},
        {"Down again: the same column", CaretMove::DOWN, 12, 2},
        {"Down from the last line", CaretMove::DOWN, 12, 2},
        {"Right to column 4", CaretMove::RIGHT, 13, 2},
        {"Up onto a line of 3: its end", CaretMove::UP, 9, 1},
        {"Up to the first line", CaretMove::UP, 3, 0},
        {"Up from the first line", CaretMove::UP, 3, 0},
    };
    box.caretIndex = box.anchorIndex = 5;
    // Assigning the index leaves caretLine as it was, so it has to be brought up to date before
    // the first move up or down.
    box.UpdateCaretLine();
    for (const auto& s : steps) {
        box.MoveCaret(s.move, false);
        EXPECT_EQ(box.caretIndex, s.caret) << s.step;
        EXPECT_EQ(box.caretLine, s.line) << s.step;
        EXPECT_EQ(BrokenInvariant(box), "") << s.step;
    }
}

TEST(EditBoxModel, DownFromTheStartOfAWrappedLineGoesToTheNextRow) {
    FixedWidthEditBox box = MultiLine(3);
    box.SetText(std::u16string(40, u'x'));  // rows of 31 and 9
    box.MoveCaret(CaretMove::HOME, false);
    box.MoveCaret(CaretMove::DOWN, false);
    // Index 31 is both the end of the first row and the start of the second, because no carriage
    // return lies between them; only caretLine tells the two places apart.
    EXPECT_EQ(box.caretIndex, 31);
    EXPECT_EQ(box.caretLine, 1) << "the start of the second row, not the end of the first";
}

// Six lines of "aaaaaa" in a box showing two rows, scrolled to the end: rows 0 and 1 show
// lines 4 and 5.
class ScrolledBox : public ::testing::Test {
protected:
    void SetUp() override {
        std::u16string text = u"aaaaaa";
        for (int i = 0; i < 5; ++i) text += u"\raaaaaa";
        box.SetText(text);
        box.MoveCaret(CaretMove::END, false);
        ASSERT_EQ(box.lineTable.size(), 6u);
        ASSERT_EQ(box.firstVisibleLine, 4);
    }
    // Four pixels into a row 12 high, so the point is clearly inside that row.
    int32_t RowY(int32_t row) const { return box.textRect.top + 12 * row + 4; }
    FixedWidthEditBox box = MultiLine(2);
};

TEST_F(ScrolledBox, AClickPutsTheCaretOnTheLineOfTheRowClicked) {
    const struct {
        int32_t row;
        int32_t x;
        int32_t caret;
        int32_t line;
    } clicks[] = {
        {0, 5 + 13, 30, 4},  // after the carriage return and two characters of line 4
        {1, 5 + 150, 41, 5},
        {0, 5 + 150, 34, 4},
    };
    for (const auto& c : clicks) {
        EXPECT_TRUE(box.Press(c.x, RowY(c.row))) << "row " << c.row;
        box.EndSelecting();
        EXPECT_EQ(box.caretIndex, c.caret) << "row " << c.row;
        EXPECT_EQ(box.caretLine, c.line) << "row " << c.row;
        EXPECT_EQ(box.firstVisibleLine, 4) << "a click scrolls nothing";
    }
}

TEST_F(ScrolledBox, AClickAtTheStartOfTheTopRowKeepsThatRowInPlace) {
    for (int click = 0; click < 2; ++click) {
        EXPECT_TRUE(box.Press(0, RowY(0)));
        box.EndSelecting();
        EXPECT_EQ(box.caretLine, 4) << "click " << click;
        EXPECT_EQ(box.caretIndex, 28) << "after the carriage return that starts the row, click " << click;
        EXPECT_EQ(box.firstVisibleLine, 4) << "click " << click;
    }
    FixedWidthEditBox wrapped = MultiLine(2);
    wrapped.SetText(std::u16string(100, u'x'));  // rows of 31: lines 0 to 3
    wrapped.MoveCaret(CaretMove::END, false);
    ASSERT_EQ(wrapped.firstVisibleLine, 2);
    for (int click = 0; click < 2; ++click) {
        EXPECT_TRUE(wrapped.Press(1, RowY(0)));
        wrapped.EndSelecting();
        EXPECT_EQ(wrapped.caretIndex, 62) << "click " << click;
        EXPECT_EQ(wrapped.caretLine, 2) << "click " << click;
        EXPECT_EQ(wrapped.firstVisibleLine, 2) << "click " << click;
    }
}

TEST_F(ScrolledBox, DraggingSelectsAndScrollsOnlyWithTheButtonHeld) {
    ASSERT_TRUE(box.Press(5 + 13, RowY(1)));
    EXPECT_TRUE(box.SelectTo(5 + 150, RowY(1), true));
    EXPECT_EQ(box.anchorIndex, 37);
    EXPECT_EQ(box.caretIndex, 41) << "a drag with the button held selects";
    // The first move above the text takes the caret from the bottom row to the top one, still
    // within view. Only the second, starting from the top row, scrolls the box up by one line.
    EXPECT_TRUE(box.SelectTo(5 + 150, 1, true)) << "above the text rows";
    EXPECT_EQ(box.firstVisibleLine, 4) << "the caret is not on the top row yet";
    EXPECT_TRUE(box.SelectTo(5 + 150, 1, true));
    EXPECT_EQ(box.firstVisibleLine, 3) << "from the top row the box scrolls up";

    EXPECT_FALSE(box.SelectTo(5 + 150, RowY(1), false)) << "a move without the button";
    EXPECT_FALSE(box.mouseSelecting) << "the release was missed: selecting ends";
    const int32_t caret = box.caretIndex;
    // The button is reported as held again, but without a new press this must not resume the
    // selection.
    EXPECT_FALSE(box.SelectTo(5, RowY(0), true));
    EXPECT_EQ(box.caretIndex, caret) << "later moves select nothing until the next press";
}

TEST(EditBoxModel, AOneLineDragSelectsAndAMoveWithoutTheButtonEndsIt) {
    FixedWidthEditBox box;
    box.SetText(u"hello world");
    ASSERT_TRUE(box.Press(11, 8));
    // The return value does not say whether anything was selected: the one-line box gives false
    // here and has still moved the caret. From text that starts at x 5, the point 40 is 35 pixels
    // in, nearer to the end of the sixth character than to its start.
    EXPECT_FALSE(box.SelectTo(40, 8, true)) << "a one-line drag goes on to the panel";
    EXPECT_EQ(box.anchorIndex, 1);
    EXPECT_EQ(box.caretIndex, 6);
    EXPECT_FALSE(box.SelectTo(70, 8, false));
    EXPECT_FALSE(box.mouseSelecting);
    EXPECT_FALSE(box.SelectTo(70, 8, true));
    EXPECT_EQ(box.caretIndex, 6);

    FixedWidthEditBox password(EDIT_PASSWORD);
    password.SetText(u"secret");
    ASSERT_TRUE(password.Press(2, 8));
    password.SelectTo(30, 8, true);
    EXPECT_FALSE(password.HasSelection()) << "a password is not selected with the mouse";
}

TEST(EditBoxModel, ModesAndLimitsSetLaterTakeTheTextAgain) {
    FixedWidthEditBox box;
    box.SetText(u"abc12");
    // The order of the three calls matters, as each works on the text the last one left. The limit
    // of 3 cuts "12" away, so the digits box is given only letters.
    box.SetMode(EDIT_PASSWORD);
    EXPECT_EQ(box.maskedText, u"*****");
    EXPECT_EQ(BrokenInvariant(box), "");
    box.SetMaxLength(3);
    EXPECT_EQ(box.editText, u"abc");
    EXPECT_EQ(BrokenInvariant(box), "");
    box.SetMode(EDIT_DIGITS);
    EXPECT_EQ(box.editText, u"") << "a digits box given anything but digits stays empty";
    EXPECT_EQ(BrokenInvariant(box), "");
}

}  // namespace
