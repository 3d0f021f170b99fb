// The login panel: its controls, filled from a remembered login; the links; handing the
// login to its owner.
#include "editor/dialogs/LoginPanel.h"

#include "editor/dialogs/DialogDrawing.h"
#include "editor/dialogs/MessageDialog.h"
#include "editor/net/PublishMessages.h"
#include "editor/options/Options.h"
#include "editor/shell/EditorShell.h"
#include "editor/shell/EditorTexts.h"
#include "editor/shell/ShellActions.h"
#include "framework/io/DiagnosticsLog.h"
#include "framework/platform/Win32.h"
#include "framework/strings/AnsiConversion.h"
#include "framework/text/Text.h"
#include "framework/ui/Application.h"
#include "framework/ui/controls/Button.h"
#include "framework/ui/controls/CheckBox.h"
#include "framework/ui/controls/EditBox.h"

namespace {

// Fills the login controls from a remembered login when the options ask for one, and passes what
// the boxes hold back to the owner. The OK button and the remember box both go through HandOver
// and then have the owner save; only OK, with both boxes filled, also tells the main window.
// passwordIsDigest travels with the password text: it is set by the fill, dropped at the first
// edit and reported at the hand-over. The two links are drawn text, so drawing, clicking and the
// hand cursor must agree on one set of positions.
constexpr int32_t USER_NAME_BOX_ID = 101;
constexpr int32_t PASSWORD_BOX_ID = 102;
constexpr int32_t REMEMBER_BOX_ID = 103;
constexpr uint32_t TEXT_ACCOUNT = 531;
constexpr uint32_t TEXT_REMEMBER = 472;
constexpr uint32_t TEXT_LOGIN = 406;
constexpr uint32_t TEXT_HEADING = 515;
constexpr uint32_t TEXT_REGISTRATION = 446;
constexpr uint32_t TEXT_PASSWORD_RESET = 112;
const uint32_t LABELS[3] = {533, 415, 87};
// Both link tables are indexed by the Link enum, so their order must stay registration, then
// password reset. The baselines fit the icons beside them, which span 163 to 177 and 186 to 200.
const int32_t LINK_BASELINES[] = {174, 195};
const uint32_t LINK_TEXTS[] = {TEXT_REGISTRATION, TEXT_PASSWORD_RESET};

}  // namespace

// Returns null when there is no application or no owner. The panel keeps the bare owner pointer
// and calls it on later commands, so the owner has to outlive the panel.
LoginPanel* OpenLoginPanel(LoginOwner* owner) {
    if (!g_application || !owner) return nullptr;
    const Rect area = CentredInClient(LOGIN_PANEL_WIDTH, LOGIN_PANEL_HEIGHT);
    auto* panel = new LoginPanel(owner);
    g_application->AddWidget(owner->OwnerWidget(), L"", &area, true, panel);
    return panel;
}

void LoginPanel::OnCreate() {
    Widget::OnCreate();
    DiagnosticsLog::Write("panel", {{"name", "login"}});
    keyboardNavigation = 1;
    const int32_t w = rect.Width();
    const int32_t h = rect.Height();
    accountKind = AddRadioButton(201, 1, UiText(TEXT_ACCOUNT), true, Rect{96, 54, 166, 70});
    userNameBox = AddEditBox(USER_NAME_BOX_ID, Rect{96, 84, 216, 106}, EDIT_SINGLE_LINE);
    userNameBox->SetMargin(5);
    userNameBox->maxLength = static_cast<int32_t>(PUBLISH_MAX_USER_NAME);  // what the publish request holds
    passwordBox = AddEditBox(PASSWORD_BOX_ID, Rect{96, 114, 216, 136}, EDIT_PASSWORD);
    passwordBox->maxLength = LOGIN_PASSWORD_MAX_CHARS;
    passwordBox->SetMargin(5);
    rememberBox = AddCheckBox(REMEMBER_BOX_ID, UiText(TEXT_REMEMBER), false, Rect{98, 140, 178, 156});
    registrationIcon = AddButton(613, L"", Rect{100, 163, 114, 177}, BUTTON_IMAGE_PICTURES);
    const int32_t registrationPictures[2] = {16001113, 16001114};
    registrationIcon->SetImages(2, registrationPictures);
    passwordResetIcon = AddButton(614, L"", Rect{100, 186, 114, 200}, BUTTON_IMAGE_PICTURES);
    const int32_t resetPictures[2] = {16001120, 16001119};
    passwordResetIcon->SetImages(2, resetPictures);
    okButton = AddButton(2, UiText(TEXT_LOGIN), Rect{w / 2 - 60, h - 30, w / 2 - 10, h - 10}, BUTTON_IMAGE_FRAMES);
    cancelButton = AddButton(3, UiText(TEXT_CANCEL), Rect{w / 2 + 10, h - 30, w / 2 + 60, h - 10}, BUTTON_IMAGE_FRAMES);
    // The flag is set after SetText, so an edit notification raised by the fill could not leave it
    // false. An empty digest leaves it false, and an empty box is then not reported as a digest.
    if (g_options.remember) {
        userNameBox->SetText(ToWString(g_options.UserName()));
        const std::string digest = g_options.PasswordDigest();
        passwordBox->SetText(AnsiToWide(digest.c_str()));
        passwordIsDigest = !digest.empty();
        rememberBox->SetChecked(true, false);
    }
}

