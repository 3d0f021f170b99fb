// The profile panel on the application window with the sample UI images and a host that
// records what the panel asks of the editor: its controls' places, the copies and their
// messages, the links, the two questions and their answers, and the tooltip.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "editor/dialogs/MessageDialog.h"
#include "editor/profile/ProfilePanel.h"
#include "framework/platform/Win32.h"
#include "framework/render/RendererFactory.h"
#include "framework/skin/SkinStore.h"
#include "framework/strings/AnsiConversion.h"
#include "framework/text/Text.h"
#include "framework/ui/Application.h"
#include "framework/ui/Clipboard.h"
#include "framework/ui/Control.h"
#include "framework/ui/controls/Button.h"
#include "framework/ui/controls/EditBox.h"
#include "tests/support/EndTestApplication.h"

namespace {

// Runs the real profile panel in an application window, with a host that turns its requests into
// lines of text. A test presses a point, sends a control's notification or delivers a question's
// answer, then compares the lines with the expected ones in order. The host's two success flags
// steer the failure paths. Its remembered name has to be set before the panel is added, and the
// frame widget has to exist by then as the panel's parent.
class RecordingHost : public ProfileHost {
public:
    std::wstring Text(uint32_t id) override { return L"T" + std::to_wstring(id); }
    void ShowMessage(uint32_t textId, int32_t mode, Widget* owner, int32_t value) override {
        // An owned question reads "504 mode 1 owned 1", a message without owner "523 mode 0 0";
        // the last number is the value argument.
        asked.push_back(std::to_string(textId) + " mode " + std::to_string(mode) + (owner ? " owned " : " ") +
                        std::to_string(value));
    }
    void OpenPage(const std::string& address) override { asked.push_back("open " + address); }
    void OpenHelp() override { asked.push_back("help"); }
    std::string WebBase() override { return "http://127.0.0.1/"; }
    std::wstring ProgramFolder() override { return L"profile_panel_case"; }
    std::wstring RememberedUserName() override { return remembered; }
    void ShowPointingHand() override { ++hands; }
    bool SetSkypePicture() override {
        asked.push_back("skype picture");
        return skypeWorks;
    }
    bool HandOver(const std::wstring& accountName) override {
        // The conversion depends on the system's code page, so names compared through this line
        // should be ASCII, as "alice" is.
        asked.push_back("hand over " + WideToAnsi(accountName.c_str()));
        return handOverWorks;
    }
    void StartNewAvatar() override { asked.push_back("new avatar"); }
    void BackToFirstPage() override { asked.push_back("first page"); }

    // Empties the record as it returns it, so each check sees just what was asked since the one
    // before.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(asked);
        return out;
    }
    std::vector<std::string> asked;
    std::wstring remembered;
    bool skypeWorks = true;
    bool handOverWorks = true;
    int hands = 0;
};

using Asked = std::vector<std::string>;

class ProfilePanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_focusedControl = nullptr;
        app = new Application();
        std::wcscpy(g_windowClassName, L"ProfilePanelTestWindow");
        std::wcscpy(g_windowTitle, L"ProfilePanelTestWindow");
        app->SetSize(654, 537);
        ASSERT_TRUE(app->Create(RENDERER_TYPE_OPENGL));
        const char* stage = std::getenv("STAGE_DIR");
        ASSERT_TRUE(stage && g_skinStore.Load(stage)) << g_skinStore.Error();
        // Covers the rows above PROFILE_PANEL_TOP, where the panel's own area begins, so the two
        // do not overlap.
        const Rect whole{0, 0, 654, PROFILE_PANEL_TOP};             // the title strip
        app->AddWidget(nullptr, L"", &whole, false, new Widget());  // the frame widget
        host.remembered = L"remembered";
        const Rect area{0, PROFILE_PANEL_TOP, 654, 537};
        panel = static_cast<ProfilePanel*>(
            app->AddWidget(app->frameWidget, L"", &area, true, new ProfilePanel(host)));
    }
    void TearDown() override {
        g_focusedControl = nullptr;
        // The widgets go while the application and its window still exist. No null check is
        // needed, since app is made before the first ASSERT in SetUp.
        app->DeleteWidgets();
        g_skinStore.ClearCache();
        EndTestApplication(app);
        delete app;
    }
    // Sends a whole click but returns the result of the button-down alone, so a test can tell
    // whether the press itself was taken.
    bool Press(int x, int y) {
        const bool handled = panel->OnMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        panel->OnMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
        return handled;
    }
    // Delivers a dialog's answer as a message: 1025 for yes and 1026 for no in these tests, with
    // the asking widget in wParam and the question's number in lParam.
    bool Answer(UINT message, Widget* owner, LPARAM value) {
        return panel->OnMessage(message, reinterpret_cast<WPARAM>(owner), value);
    }
    // Measures with the panel's own text object, so expected places follow the font in use. It
    // leaves that object holding the measured text.
    int32_t TextWidth(uint32_t id) {
        panel->text->SetText(host.Text(id));
        return panel->text->GetWidth();
    }
    static std::wstring ClipboardText() {
        std::wstring text;
        return ReadClipboardText(text) ? text : L"<no text>";
    }

    RecordingHost host;
    Application* app = nullptr;
    ProfilePanel* panel = nullptr;
};

