// The message dialog on the application window under Wine: which button answers with which
// message for its asker, and which closes it without a word; and the one exit question.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "editor/dialogs/MessageDialog.h"
#include "editor/shell/EditorShell.h"
#include "framework/render/RendererFactory.h"
#include "framework/skin/SkinStore.h"
#include "framework/ui/Application.h"
#include "framework/ui/Control.h"
#include "framework/ui/controls/Button.h"
#include "tests/editor/shell/QuietShell.h"
#include "tests/support/EndTestApplication.h"

namespace {

// Clicks the buttons of message dialogs by calling OnCommand and compares the messages that reach
// the application window. AnsweredApp picks the two answer messages out in WindowProc and keeps
// them as Answer values, while other messages go on to Application. The fixture creates the
// window, loads the skins and adds the frame widget, which serves as the asker. The expected
// answers are compared right after the click with no message loop between, so they must arrive
// before OnCommand returns.
struct Answer {
    UINT message;
    WPARAM owner;
    LPARAM value;
    bool operator==(const Answer& other) const {
        return message == other.message && owner == other.owner && value == other.value;
    }
};

// The editor's window as far as a dialog needs it: the answers it gets, and texts.
class AnsweredApp : public Application, public QuietShell {
public:
    // An answer ends here with 1 and does not reach the base class, so nothing but the test reacts
    // to it.
    LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == MSG_DIALOG_FIRST_BUTTON || message == MSG_DIALOG_SECOND_BUTTON) {
            answers.push_back({message, wParam, lParam});
            return 1;
        }
        return Application::WindowProc(hwnd, message, wParam, lParam);
    }
    HWND MainWindow() override { return window; }

    std::vector<Answer> answers;
};

class MessageDialogTest : public ::testing::Test {
protected:
    // The class name, title and size are set before Create, and the skins are loaded before the
    // first widget is added. g_focusedControl is global, so it is cleared here and in TearDown
    // lest it point to a widget of an earlier test.
    void SetUp() override {
        g_focusedControl = nullptr;
        app = new AnsweredApp();
        SetShell(app);
        std::wcscpy(g_windowClassName, L"MessageDialogTestWindow");
        std::wcscpy(g_windowTitle, L"MessageDialogTestWindow");
        app->SetSize(654, 537);
        ASSERT_TRUE(app->Create(RENDERER_TYPE_OPENGL));
        const char* stage = std::getenv("STAGE_DIR");
        // STAGE_DIR may be unset; the null check comes first, so Load is never given a null path.
        ASSERT_TRUE(stage && g_skinStore.Load(stage)) << g_skinStore.Error();
        const Rect whole{0, 0, 654, 537};
        app->AddWidget(nullptr, L"", &whole, false, new Widget());  // the frame widget
    }
    // The widgets go while the application still exists, and the shell pointer is cleared before
    // the object behind it is deleted.
    void TearDown() override {
        g_focusedControl = nullptr;
        app->DeleteWidgets();
        g_skinStore.ClearCache();
        EndTestApplication(app);
        SetShell(nullptr);
        delete app;
    }

    AnsweredApp* app = nullptr;
};

TEST_F(MessageDialogTest, EachModeAnswersWithItsButtonsOnly) {
    // `button` is the control id: 2, 3 and 4 are the first, second and third button. An empty
    // `sent` means that the button only closes the dialog, as OK in mode 0 and Cancel in mode 3
    // do.
    const struct {
        const char* name;
        int32_t mode;
        int32_t button;
        std::vector<UINT> sent;
    } cases[] = {
        {"mode 0, OK", MESSAGE_OK, 2, {}},
        {"mode 1, OK", MESSAGE_OK_CANCEL, 2, {MSG_DIALOG_FIRST_BUTTON}},
        {"mode 1, Cancel", MESSAGE_OK_CANCEL, 3, {MSG_DIALOG_SECOND_BUTTON}},
        {"mode 2, Yes", MESSAGE_YES_NO, 2, {MSG_DIALOG_FIRST_BUTTON}},
        {"mode 2, No", MESSAGE_YES_NO, 3, {MSG_DIALOG_SECOND_BUTTON}},
        {"mode 3, Yes", MESSAGE_YES_NO_CANCEL, 2, {MSG_DIALOG_FIRST_BUTTON}},
        {"mode 3, No", MESSAGE_YES_NO_CANCEL, 3, {MSG_DIALOG_SECOND_BUTTON}},
        {"mode 3, Cancel", MESSAGE_YES_NO_CANCEL, 4, {}},
    };
    Widget* asker = app->frameWidget;
    for (const auto& c : cases) {
        app->answers.clear();
        ShowMessageDialog(455, 115, c.mode, asker, 7);
        MessageDialog* dialog = FindMessageDialog(asker, 7);
        ASSERT_NE(dialog, nullptr) << c.name;
        Button* buttons[] = {dialog->firstButton, dialog->secondButton, dialog->thirdButton};
        // The id doubles as the index of the button: id 3 picks buttons[1], the second one.
        dialog->OnCommand(NOTIFY_CLICK, c.button, buttons[c.button - 2]);
        std::vector<Answer> expected;
        // The asker travels as a pointer in wParam and the question's value, 7 here, in lParam.
        for (UINT message : c.sent) expected.push_back({message, reinterpret_cast<WPARAM>(asker), 7});
        EXPECT_EQ(app->answers, expected) << c.name;
        EXPECT_EQ(FindMessageDialog(asker, 7), nullptr) << c.name << ": the button closes the dialog";
    }
}

TEST_F(MessageDialogTest, QuestionsAreFoundByAskerAndValueAndCloseWithTheirAsker) {
    Widget* asker = app->frameWidget;
    ShowMessageDialog(501, 115, MESSAGE_OK_CANCEL, asker, 1);
    ShowMessageDialog(509, 115, MESSAGE_YES_NO_CANCEL, asker, 2);
    ShowMessageDialog(455, 115, MESSAGE_OK, nullptr, 0);
    MessageDialog* first = FindMessageDialog(asker, 1);
    ASSERT_NE(first, nullptr);
    // Two questions of the same asker are open, so the text tells that value 1 found the first one
    // and not 509.
    EXPECT_EQ(first->textId, 501u);
    EXPECT_EQ(FindMessageDialog(asker, 3), nullptr);
    CloseMessageDialogsOf(asker);
    EXPECT_EQ(FindMessageDialog(asker, 1), nullptr);
    EXPECT_EQ(FindMessageDialog(asker, 2), nullptr);
    EXPECT_NE(FindMessageDialog(nullptr, 0), nullptr) << "a question of nobody's stays";
}

}  // namespace