// Uses the same left + 118 and baseline as the DrawLink call in Draw; move one without the other
// and the clickable area leaves the text. The width is measured from the caption, and is 0 without
// a text object.
LinkGeometry LoginPanel::LinkPlace(int link) const {
    const int32_t width = text ? TextWidth(*text, UiText(LINK_TEXTS[link])) : 0;
    return LinkAt(LinkStyle::LOGIN, rect.left + 118, rect.top + LINK_BASELINES[link], width);
}

// LINK_COUNT stands for "no link here"; callers compare with it rather than with a negative value.
int LoginPanel::LinkAtPoint(int32_t x, int32_t y) const {
    for (int link = 0; link < LINK_COUNT; ++link)
        if (LinkPlace(link).click.Contains(x, y)) return link;
    return LINK_COUNT;
}

void LoginPanel::Draw() {
    Widget::Draw();
    if (!text) return;
    DrawTextCentred(*text, UiText(TEXT_HEADING), rect.left + rect.Width() / 2, rect.top + 40, TEXT_BLACK);
    // Label i sits at 67 + 30 * i, so 67, 97 and 127, one beside each control row.
    for (int i = 0; i < 3; ++i) DrawTextAt(*text, UiText(LABELS[i]), rect.left + 36, rect.top + 67 + 30 * i, TEXT_BLACK);
    for (int link = 0; link < LINK_COUNT; ++link)
        DrawLink(*text, UiText(LINK_TEXTS[link]), rect.left + 118, rect.top + LINK_BASELINES[link], LinkStyle::LOGIN);
}

bool LoginPanel::OnMessage(uint32_t message, MessageWParam wParam, MessageLParam lParam) {
    if (message == WM_LBUTTONDOWN) {
        // Each half of lParam is cast to a signed 16-bit value so that a negative coordinate stays
        // negative: 0xFFFF becomes -1, not 65535. A click on a link returns true before the base
        // class sees it.
        const int link = LinkAtPoint(static_cast<int16_t>(lParam & 0xFFFF), static_cast<int16_t>((lParam >> 16) & 0xFFFF));
        if (link == REGISTRATION) {
            OpenRegistrationPage(Shell().Endpoints().webBase);
            return true;
        }
        if (link == PASSWORD_RESET) {
            OpenWebPage(WebPages::PasswordReset(Shell().Endpoints().webBase));
            return true;
        }
    }
    return Widget::OnMessage(message, wParam, lParam);
}

void LoginPanel::OnMouseMove(int32_t x, int32_t y) {
    if (LinkAtPoint(x, y) != LINK_COUNT) ShowPointingHand();
    Widget::OnMouseMove(x, y);
}

void LoginPanel::HandOver() {
    owner->TakeLogin(ToWString(userNameBox->editText), ToWString(passwordBox->editText), passwordIsDigest);
}

void LoginPanel::OnCommand(int32_t code, int32_t childId, Control* child) {
    // A single changed character makes the content a typed password, so this runs before the OK
    // branch can hand it over. Editing the user name leaves the flag alone.
    if (childId == PASSWORD_BOX_ID && code == NOTIFY_EDIT_CHANGE) passwordIsDigest = false;
    if (childId == 2) {
        // The return keeps this OK from the base handler, and nothing is handed over or saved.
        if (userNameBox->editText.empty() || passwordBox->editText.empty()) {
            ShowMessageDialog(TEXT_HEADING, TEXT_TITLE, MESSAGE_OK, nullptr, 0);
            return;
        }
        // The order matters: the owner has the texts and has saved them before the main window
        // hears of the login. SendMessageW returns only after the window has handled the message,
        // and this panel is still used afterwards, so the handler must not delete it.
        HandOver();
        owner->SaveLogin();
        if (g_application)
            SendMessageW(g_application->GetWindow(), MSG_DIALOG_FIRST_BUTTON,
                         reinterpret_cast<WPARAM>(owner->OwnerWidget()), LOGIN_GIVEN_VALUE);
    } else if (childId == REMEMBER_BOX_ID) {
        // A click on the box takes effect without OK. The texts and the remember state must both
        // reach the owner before SaveLogin, which works from the owner's boxes.
        HandOver();
        owner->SetRememberLogin(rememberBox->checked != 0);
        owner->SaveLogin();
    }
    Widget::OnCommand(code, childId, child);
}

void LoginPanel::DragTo(int32_t x, int32_t y) { DialogDragTo(*this, x, y); }