TEST_F(ProfilePanelTest, ControlsTakeTheirPlacesAndTheRememberedName) {
    EXPECT_EQ(panel->id, PROFILE_PANEL_ID);
    const int32_t w = TextWidth(415);
    // The box is 92 pixels wide and 20 high wherever the width of text 415 puts its left edge.
    EXPECT_EQ(panel->userNameBox->rect, (Rect{w + 40, 135, w + 132, 155}));
    EXPECT_EQ(panel->UserName(), L"remembered");
    EXPECT_FALSE(panel->userNameBox->enabled);
    EXPECT_EQ(panel->firstCodeBox->rect, (Rect{107, 192, 256, 212}));
    EXPECT_EQ(panel->doneButton->rect, (Rect{590, 444, 636, 476}));
    // After a language change the box starts 5 pixels after the text, which starts at 35.
    panel->userNameBox->SetRect(Rect{0, 0, 10, 10});
    panel->PlaceNameBox();
    EXPECT_EQ(panel->userNameBox->rect.left, 35 + w + 5);
}

TEST_F(ProfilePanelTest, PressOnACodeBoxOrACopyButtonCopiesAndSaysSo) {
    // The second code holds a character outside Latin-1, so the comparison below also shows that
    // copying keeps Unicode.
    panel->SetCodes(L"<iframe src=\"a\"></iframe>", L"<embed \u4e2d></embed>");
    EXPECT_TRUE(Press(150, 200));  // inside the first code box, not on its button
    EXPECT_EQ(ClipboardText(), L"<iframe src=\"a\"></iframe>");
    EXPECT_EQ(host.Take(), (Asked{"523 mode 0 0"}));
    // Goes in as the button's own notification, without the mouse; child 201 is the second copy
    // button, at index 1.
    panel->OnCommand(NOTIFY_CLICK, 201, panel->copyButtons[1]);
    EXPECT_EQ(ClipboardText(), L"<embed \u4e2d></embed>");
    EXPECT_EQ(host.Take(), (Asked{"524 mode 0 0"}));
}

TEST_F(ProfilePanelTest, LinksOpenTheirPagesAndAskTheirQuestions) {
    // Both addresses are set by the test, and the expected list shows them opened unchanged.
    panel->cardLink = "http://127.0.0.1/Validation/LoginToCard.aspx?fid=3";
    panel->pageAddress = "http://127.0.0.1/?c=show&f=3,3,4";
    EXPECT_TRUE(Press(123, 227));
    EXPECT_TRUE(Press(123, 311));
    EXPECT_TRUE(Press(123, 395));
    EXPECT_TRUE(Press(125, 475));
    EXPECT_TRUE(Press(441, 191));
    EXPECT_TRUE(Press(441, 211));
    panel->OnCommand(NOTIFY_CLICK, 203, panel->pageButton);
    panel->OnCommand(NOTIFY_CLICK, 206, panel->doneButton);
    // The lines stand in the order of the calls: six link presses, then the two buttons. Both
    // picture links ask the same question, so 504 comes twice. The account page is built from the
    // host's WebBase, and the owned lines are questions whose answers come back to the panel.
    EXPECT_EQ(host.Take(),
              (Asked{"help", "526 mode 0 0", "open http://127.0.0.1/my.aspx?mc=account&to=pay",
                     "open http://127.0.0.1/Validation/LoginToCard.aspx?fid=3", "504 mode 1 owned 1",
                     "504 mode 1 owned 1", "open http://127.0.0.1/?c=show&f=3,3,4", "509 mode 3 owned 2"}));
    // Outside every link the press goes to the widget's own handling and asks nothing.
    Press(5, 500);
    EXPECT_TRUE(host.Take().empty());
}

