// Labels, buttons, check boxes and radio buttons: their notifications as expected sequences,
// keyboard presses and the walk of the focus among them, captions cut to fit, default images.
#include <string>

#include "framework/text/Text.h"
#include "framework/ui/controls/CheckBox.h"
#include "tests/framework/ui/controls/ControlFixture.h"

using namespace controltest;

namespace {

using ButtonTest = ControlTest;

// Panel at (20, 20); the rectangles below are relative to it.
TEST_F(ButtonTest, MousePressAndReleaseClickOnlyOverTheButton) {
    // With the panel at (20, 20) the button covers (30, 30)-(90, 50) on screen, so the click at
    // (40, 40) hits it. An event reads as the notification code and the control's id: "257 5" is a
    // click on button 5.
    Button* ok = panel->AddButton(5, L"OK", Rect{10, 10, 70, 30}, BUTTON_IMAGE_FRAMES);
    EXPECT_TRUE(Click(40, 40));
    EXPECT_EQ(TakeEvents(), (Events{"257 5"}));
    EXPECT_EQ(g_focusedControl, nullptr) << "without keyboard navigation the focus goes with the release";

    // Press and release are sent separately here so that the state between them can be checked.
    EXPECT_TRUE(Mouse(WM_LBUTTONDOWN, 40, 40, MK_LBUTTON));
    EXPECT_TRUE(ok->pressed);
    EXPECT_EQ(g_focusedControl, ok) << "the pressed button takes the release even off itself";
    EXPECT_TRUE(Mouse(WM_LBUTTONUP, 200, 200)) << "the release outside still goes to the pressed button";
    EXPECT_FALSE(ok->pressed);
    EXPECT_EQ(TakeEvents(), Events{}) << "released outside: no click";
    EXPECT_EQ(g_focusedControl, nullptr);

    ok->enabled = 0;
    // Called on the button itself, because the panel's search passes over disabled children and
    // would never reach the button's own check.
    EXPECT_FALSE(ok->OnMouse(WM_LBUTTONDOWN, 40, 40, MK_LBUTTON, 0)) << "a disabled button takes nothing";
}

TEST_F(ButtonTest, EnterAndSpaceClickAndAReleaseWithoutPressIsOnlyTaken) {
    Button* b = panel->AddButton(6, L"Go", Rect{10, 10, 70, 30}, BUTTON_IMAGE_FRAMES);
    // The rows run in order on one button and build on each other: a key-down arms the press, and
    // the key-up that follows fires the click. The last row shows that Enter counts as a key
    // message only, not as a character.
    const struct {
        UINT message;
        WPARAM key;
        bool handled;
        Events events;
    } steps[] = {
        {WM_KEYUP, VK_RETURN, true, {}},  // no key-down before: nothing, but taken
        {WM_KEYDOWN, VK_RETURN, true, {}}, {WM_KEYUP, VK_RETURN, true, {"257 6"}},
        {WM_KEYDOWN, VK_SPACE, true, {}},  {WM_KEYUP, VK_SPACE, true, {"257 6"}},
        {WM_KEYDOWN, 'A', false, {}},      {WM_CHAR, VK_RETURN, false, {}},
    };
    for (const auto& s : steps) {
        EXPECT_EQ(b->OnKey(s.message, s.key, 0), s.handled) << s.message << " " << s.key;
        EXPECT_EQ(TakeEvents(), s.events) << s.message << " " << s.key;
    }
    b->OnKey(WM_KEYDOWN, VK_SPACE, 0);
    // The press is armed first, then the focus goes. The key-up afterwards finds nothing armed and
    // behaves like the first row of the table: taken, but no click.
    b->OnKillFocus();
    EXPECT_FALSE(b->pressed) << "losing the focus releases a press";
    EXPECT_TRUE(b->OnKey(WM_KEYUP, VK_SPACE, 0));
    EXPECT_EQ(TakeEvents(), Events{});
}

TEST_F(ButtonTest, TabWalksTheButtonsAndSpaceClicksTheFocusedOne) {
    panel->keyboardNavigation = 1;
    // The order of creation is the order of the walk. The label comes last, so the step from the
    // check box back to the first button has to pass over it.
    Button* a = panel->AddButton(11, L"A", Rect{10, 10, 50, 30}, BUTTON_IMAGE_FRAMES);
    Button* b = panel->AddButton(12, L"B", Rect{60, 10, 100, 30}, BUTTON_IMAGE_FRAMES);
    CheckBox* c = panel->AddCheckBox(13, L"C", false, Rect{110, 10, 170, 26});
    Label* label = panel->AddLabel(14, L"label", Rect{10, 40, 100, 60});
    a->defaultFocus = 1;
    // Nothing has the focus yet, so Tab goes to the button marked with defaultFocus.
    EXPECT_TRUE(Press(VK_TAB));
    EXPECT_EQ(g_focusedControl, a);
    EXPECT_TRUE(Press(VK_TAB));
    EXPECT_EQ(g_focusedControl, b);
    EXPECT_TRUE(Press(VK_SPACE));
    EXPECT_EQ(TakeEvents(), (Events{"257 12"}));
    EXPECT_TRUE(Press(VK_TAB));
    EXPECT_EQ(g_focusedControl, c);
    EXPECT_TRUE(Press(VK_SPACE));
    // A check box reports its change with code 1025, where a button's click has 257.
    EXPECT_EQ(TakeEvents(), (Events{"1025 13"}));
    EXPECT_TRUE(c->checked);
    EXPECT_TRUE(Press(VK_TAB));
    EXPECT_EQ(g_focusedControl, a) << "a label never takes the focus";
    (void)label;
    // On screen the first button covers (30, 30)-(70, 50), so this press lands on the button that
    // already has the focus.
    EXPECT_TRUE(Mouse(WM_LBUTTONDOWN, 50, 40, MK_LBUTTON));
    EXPECT_EQ(g_focusedControl, a) << "a button clicked with keyboard navigation keeps the focus";
    Mouse(WM_LBUTTONUP, 50, 40);
    EXPECT_EQ(TakeEvents(), (Events{"257 11"}));
    EXPECT_EQ(g_focusedControl, a);
}

TEST_F(ButtonTest, DefaultImagesByIdAndPicturesForTheCloseButton) {
    Button* framed = panel->AddButton(2, L"", Rect{10, 10, 70, 30}, BUTTON_IMAGE_FRAMES);
    Button* second = panel->AddButton(3, L"", Rect{10, 40, 70, 60}, BUTTON_IMAGE_FRAMES);
    Button* close = panel->AddButton(4, L"", Rect{10, 70, 26, 86}, BUTTON_IMAGE_FRAMES);
    // Textures are compared with what the skin store returns for a number, so the test pins which
    // image numbers an id selects and not the handles themselves.
    ImageRecord expected;
    ASSERT_TRUE(g_skinStore.GetImage(1004001, expected, true));
    EXPECT_EQ(framed->frame[0].texture, expected.texture);
    ASSERT_TRUE(g_skinStore.GetImage(1004010, expected, true));
    EXPECT_EQ(framed->pressedFrame[0].texture, expected.texture) << "the pressed frame starts at 1004010";
    ASSERT_TRUE(g_skinStore.GetImage(1004012, expected, true));
    // The pressed frame's numbers are not consecutive: cell 0 uses 1004010 and cell 1 uses
    // 1004012. Filling the cells by counting up from the first would put a wrong image in cell 1.
    EXPECT_EQ(framed->pressedFrame[1].texture, expected.texture) << "1004011 is skipped";
    ASSERT_TRUE(g_skinStore.GetImage(1001010, expected, true));
    EXPECT_EQ(second->pressedFrame[0].texture, expected.texture);
    // The factory was asked for frames here as for the other two buttons; the id overrides the
    // argument.
    EXPECT_EQ(close->imageMode, BUTTON_IMAGE_PICTURES) << "id 4 shows pictures without being asked";
    ASSERT_TRUE(g_skinStore.GetImage(1002002, expected, true));
    EXPECT_EQ(close->frame[0].texture, expected.texture);
    // The last cell ends at 60, the button's width, and not at its right edge on screen, so cells
    // are stored relative to the button's own corner.
    EXPECT_EQ(framed->frame[8].rect.right, 60) << "the frame is laid out for the button's 60 x 20";
    // A frame button needs nine cells for the normal look and nine for the pressed one, a picture
    // button just one image for each. A list of the wrong length is refused by the return value.
    const int32_t two[] = {1002002, 1002001};
    EXPECT_FALSE(framed->SetImages(2, two)) << "a frame button takes 18 numbers";
    EXPECT_TRUE(close->SetImages(2, two));
}

TEST_F(ButtonTest, CheckBoxTogglesWithSpaceOnlyAndTellsEveryChange) {
    CheckBox* box = panel->AddCheckBox(7, L"Remember", false, Rect{10, 10, 110, 26});
    // The control covers (30, 30)-(130, 46) on screen. The box is a square as high as the control,
    // 16 x 16, at its left end.
    EXPECT_EQ(box->boxRect, (Rect{30, 30, 46, 46}));
    // 1.25 times the box width of 16 is 20, counted from the left edge of the box.
    EXPECT_EQ(box->labelRect.left, 30 + 20) << "the caption starts 1.25 box widths to the right";
    EXPECT_FALSE(box->OnKey(WM_KEYDOWN, VK_RETURN, 0)) << "a check box ignores Enter";
    EXPECT_TRUE(box->OnKey(WM_KEYDOWN, VK_SPACE, 0));
    EXPECT_TRUE(box->OnKey(WM_KEYUP, VK_SPACE, 0));
    EXPECT_TRUE(box->checked);
    EXPECT_TRUE(Click(35, 35));
    EXPECT_FALSE(box->checked);
    // The box is already unchecked, yet asking for the notification sends it. The three events are
    // the space key, the click and this call.
    box->SetChecked(false, true);
    EXPECT_EQ(TakeEvents(), (Events{"1025 7", "1025 7", "1025 7"})) << "the same value told again";
    box->SetChecked(true, false);
    EXPECT_EQ(TakeEvents(), Events{});
    // With the flag set on the panel, the false passed as second argument no longer silences the
    // call.
    panel->notifyAlways = 1;
    box->SetChecked(true, false);
    EXPECT_EQ(TakeEvents(), (Events{"1025 7"})) << "notifyAlways hears even what was not to be told";
}

TEST_F(ButtonTest, RadioButtonsOfAGroupExcludeOneAnother) {
    RadioButton* a = panel->AddRadioButton(21, 1, L"a", true, Rect{10, 10, 80, 26});
    RadioButton* b = panel->AddRadioButton(22, 1, L"b", false, Rect{10, 30, 80, 46});
    RadioButton* other = panel->AddRadioButton(23, 2, L"x", true, Rect{10, 50, 80, 66});
    // Created last and checked, it takes the choice away from the first button of group 1. The
    // button of group 2 was checked before it and stays so.
    RadioButton* c = panel->AddRadioButton(24, 1, L"c", true, Rect{10, 70, 80, 86});
    EXPECT_FALSE(a->checked) << "a radio button created checked unchecks its group";
    EXPECT_TRUE(c->checked);
    EXPECT_TRUE(other->checked) << "another group is left alone";
    EXPECT_EQ(TakeEvents(), Events{}) << "the factories tell nothing";

    // The second button covers y from 50 to 66 on screen, its 30 to 46 moved down by the panel's
    // 20.
    Click(35, 55);  // b
    EXPECT_TRUE(b->checked);
    EXPECT_FALSE(c->checked);
    Click(35, 55);
    EXPECT_TRUE(b->checked) << "clicking the chosen one leaves it chosen";
    EXPECT_EQ(TakeEvents(), (Events{"769 22", "769 22"})) << "and tells it again";
    b->OnKey(WM_KEYDOWN, VK_SPACE, 0);
    b->OnKey(WM_KEYUP, VK_SPACE, 0);
    EXPECT_TRUE(b->checked);
    // Toggling an unchecked radio button chooses it and unchecks the rest of its group.
    a->Toggle();
    EXPECT_TRUE(a->checked);
    EXPECT_FALSE(b->checked);
    // One event from the space key on the button already chosen, one from the toggle. The button
    // that loses the choice sends none.
    EXPECT_EQ(TakeEvents(), (Events{"769 22", "769 21"}));
    EXPECT_TRUE(other->checked);
}

TEST_F(ButtonTest, CaptionsAreCutToTheirControlAndLabelsLetTheMouseThrough) {
    // Serves only to measure text with the real font, so the widths below hold whatever font is
    // loaded.
    Label* probe = panel->AddLabel(1, L"", Rect{0, 0, 1000, 20});
    const std::wstring word = L"Wonderful";
    // Set on the text object directly, past the label's caption, so no cutting comes between the
    // word and the measurement.
    probe->text->SetText(word);
    const int32_t threeWide = probe->text->GetWidthOfFirst(3);
    // With a width of zero the narrow label below would have no room at all and could not show
    // where the cut falls.
    ASSERT_GT(threeWide, 0);

    // Exactly as wide as the first three letters: they still fit, and the fourth does not.
    Label* narrow = panel->AddLabel(2, word, Rect{10, 10, 10 + threeWide, 30});
    EXPECT_EQ(narrow->caption, L"Won");
    Label* tiny = panel->AddLabel(3, word, Rect{10, 40, 11, 60});
    EXPECT_EQ(tiny->caption, L"") << "a first character wider than the label leaves nothing";
    // At 100000 pixels for 300 letters the width is no limit, so only the cap on the number of
    // characters can shorten this caption.
    Label* wide = panel->AddLabel(4, std::wstring(300, L'i'), Rect{0, 0, 100000, 20});
    EXPECT_EQ(wide->caption.size(), LABEL_CAPTION_MAX) << "first cut to 250 characters";
    wide->SetCaption(L"");
    EXPECT_EQ(wide->caption, L"");

    // The label added next covers the same rectangle and is newer, so it would be found first if
    // labels took part in the search. The point (150, 130) is (130, 110) within the panel, inside
    // both.
    Button* under = panel->AddButton(9, L"", Rect{100, 100, 200, 140}, BUTTON_IMAGE_FRAMES);
    panel->AddLabel(5, L"over", Rect{100, 100, 200, 140});
    EXPECT_EQ(panel->ChildAt(150, 130), under) << "a label is never hit";
    EXPECT_TRUE(Click(150, 130));
    EXPECT_EQ(TakeEvents(), (Events{"257 9"}));
}

}  // namespace
