// Scroll bars and drop-down lists: thumb size and place, the ends of a drag, the wheel, track
// and arrow clicks, ranges with nothing to scroll; the list's selection and highlight by mouse
// and keys with the notifications they send.
#include <string>

#include "framework/ui/controls/ComboBox.h"
#include "tests/framework/ui/controls/ControlFixture.h"

using namespace controltest;

namespace {

using ScrollBarTest = ControlTest;

// A vertical bar 14 x 114 at (0, 0): arrows 14 high, the track from 14 to 100 (86 long).
struct Bar {
    // Sets the bar up without a panel: OnCreate first, then the rectangle from which its parts are
    // laid out. The methods below call OnMouse directly and pass on its result, which tells
    // whether the bar took the message.
    explicit Bar(Rect r = Rect{0, 0, 14, 114}) {
        bar.OnCreate();
        bar.SetRect(r);
    }
    bool Press(int x, int y) { return bar.OnMouse(WM_LBUTTONDOWN, x, y, MK_LBUTTON, 0); }
    bool Move(int x, int y) { return bar.OnMouse(WM_MOUSEMOVE, x, y, MK_LBUTTON, 0); }
    // The key state is 0 because the button is already up when its release is reported.
    bool Release(int x, int y) { return bar.OnMouse(WM_LBUTTONUP, x, y, 0, 0); }
    bool Wheel(int delta) {
        // The wheel delta travels as a signed 16-bit number in the high word. Going through
        // int16_t and WORD keeps the bits of a negative one: -120 becomes 0xFF88.
        return bar.OnMouse(WM_MOUSEWHEEL, 0, 0, MAKEWPARAM(0, static_cast<WORD>(static_cast<int16_t>(delta))),
                           0);
    }
    ScrollBar bar;
};

TEST_F(ScrollBarTest, APageThatCoversTheRangeHasNoThumbAndTheTrackDoesNothing) {
    Bar b;
    b.bar.SetRange(0, 10);
    b.bar.SetPageSize(10);
    EXPECT_FALSE(b.bar.thumbShown);
    // A hidden thumb also has no height, so no press can land on it and start a drag.
    EXPECT_EQ(b.bar.thumbRect.bottom, b.bar.thumbRect.top);
    b.Press(7, 50);
    b.Press(7, 20);
    EXPECT_EQ(b.bar.position, 0) << "a track click moves nothing";
}

TEST_F(ScrollBarTest, EmptyRangesAndAFullTrackDivideByNothing) {
    Bar b;
    // With a page of -1 even an empty range is larger than the page. Comparing the two is
    // therefore not enough to show a thumb, whose size is divided by the range.
    b.bar.SetPageSize(-1);
    b.bar.SetRange(0, 0);  // range 0, larger than the page
    EXPECT_FALSE(b.bar.thumbShown);
    b.bar.SetRange(5, 5);
    b.bar.SetPageSize(0);
    EXPECT_FALSE(b.bar.thumbShown);
    // Minimum and maximum are both 5, so the position is moved up from 0 to the one value allowed.
    EXPECT_EQ(b.bar.position, 5);

    Bar shortBar(Rect{0, 0, 14, 36});  // an 8-pixel track: the thumb fills it
    shortBar.bar.SetRange(0, 100);
    shortBar.bar.SetPageSize(1);
    ASSERT_TRUE(shortBar.bar.thumbShown);
    EXPECT_EQ(shortBar.bar.thumbRect.bottom - shortBar.bar.thumbRect.top, 8);
    // The thumb covers 14 to 22, so this press takes hold of it and the move that follows is a
    // real drag. The free track is 8 - 8 = 0 pixels, which must not become a divisor.
    EXPECT_TRUE(shortBar.Press(7, 17));
    EXPECT_TRUE(shortBar.Move(7, 30));
    EXPECT_EQ(shortBar.bar.position, 0) << "no free track: nothing to drag to";
}

TEST_F(ScrollBarTest, ThumbIsAtLeastEightAndADragReachesBothEndsExactly) {
    Bar b;
    b.bar.SetRange(0, 1000);
    b.bar.SetPageSize(1);
    EXPECT_EQ(b.bar.thumbRect.bottom - b.bar.thumbRect.top, 8) << "86 x 1 / 1000 is less than 9";
    b.bar.SetPageSize(100);
    // 86 x 100 / 1000 is 8.6 and is cut to 8, the same as the minimum; half the range gives 43.
    EXPECT_EQ(b.bar.thumbRect.bottom - b.bar.thumbRect.top, 8);
    b.bar.SetPageSize(500);
    EXPECT_EQ(b.bar.thumbRect.bottom - b.bar.thumbRect.top, 43);

    b.bar.SetRange(0, 100);
    b.bar.SetPageSize(10);
    // Two pixels inside the thumb, so that the press starts a drag and not a page step.
    const int32_t grab = b.bar.thumbRect.top + 2;
    ASSERT_TRUE(b.Press(7, grab));
    // Far outside the bar on purpose: the thumb stops at the track's end, and the position has to
    // be exactly the last one, without a rounding error.
    EXPECT_TRUE(b.Move(7, 500));
    EXPECT_EQ(b.bar.position, 90) << "the far end is max - page";
    EXPECT_EQ(b.bar.thumbRect.bottom, 100);
    EXPECT_TRUE(b.Move(7, -500));
    EXPECT_EQ(b.bar.position, 0);
    EXPECT_FALSE(b.bar.OnMouse(WM_MOUSEMOVE, 7, 60, MK_LBUTTON | MK_SHIFT, 0))
        << "only the left button alone drags";
    EXPECT_FALSE(b.Release(7, 60)) << "the owner still sees the release";
    EXPECT_FALSE(b.Move(7, 60)) << "released: no drag";
}

TEST_F(ScrollBarTest, WheelArrowsAndTrackStepThroughTheRange) {
    Bar b;
    b.bar.SetRange(0, 100);
    b.bar.SetPageSize(10);
    // Starts in the middle, so that the wheel can go both ways before it meets an end.
    b.bar.SetPosition(50);
    const struct {
        int delta;
        bool handled;
        int32_t position;
    } wheel[] = {{120, true, 49},   {240, true, 47},   {60, false, 47},  {-120, true, 48}, {-480, true, 52},
                 {-1200, true, 62}, {-4000, true, 90}, {9000, true, 15}, {2400, true, 0}};
    for (const auto& w : wheel) {
        EXPECT_EQ(b.Wheel(w.delta), w.handled) << "delta " << w.delta;
        EXPECT_EQ(b.bar.position, w.position) << "delta " << w.delta;
    }
    EXPECT_TRUE(b.Press(7, 5));
    EXPECT_EQ(b.bar.position, 0) << "the first arrow stops at the start";
    EXPECT_EQ(b.bar.pressedPart, 1);
    // The release clears the pressed arrow, which would otherwise still be marked when the other
    // one is pressed.
    b.Release(7, 5);
    EXPECT_EQ(b.bar.pressedPart, 0);
    EXPECT_TRUE(b.Press(7, 110));
    EXPECT_EQ(b.bar.position, 1);
    // The thumb is 8 pixels long and near the top at position 1, so 95 lies behind it. The step is
    // 10 - 1 = 9, and the click before the thumb takes the same 9 back.
    EXPECT_TRUE(b.Press(7, 95)) << "the track after the thumb";
    EXPECT_EQ(b.bar.position, 10) << "a page less one";
    EXPECT_TRUE(b.Press(7, 15)) << "the track before the thumb";
    EXPECT_EQ(b.bar.position, 1);
    b.bar.SetPosition(1000);
    EXPECT_EQ(b.bar.position, 90) << "clamped to max - page";
}

// Fixture with a closed list of eleven items on the panel. Mouse and key messages go through the
// panel by way of the inherited helpers, and the tests then compare the selection, the highlight
// and the notifications.
class ComboTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        // A fatal failure in the base SetUp leaves just that function. Going on would use a panel
        // that may not exist.
        if (HasFatalFailure()) return;
        // Client (30, 30)-(150, 46): box to 134, button 134-150, list (30, 46)-(134, 110).
        combo = panel->AddComboBox(8, Rect{10, 10, 130, 26});
        for (int i = 0; i < 11; ++i) combo->AddItem((L"item " + std::to_wstring(i)).c_str(), 100 + i);
        combo->Draw();
    }
    // The middle of row r of the open list, which starts at the item area's top.
    int RowY(int r) const { return combo->itemArea.top + 13 * r + 6; }

    ComboBox* combo = nullptr;
};