TEST_F(ProfilePanelTest, SkypeQuestionAnsweredSetsThePictureThenHandsOverAndEachFailureSays502) {
    panel->SetUserName(L"alice");
    EXPECT_TRUE(Answer(1025, panel, PROFILE_SKYPE_QUESTION));
    EXPECT_EQ(host.Take(), (Asked{"skype picture", "hand over alice"}));
    // A failed picture does not stop the hand-over: both steps are still tried, and each adds its
    // own 502.
    host.skypeWorks = host.handOverWorks = false;
    EXPECT_TRUE(Answer(1025, panel, PROFILE_SKYPE_QUESTION));
    EXPECT_EQ(host.Take(), (Asked{"skype picture", "502 mode 0 0", "hand over alice", "502 mode 0 0"}));
    // Another owner's answer is not the panel's.
    EXPECT_FALSE(Answer(1025, app->frameWidget, PROFILE_SKYPE_QUESTION));
    EXPECT_TRUE(Answer(1025, panel, 77));  // the panel's own answers are taken in every case
    // Covers both answers above: the one refused for its owner and the one taken with the unknown
    // number 77.
    EXPECT_TRUE(host.Take().empty());
}

TEST_F(ProfilePanelTest, DoneQuestionNoStartsANewAvatarAndYesGoesBackAndCloses) {
    EXPECT_TRUE(Answer(1026, panel, PROFILE_DONE_QUESTION));
    EXPECT_EQ(host.Take(), (Asked{"new avatar"}));
    // After a no the panel is still listed under its id; after the yes below it is not.
    EXPECT_EQ(app->FindWidget(PROFILE_PANEL_ID), panel);
    EXPECT_TRUE(Answer(1025, panel, PROFILE_DONE_QUESTION));
    EXPECT_EQ(host.Take(), (Asked{"first page"}));
    // Looks the panel up by id, because the pointer must not be used once the panel has closed.
    EXPECT_EQ(app->FindWidget(PROFILE_PANEL_ID), nullptr);
}

// A message dialog that needs no string table.
class QuietQuestion : public MessageDialog {
public:
    using MessageDialog::MessageDialog;
    void OnCreate() override {}
};

// A question of the panel still open when the panel goes (the title frame's buttons stay live
// over dialogs, and a new avatar closes the panel) goes with it: its answer could otherwise
// reach a later panel made at the same address.
TEST_F(ProfilePanelTest, ThePanelTakesItsOpenQuestionsWithIt) {
    const Rect area{200, 180, 454, 356};
    // The two dialogs differ in their owner: this one belongs to the panel, the next to nobody.
    Widget* own = app->AddWidget(app->frameWidget, L"", &area, true,
                                 new QuietQuestion(MESSAGE_YES_NO_CANCEL, panel, PROFILE_DONE_QUESTION));
    Widget* other = app->AddWidget(app->frameWidget, L"", &area, true, new QuietQuestion(MESSAGE_OK, nullptr, 0));
    panel->Close();
    // Cleared because the panel is closed; TearDown works through app and does not need it.
    panel = nullptr;
    // Asks the application about the pointer without reading through it, as the dialog may be gone
    // by now.
    EXPECT_FALSE(app->IsListed(own));
    EXPECT_TRUE(app->IsListed(other)) << "a question of nobody's stays";
}

TEST_F(ProfilePanelTest, ACopyButtonGivesItsTooltipALinkThePointingHandAndAPressTakesBothAway) {
    // Set before the mouse moves, because the panel takes the tooltip's start from it:
    // tooltipSince becomes 5000.
    app->frameTime = 5000;
    // The first code box ends at x = 256, so 270 lies to its right, on the copy button. The button
    // brings a tooltip but leaves the hand count at 0.
    panel->OnMouseMove(270, 200);
    EXPECT_EQ(panel->tooltipText, L"T527");
    EXPECT_EQ(panel->tooltipSince, 5000u);
    EXPECT_EQ(host.hands, 0);
    // The card link lies here: moving onto it drops the tooltip and asks for the hand once.
    panel->OnMouseMove(125, 475);
    EXPECT_TRUE(panel->tooltipText.empty());
    EXPECT_EQ(host.hands, 1);
    // Fills the tooltip again, so that the empty text checked below comes from the button message
    // and not from the move to the link.
    panel->OnMouseMove(270, 200);
    panel->OnMessage(WM_LBUTTONUP, 0, MAKELPARAM(270, 200));
    EXPECT_TRUE(panel->tooltipText.empty());
}

}  // namespace
