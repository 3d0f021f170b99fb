// The widget base: mouse routing to children, dragging by the border, hover tracking, the
// closing child ids, the focus walk and the fate of the focus when a panel goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ui/Application.h"
#include "framework/ui/Control.h"
#include "framework/platform/Win32.h"

namespace {

// Filled by the probes in call order. Tests clear it in the middle when setup steps, such as
// giving the focus, have already logged something.
std::vector<std::string> g_events;

// A control that logs what reaches it. takesMouse becomes the result of OnMouse, so a test can
// choose whether the panel sees the message as taken by the child or goes on to handle it itself.
class ProbeControl : public Control {
public:
    ProbeControl(std::string name, Rect r, bool takesMouse = false) : name(std::move(name)), takesMouse(takesMouse) {
        // Set in the body because rect belongs to a base class and cannot stand in this
        // initializer list.
        rect = r;
    }
    bool OnMouse(uint32_t message, int32_t x, int32_t y, MessageWParam, MessageLParam) override {
        g_events.push_back(name + " mouse " + std::to_string(message) + " at " + std::to_string(x) + "," +
                           std::to_string(y));
        return takesMouse;
    }
    bool CanFocus() override { return IsActive(); }
    void OnSetFocus() override {
        // The base handler runs first, so the control's own focus handling still takes place and
        // the log line comes after it.
        Control::OnSetFocus();
        g_events.push_back(name + " gets focus");
    }
    void OnKillFocus() override {
        Control::OnKillFocus();
        g_events.push_back(name + " loses focus");
    }
    void OnMouseEnter() override { g_events.push_back(name + " enter"); }
    void OnMouseLeave() override { g_events.push_back(name + " leave"); }
    std::string name;
    bool takesMouse;
};

// A panel at (100, 100)-(300, 250) whose inner area is the rectangle 10 pixels inside it.
class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_events.clear();
        g_focusedControl = nullptr;
        // The screen-sized widget goes in before the panel, so that the panel is an ordinary
        // widget and not app.frameWidget, which never drags.
        const Rect whole{0, 0, 640, 480};
        app.AddWidget(nullptr, L"", &whole, false, nullptr);
        const Rect area{100, 100, 300, 250};
        panel = app.AddWidget(nullptr, L"", &area, false, nullptr);
        // Relative to the panel's corner: in screen coordinates the inner area is (110, 110)-(290,
        // 240), which leaves a border of 10 pixels on each side for dragging.
        panel->SetInnerRect(10, 10, 190, 140);
    }
    // Runs before the fixture's members are destroyed, so the focus is already empty when app
    // goes.
    void TearDown() override { g_focusedControl = nullptr; }

    // Packs the point into the message parameter as Windows does, and hands it straight to the
    // widget without passing through app.
    bool Mouse(Widget* w, UINT message, WPARAM keys, int x, int y) { return w->OnMessage(message, keys, MAKELPARAM(x, y)); }
    // The rectangle is in the same coordinates as the mouse points, not relative to the panel.
    ProbeControl* AddProbe(const char* name, Rect r, bool takesMouse = false) {
        auto* c = new ProbeControl(name, r, takesMouse);
        panel->AddChild(c);
        return c;
    }

    Application app;
    Widget* panel = nullptr;
};

using Events = std::vector<std::string>;

