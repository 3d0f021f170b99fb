// What a panel and a control draw, recorded from the renderer table: the panel's frame cells
// in its tint at its corner, then its visible children newest first with the focused child
// last, each control only its own frame in its own tint, and the colour back to white. And
// the focus and hover of a control that goes without its parent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/render/RenderOps.h"
#include "framework/ui/Control.h"
#include "framework/ui/controls/ScrollBar.h"

namespace {

// Both recorders append here in call order, so comparing the whole vector checks the sequence as
// well as the contents. The renderer table holds plain functions without a context argument, hence
// a global; SetUp empties it before each test.
std::vector<std::string> g_drawn;

// The packed value is logged in decimal: opaque white, 0xFFFFFFFF, reads "colour 4294967295".
void RecordColour(Colour c) {
    g_drawn.push_back("colour " + std::to_string(c.argb));
}
// The texture number is read through the handle at the moment of the call. The four floats are
// dropped, so nothing here checks them.
void RecordTexture(uint32_t* handle, float, float, float, float, Rect r) {
    g_drawn.push_back("texture " + std::to_string(*handle) + " at " + std::to_string(r.left) + "," +
                      std::to_string(r.top) + "-" + std::to_string(r.right) + "," + std::to_string(r.bottom));
}

// Frame cell k of a widget with base b: texture b + k over (2k, 0)-(2k + 1, 1).
void GiveFrame(Widget& w, uint32_t base, uint32_t tint) {
    for (int k = 0; k < FRAME_IMAGE_COUNT; ++k) {
        // Every cell gets its own number and a one pixel gap to the next, so a swapped or
        // misplaced cell changes the log. The rectangles count from the widget's corner.
        w.frame[k].texture = base + k;
        w.frame[k].rect = Rect{2 * k, 0, 2 * k + 1, 1};
    }
    w.frameTint = Colour::FromArgb(tint);
}

// Builds the log one widget should leave: a single colour, then its cells in index order, moved to
// the corner (x, y). With base 10 at (100, 50), cell 1 reads "texture 11 at 102,50-103,51".
std::vector<std::string> FrameAt(uint32_t base, uint32_t tint, int x, int y) {
    std::vector<std::string> out{"colour " + std::to_string(tint)};
    for (int k = 0; k < FRAME_IMAGE_COUNT; ++k)
        out.push_back("texture " + std::to_string(base + k) + " at " + std::to_string(x + 2 * k) + "," +
                      std::to_string(y) + "-" + std::to_string(x + 2 * k + 1) + "," + std::to_string(y + 1));
    return out;
}

class Focusable : public Control {
public:
    bool CanFocus() override { return IsActive(); }
};

// The renderer table and the focus are globals shared with other tests, so the fixture saves the
// table and puts it back, and clears the focus at both ends.
class WidgetDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = g_renderOps;
        // A fresh table keeps out entries left by whoever used it before; the two recorders are
        // set on top of it.
        g_renderOps = RenderOps{};
        g_renderOps.SetColour = RecordColour;
        g_renderOps.DrawTexture = RecordTexture;
        g_drawn.clear();
        g_focusedControl = nullptr;
    }
    void TearDown() override {
        g_renderOps = saved;
        // The controls of the test body may be gone by now, and a focus still pointing at one
        // would reach the next test.
        g_focusedControl = nullptr;
    }
    RenderOps saved{};
};