TEST_F(ComboTest, ItemsTheFirstSelectionAndTheLimits) {
    EXPECT_EQ(combo->selected, 0) << "the first item is chosen";
    EXPECT_EQ(TakeEvents(), Events{}) << "and told only to a parent that hears everything";
    // Four rows of 13 pixels take 52 of the 64; a fifth would need 65.
    EXPECT_EQ(combo->listScrollBar.pageSize, 4) << "a 64-pixel list of 11-pixel text holds four rows";
    EXPECT_EQ(combo->listScrollBar.rangeMax, 11);

    // A null text is refused and adds no item: the next one added is found at index 11, right
    // after the first eleven.
    EXPECT_EQ(combo->AddItem(nullptr, 0), TOOLKIT_E_INVALIDARG);
    EXPECT_EQ(combo->AddItem(std::wstring(300, L'x').c_str(), 0), 0);
    EXPECT_EQ(combo->ItemAt(11)->itemText.size(), COMBO_ITEM_TEXT_MAX);
    // Twelve items make 0 to 11 valid. -1 is refused too, although it is the value of the
    // selection in an empty list.
    for (int32_t index : {-1, 12, 1000}) EXPECT_EQ(combo->SetSelection(index), TOOLKIT_E_INVALIDARG) << index;
    EXPECT_EQ(combo->SetSelection(11), 0);
    EXPECT_EQ(TakeEvents(), Events{});
    // Unlike SetSelection, this step counts as the user's choice and is told to the parent.
    combo->SelectNext();
    EXPECT_EQ(combo->selected, 0) << "after the last comes the first";
    EXPECT_EQ(TakeEvents(), (Events{"513 8"}));

    combo->Clear();
    EXPECT_EQ(combo->selected, -1);
    // With this flag the panel also hears of the choice that the list makes by itself when its
    // first item is added; without it the same choice was silent in SetUp.
    panel->notifyAlways = 1;
    combo->AddItem(L"again", 1);
    EXPECT_EQ(TakeEvents(), (Events{"513 8"}));
}