TEST_F(WidgetTest, DragStartsOnTheBorderOnlyAndMovesDirectChildren) {
    ProbeControl* child = AddProbe("child", Rect{150, 150, 170, 160});
    // (150, 130) lies inside the inner area and above the child, which starts at y = 150, so the
    // panel itself handles the press.
    EXPECT_TRUE(Mouse(panel, WM_LBUTTONDOWN, MK_LBUTTON, 150, 130)) << "a press in the inner area is handled";
    EXPECT_FALSE(panel->dragging) << "but starts no drag";

    // Four pixels in from the corner, hence within the 10 pixel border.
    EXPECT_TRUE(Mouse(panel, WM_LBUTTONDOWN, MK_LBUTTON, 104, 104));
    EXPECT_TRUE(panel->dragging);
    // From (104, 104) to (114, 109) is a step of (10, 5), which is added to all edges of the panel
    // and of its child.
    Mouse(panel, WM_MOUSEMOVE, MK_LBUTTON, 114, 109);
    EXPECT_EQ(panel->rect, (Rect{110, 105, 310, 255}));
    EXPECT_EQ(child->rect, (Rect{160, 155, 180, 165}));

    Mouse(panel, WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, 200, 200);
    EXPECT_EQ(panel->rect, (Rect{110, 105, 310, 255})) << "another key held with the button: no drag";

    Mouse(panel, WM_LBUTTONUP, 0, 114, 109);
    EXPECT_FALSE(panel->dragging);
    // The message still claims a held button, so only the cleared dragging flag keeps the panel in
    // place.
    Mouse(panel, WM_MOUSEMOVE, MK_LBUTTON, 130, 130);
    EXPECT_EQ(panel->rect, (Rect{110, 105, 310, 255})) << "released: no drag";
}

TEST_F(WidgetTest, FrameWidgetAndPointsOutsideNeverStartADrag) {
    EXPECT_FALSE(Mouse(app.frameWidget, WM_LBUTTONDOWN, MK_LBUTTON, 5, 5));
    EXPECT_FALSE(app.frameWidget->dragging);
    EXPECT_FALSE(Mouse(panel, WM_LBUTTONDOWN, MK_LBUTTON, 400, 400));
    EXPECT_FALSE(panel->dragging);
    panel->mouseEnabled = 0;
    EXPECT_FALSE(Mouse(panel, WM_LBUTTONDOWN, MK_LBUTTON, 104, 104)) << "mouse input switched off";
    EXPECT_FALSE(panel->dragging);
}

// The two probes overlap in (150, 150)-(200, 200). A press at (160, 160) is in both, and only the
// newer one logs it.
TEST_F(WidgetTest, NewestChildUnderThePointGetsTheMouseAndTheHover) {
    ProbeControl* older = AddProbe("older", Rect{120, 120, 200, 200});
    ProbeControl* newer = AddProbe("newer", Rect{150, 150, 250, 230}, true);
    newer->tooltip = L"tip";
    EXPECT_EQ(panel->ChildAt(160, 160), newer);
    EXPECT_TRUE(Mouse(panel, WM_LBUTTONDOWN, MK_LBUTTON, 160, 160)) << "the child took it";
    EXPECT_EQ(panel->tooltip, L"tip");
    EXPECT_EQ(g_events, (Events{"newer mouse 513 at 160,160"}));

    g_events.clear();
    Mouse(panel, WM_MOUSEMOVE, 0, 130, 130);
    Mouse(panel, WM_MOUSEMOVE, 0, 131, 131);
    Mouse(panel, WM_MOUSEMOVE, 0, 105, 105);
    // The child gets the move before the hover changes, so "enter" follows the first mouse line.
    // The second move stays on the same child and adds no "enter"; (105, 105) is over no child and
    // brings only "leave".
    EXPECT_EQ(g_events, (Events{"older mouse 512 at 130,130", "older enter", "older mouse 512 at 131,131",
                                "older leave"}));
    older->enabled = 0;
    EXPECT_EQ(panel->ChildAt(130, 130), nullptr) << "disabled children are not found";
}