TEST_F(WidgetDrawTest, FrameThenChildrenNewestFirstAndTheFocusedChildLast) {
    Widget panel;
    panel.rect = Rect{100, 50, 300, 250};
    GiveFrame(panel, 10, 0x80FF0000u);
    auto* oldest = new Focusable();
    auto* hidden = new Focusable();
    auto* focused = new Focusable();
    auto* newest = new Focusable();
    // The order of this list decides the expected drawing order: added as oldest, hidden, focused,
    // newest, they are drawn as newest, oldest, focused.
    for (Control* c : {static_cast<Control*>(oldest), static_cast<Control*>(hidden),
                       static_cast<Control*>(focused), static_cast<Control*>(newest)})
        panel.AddChild(c);
    oldest->rect = Rect{110, 60, 150, 80};
    GiveFrame(*oldest, 100, 0xFF00FF00u);
    hidden->visible = 0;
    // The hidden child gets a frame of its own so that drawing it by mistake would show up as
    // textures from 200 on.
    GiveFrame(*hidden, 200, 0xFF0000FFu);
    focused->rect = Rect{120, 70, 160, 90};
    GiveFrame(*focused, 300, 0xFF123456u);
    newest->rect = Rect{130, 80, 170, 100};
    GiveFrame(*newest, 400, 0xFFFFFFFFu);
    // Without the focus this child would come between the newest and the oldest; with it, it moves
    // to the end.
    SetFocusedControl(focused);

    panel.Draw();
    // Child rectangles are in the same coordinates as the panel's, not relative to it: the newest
    // child's cells start at its own corner (130, 80).
    std::vector<std::string> expected = FrameAt(10, 0x80FF0000u, 100, 50);
    for (const auto& part : {FrameAt(400, 0xFFFFFFFFu, 130, 80), FrameAt(100, 0xFF00FF00u, 110, 60),
                             FrameAt(300, 0xFF123456u, 120, 70)})
        expected.insert(expected.end(), part.begin(), part.end());
    expected.push_back("colour " + std::to_string(0xFFFFFFFFu));
    EXPECT_EQ(g_drawn, expected);

    g_drawn.clear();
    panel.visible = 0;
    panel.Draw();
    EXPECT_TRUE(g_drawn.empty()) << "an invisible panel draws nothing";
    g_drawn.clear();
    // Called directly, the control logs no white at the end: the reset belongs to the panel's
    // Draw, which does it once after the last child.
    focused->Draw();
    EXPECT_EQ(g_drawn, FrameAt(300, 0xFF123456u, 120, 70)) << "a control draws its frame only";
}

TEST_F(WidgetDrawTest, AScrollBarShowsItsPartsOnlyInTheirPlaces) {
    ScrollBar bar;
    bar.SetRect(Rect{10, 20, 24, 120});
    for (int k = 0; k < SCROLL_PART_COUNT; ++k) bar.frame[k].texture = 50 + k;
    bar.SetRange(0, 100);
    bar.SetPageSize(10);
    bar.Draw();
    ASSERT_GE(g_drawn.size(), 11u);
    // Entry 0 is a colour with alpha 0, and entry 10 the switch to opaque white. The entries
    // between are the frame cells, and the visible parts follow from entry 11.
    EXPECT_EQ(g_drawn[0], "colour " + std::to_string(0x00FFFFFFu)) << "the parts at the corner are drawn clear";
    EXPECT_EQ(g_drawn[10], "colour " + std::to_string(0xFFFFFFFFu));
    // The bar spans x from 10 to 24, so one pixel more on each side gives 9 to 25; top and bottom
    // stay at 20 and 120.
    EXPECT_EQ(g_drawn[11], "texture 50 at 9,20-25,120") << "the track, a pixel wider on each side";
    // Taking the extra pixel off each side leaves (10, 20)-(24, 34), a square as high as the bar
    // is wide, 14 pixels.
    EXPECT_EQ(g_drawn[12], "texture 51 at 9,19-25,35") << "the first arrow, grown by a pixel";
}

TEST_F(WidgetDrawTest, AControlThatGoesWithoutItsParentTakesTheFocusAndHoverWithIt) {
    Widget panel;
    auto* attached = new Focusable();
    panel.AddChild(attached);
    SetFocusedControl(attached);
    panel.hoveredChild = attached;
    // The control leaves the list before it is deleted, so the list holds no dead pointer. Focus
    // and hover are left set on purpose: the delete alone has to clear them.
    panel.children.remove(attached);  // a panel deleting its own control
    delete attached;
    EXPECT_EQ(g_focusedControl, nullptr);
    EXPECT_EQ(panel.hoveredChild, nullptr);

    // Declared after the panel, it is destroyed before it, so its parent pointer is still good
    // when its destructor runs.
    Focusable member;  // held inside another control, attached as a member
    member.parent = &panel;
    panel.AttachMember(&member);
    {
        // Only its parent pointer ties this one to the panel; it is neither in the child list nor
        // attached as a member. The end of the scope destroys it while it has both focus and
        // hover.
        Focusable other;
        other.parent = &panel;
        SetFocusedControl(&other);
        panel.hoveredChild = &other;
    }
    EXPECT_EQ(g_focusedControl, nullptr);
    EXPECT_EQ(panel.hoveredChild, nullptr);

    auto* kept = new Focusable();
    panel.AddChild(kept);
    // Focus and hover now sit on different controls, so deleting one must clear only the pointer
    // that names it.
    SetFocusedControl(&member);
    panel.hoveredChild = kept;
    panel.children.remove(kept);
    delete kept;
    EXPECT_EQ(g_focusedControl, &member) << "another control's focus stays";
    EXPECT_EQ(panel.hoveredChild, nullptr);
    // Dropped while the member and the panel still exist, since both end with this scope.
    ClearFocusedControl();
}

}  // namespace