TEST_F(ComboTest, ArrowsNotifyAtOnceWhenClosedAndNotWhenOpen) {
    SetFocusedControl(combo);
    EXPECT_TRUE(Key(WM_KEYDOWN, VK_DOWN));
    EXPECT_EQ(combo->selected, 1);
    EXPECT_EQ(TakeEvents(), (Events{"513 8"}));
    EXPECT_FALSE(Key(WM_KEYDOWN, VK_RETURN)) << "Enter on a closed list goes on";

    EXPECT_TRUE(Key(WM_KEYDOWN, VK_F4));
    EXPECT_TRUE(combo->open);
    // Bit 30 of lParam says that the key was already down, which marks a repeat. The box takes it
    // without toggling, or holding F4 would make the list flicker open and shut.
    EXPECT_TRUE(Key(WM_KEYDOWN, VK_F4, 1 << 30)) << "a held F4 repeats";
    EXPECT_TRUE(combo->open) << "and toggles only once";
    EXPECT_TRUE(Key(WM_KEYDOWN, VK_DOWN));
    EXPECT_TRUE(Key(WM_KEYDOWN, VK_DOWN));
    // In an open list the arrows move the selection along with the highlight, from 1 to 3, but
    // hold back the notification.
    EXPECT_EQ(combo->selected, 3);
    EXPECT_EQ(TakeEvents(), Events{});
    EXPECT_TRUE(Key(WM_KEYDOWN, VK_RETURN));
    EXPECT_FALSE(combo->open);
    EXPECT_EQ(TakeEvents(), Events{}) << "highlight and selection already agree";
    EXPECT_EQ(g_focusedControl, nullptr) << "without keyboard navigation the focus goes";

    // Closing the list with Enter dropped the focus, so it is set again before more keys are sent.
    SetFocusedControl(combo);
    combo->SetSelection(0);
    EXPECT_TRUE(Key(WM_KEYDOWN, VK_UP));
    EXPECT_EQ(combo->selected, 0) << "nothing before the first";
    EXPECT_EQ(TakeEvents(), Events{});
}