TEST_F(WidgetTest, ChildIdsTwoToFourCloseThePanel) {
    // The ids tried here lie just outside the range 2 to 4, and 0 stands for a control without a
    // closing id.
    for (int32_t id : {1, 5, 0}) {
        ProbeControl probe("x", Rect{});
        probe.id = id;
        panel->Notify(NOTIFY_CLICK, true, &probe);
        EXPECT_TRUE(app.IsListed(panel)) << "id " << id;
    }
    ProbeControl quiet("quiet", Rect{});
    quiet.id = 2;
    // The second argument forces the notification. Unforced, it is dropped before the id is looked
    // at, so even a closing id has no effect.
    panel->Notify(NOTIFY_CLICK, false, &quiet);
    EXPECT_TRUE(app.IsListed(panel)) << "not forced and not notifyAlways: nothing";
    panel->Notify(NOTIFY_CLICK, true, &quiet);
    EXPECT_FALSE(app.IsListed(panel)) << "id 2 closes";
    EXPECT_EQ(panel->AddChild(nullptr), TOOLKIT_E_INVALIDARG);
}

TEST_F(WidgetTest, TabWalksTheChildrenInAttachOrder) {
    panel->keyboardNavigation = 1;
    ProbeControl* a = AddProbe("A", Rect{});
    ProbeControl* b = AddProbe("B", Rect{});
    ProbeControl* c = AddProbe("C", Rect{});
    b->defaultFocus = 1;
    EXPECT_TRUE(panel->OnMessage(WM_KEYDOWN, VK_TAB, 0)) << "no focus: the default child gets it";
    EXPECT_EQ(g_focusedControl, b);
    SetFocusedControl(a);
    // Starting from A, right and down step forward, Tab wraps from C to A, left wraps back from A
    // to C, and up steps to B. Each row starts from the focus the row before left.
    const struct {
        WPARAM key;
        ProbeControl* expected;
    } steps[] = {{VK_RIGHT, b}, {VK_DOWN, c}, {VK_TAB, a}, {VK_LEFT, c}, {VK_UP, b}};
    for (const auto& s : steps) {
        EXPECT_TRUE(panel->OnMessage(WM_KEYDOWN, s.key, 0)) << "key " << s.key;
        EXPECT_EQ(g_focusedControl, s.expected) << "key " << s.key;
    }
    // The loop ended on B, so the walk has to pass two disabled children and come back to where it
    // began.
    a->enabled = 0;
    c->enabled = 0;
    EXPECT_TRUE(panel->OnMessage(WM_KEYDOWN, VK_TAB, 0));
    EXPECT_EQ(g_focusedControl, b) << "nothing else can take it: the focus stays";
}

TEST_F(WidgetTest, ArrowsWithoutFocusAreNotHandled) {
    panel->keyboardNavigation = 1;
    // This child is left without defaultFocus, so Tab finds nobody to give the focus to.
    AddProbe("A", Rect{});
    EXPECT_FALSE(panel->OnMessage(WM_KEYDOWN, VK_LEFT, 0));
    EXPECT_TRUE(panel->OnMessage(WM_KEYDOWN, VK_TAB, 0)) << "Tab counts as handled even with no default child";
    EXPECT_EQ(g_focusedControl, nullptr);
}

TEST_F(WidgetTest, PressBesideTheChildrenTakesTheFocusAwayAndDeletionDropsIt) {
    ProbeControl* a = AddProbe("A", Rect{120, 120, 140, 140});
    SetFocusedControl(a);
    g_events.clear();
    // The point lies outside A's rectangle. A is told first but returns false, so the panel goes
    // on, finds no child there and drops the focus.
    Mouse(panel, WM_LBUTTONDOWN, MK_LBUTTON, 200, 200);
    EXPECT_EQ(g_focusedControl, nullptr);
    EXPECT_EQ(g_events, (Events{"A mouse 513 at 200,200", "A loses focus"}))
        << "the focused child sees the press first, as mouse capture";

    // Given again because the press above took it away; removing the panel must not leave the
    // pointer on a deleted child.
    SetFocusedControl(a);
    app.RemoveWidget(panel);
    EXPECT_EQ(g_focusedControl, nullptr) << "the panel with the focused child is gone";
}

}  // namespace