TEST_F(ComboTest, HoverThenEnterChoosesAndAClickOutsideTellsTheSelectionAgain) {
    SetFocusedControl(combo);
    EXPECT_TRUE(Click(142, 38)) << "the button opens the list";
    ASSERT_TRUE(combo->open);
    // Draws the open list before RowY is used, since the rows are found from the item area.
    combo->Draw();
    // Hovering moves the highlight alone. The selection follows at Enter, and because the two
    // differ here, Enter sends a notification.
    EXPECT_TRUE(Mouse(WM_MOUSEMOVE, 60, RowY(2)));
    EXPECT_EQ(combo->highlighted, 2);
    EXPECT_EQ(combo->selected, 0);
    EXPECT_TRUE(Key(WM_KEYDOWN, VK_RETURN));
    EXPECT_EQ(combo->selected, 2);
    EXPECT_EQ(TakeEvents(), (Events{"513 8"}));

    SetFocusedControl(combo);
    Key(WM_KEYDOWN, VK_F4);
    combo->Draw();
    Mouse(WM_MOUSEMOVE, 60, RowY(3));
    EXPECT_EQ(combo->highlighted, 3);
    // Sent to the list itself, at a point outside both its box and its rows. It closes but returns
    // false, so that the click can still reach whatever lies there.
    EXPECT_FALSE(combo->OnMouse(WM_LBUTTONDOWN, 300, 250, MK_LBUTTON, 0))
        << "a click beside the list goes on";
    EXPECT_FALSE(combo->open);
    EXPECT_EQ(combo->highlighted, 2) << "the highlight goes back to the selection";
    EXPECT_EQ(TakeEvents(), (Events{"513 8"})) << "told although nothing changed";
}

TEST_F(ComboTest, AClickOnAShownRowChoosesItFromTheScrolledPosition) {
    SetFocusedControl(combo);
    Key(WM_KEYDOWN, VK_F4);
    // Scrolled to 5, the four rows show items 5 to 8.
    combo->listScrollBar.SetPosition(5);
    // Drawing updates which items count as shown, so it has to come between the scrolling and the
    // checks.
    combo->Draw();
    EXPECT_FALSE(combo->ItemAt(4)->shown);
    EXPECT_TRUE(combo->ItemAt(5)->shown);
    EXPECT_FALSE(combo->ItemAt(9)->shown) << "a row past the list's bottom is not shown";
    EXPECT_TRUE(Mouse(WM_LBUTTONDOWN, 60, RowY(1), MK_LBUTTON));
    // The row clicked is counted from the scroll position: 5 + 1 = 6.
    EXPECT_EQ(combo->selected, 6);
    EXPECT_FALSE(combo->open);
    EXPECT_EQ(TakeEvents(), (Events{"513 8"}));
    EXPECT_EQ(g_focusedControl, nullptr);
}

}  // namespace
