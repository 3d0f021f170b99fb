// The publishing flows: checks, questions, the request and the publish reply.
#include "editor/flows/PublishFlow.h"

#include <string>

#include "avatar/actor/G_Actor.h"
#include "editor/net/PublishMessages.h"
#include "editor/panels/ChatSequence.h"
#include "editor/publish/ActorOutfit.h"
#include "editor/publish/PasswordRule.h"
#include "editor/publish/ProfileTexts.h"
#include "editor/publish/PublishForm.h"
#include "editor/shell/EditorMessages.h"
#include "editor/shell/EditorTexts.h"
#include "framework/io/DiagnosticsLog.h"

namespace {

enum : uint32_t {
    TEXT_PLEASE_WAIT = 449,
    TEXT_PASSWORD_WRONG = 454,
    TEXT_NO_ACCOUNT = 457,
    TEXT_NO_NICKNAME = 473,
    TEXT_GUEST = 512,
    TEXT_ENTER_LOGIN = 515,
};

// The comparison with the user name is exact and case-sensitive: "guest" gets the guest question,
// while "Guest" goes on to the price like an account name.
const char16_t* const GUEST = u"guest";

}  // namespace

// Both arguments are kept as references, so the model and the host must outlive the flow.
PublishFlow::PublishFlow(EditorPanelModel& panelModel, PublishFlowHost& flowHost)
    : model(panelModel), host(flowHost) {}

std::u16string PublishFlow::Text(int32_t id) const {
    return model.host.PartText(id);
}

// With the default arguments the dialog has no owner and its answer carries no question value, so
// OnDialogAnswer can match it only against pendingDialog. It returns void, which lets a check end
// its caller with `return Show(...)`.
void PublishFlow::Show(uint32_t textId, int32_t mode, bool owned, int32_t value) {
    host.ShowMessage(textId, mode, owned, value);
}

// The checks run in a fixed order and the first one that fails ends the attempt. While a publish
// is under way the form button does nothing, without the message PublishShortcut gives.
void PublishFlow::PublishFromForm() {
    if (model.busy) return;
    if (Text(ID_NICKNAME).empty()) return Show(TEXT_NO_NICKNAME);
    // Exactly CHAT_MAX_FRAMES still passes; one frame more is refused.
    if (model.TotalChatFrames() > CHAT_MAX_FRAMES) return Show(TEXT_TOO_MANY_FRAMES);
    // A publish from the form hands nothing over, also when it goes on as guest.
    model.publishTarget = PUBLISH_TARGET_FORM;
    // The flow stops here and resumes in OnDialogAnswer: the first button opens the registration
    // page, the second goes to PublishAsGuest. SaveLogin is not reached on this path.
    if (Text(ID_USER_NAME) == GUEST) return Show(TEXT_GUEST, MESSAGE_YES_NO, true, QUESTION_GUEST);
    // The login panel answers later with QUESTION_LOGIN_GIVEN, which takes up the flow again at
    // ConfirmPrice.
    if (Text(ID_USER_NAME).empty()) return host.OpenLoginPanel();
    ConfirmPrice();
    // The login is saved whatever the answer to the price is.
    SaveLogin();
}

// One publish at a time: a second one is refused with a word, and the first keeps its target.
void PublishFlow::PublishShortcut(uint8_t target) {
    if (model.busy) return Show(TEXT_PLEASE_WAIT);
    model.publishTarget = target;
    host.OpenLoginPanel();
}

// The price dialog's answer has no owner, so pendingDialog is what tells OnDialogAnswer that an OK
// means "publish". The answer therefore has to arrive after this method has set it.
void PublishFlow::ConfirmPrice() {
    host.OpenPriceConfirmation(model.TotalPrice());
    model.pendingDialog = PENDING_PRICE;
}

void PublishFlow::PublishAsGuest() {
    // A guest can send only what costs nothing: a total of 0 is sent without a price confirmation,
    // a total of 1 or more leads to the account message and nothing is sent.
    if (model.TotalPrice() < 1) return PublishAtOnce();
    Show(TEXT_NO_ACCOUNT, MESSAGE_OK_CANCEL, true, QUESTION_WEB_SITE);
}

// Answers come in two kinds. Owned ones carry their question in value; those without an owner are
// matched against pendingDialog. An owned answer with an unknown value falls through and returns
// false.
bool PublishFlow::OnDialogAnswer(uint32_t message, bool ownedByPanel, int32_t value) {
    if (message == MSG_DIALOG_FIRST_BUTTON && ownedByPanel) {
        switch (value) {
            case QUESTION_GUEST:
                host.OpenRegistrationPage();
                return true;
            case QUESTION_PASSWORD_RESET:
                host.OpenWebPage(host.WebBase() + "?c=forgot&type=pwd");
                return true;
            case QUESTION_LOGIN_GIVEN:
                ConfirmPrice();
                return true;
            case QUESTION_WEB_SITE:
                host.OpenWebPage(host.WebBase());
                return true;
            case QUESTION_REPLACE_AVATAR:
                if (pendingLoad) {
                    // The reply is copied and the pending one cleared before it is applied, so a
                    // repeated answer finds nothing to apply. It still returns true, as the
                    // question was the flow's own.
                    const LoadReply reply = *pendingLoad;
                    pendingLoad.reset();
                    ApplyLoadedAvatar(reply);
                }
                return true;
            default:
                break;
        }
    }
    if (message == MSG_DIALOG_SECOND_BUTTON && ownedByPanel) {
        if (value == QUESTION_GUEST) {
            PublishAsGuest();
            return true;
        }
        if (value == QUESTION_REPLACE_AVATAR) {
            pendingLoad.reset();
            return true;
        }
        // Declining the password reset or the web site needs no action, so these count as not
        // handled.
        return false;
    }
    if (ownedByPanel || (message != MSG_DIALOG_FIRST_BUTTON && message != MSG_DIALOG_SECOND_BUTTON)) return false;
    // An answer without an owner answers the pending question once: a later message
    // dialog's OK (a connection error, say) must not publish again.
    const int32_t pending = model.pendingDialog;
    // Cleared for either button, so a Cancel also withdraws the question and a later OK cannot
    // pick it up.
    model.pendingDialog = PENDING_NONE;
    if (message != MSG_DIALOG_FIRST_BUTTON) return false;
    if (pending == PENDING_PRICE) {
        PublishAtOnce();
        return true;
    }
    if (pending == PENDING_NEW_AVATAR) {
        NewAvatar();
        return true;
    }
    return false;
}

void PublishFlow::PublishAtOnce() {
    // Checked again because time passes between the question and its answer, and another publish
    // may have started meanwhile.
    if (model.busy) return Show(TEXT_PLEASE_WAIT);
    model.busy = true;
    SendPublishRequest();
}

// Copies the avatar out of the model and the shared chat sequence, so later edits in the panel do
// not reach it. An entry without an action keeps its key of -1 here, while FillRequest sends 0 for
// it.
SentAvatar PublishFlow::AvatarToSend() const {
    SentAvatar avatar;
    avatar.target = model.publishTarget;
    avatar.userName = Text(ID_USER_NAME);
    avatar.outfit = model.Outfit();
    avatar.direction = model.direction;
    const ChatSequence& chat = TheChatSequence();
    if (!chat.Empty()) {
        avatar.hasChat = true;
        avatar.firstActionKey = ChatSequence::ActionKeyOf(chat.At(0));
        avatar.firstText = chat.At(0).text;
    }
    return avatar;
}

void PublishFlow::FillRequest(PublishRequest& request) {
    PublishForm form;
    form.userName = Text(ID_USER_NAME);
    // The flag says whether the box holds the remembered digest or a typed password; SaveLogin
    // makes the same call, so the same digest is sent and stored.
    form.passwordDigest =
        PasswordDigestFor(host.AnsiOf(Text(ID_PASSWORD)), host.PasswordIsRememberedDigest());
    form.direction = static_cast<uint8_t>(model.direction);
    form.accessoryId = model.chosen[ACCESSORY_CATEGORY].itemId;
    for (const ChatEntry& entry : TheChatSequence().Entries()) {
        const int32_t key = ChatSequence::ActionKeyOf(entry);
        // The field is unsigned: a key of -1 would turn into 4294967295 if cast directly, so
        // negative keys go out as 0.
        form.chat.push_back(PublishChatLine{static_cast<uint32_t>(key < 0 ? 0 : key), entry.text});
    }
    form.nickname = Text(ID_NICKNAME);
    form.signature = Text(ID_SIGNATURE);
    form.thirdText = Text(ID_THIRD_TEXT);
    form.list608 = static_cast<uint8_t>(host.ComboSelection(ID_STYLE));
    form.list609 = static_cast<uint8_t>(host.ComboSelection(ID_LANGUAGE));
    form.publishType =
        PublishTypeOf(model.publishTarget, model.host.IsChecked(ID_PRIVATE),
                      model.host.IsChecked(ID_PRIVATE_FRIENDS), model.host.IsChecked(ID_PRIVATE_MEMBERS));
    form.language = host.Language();
    form.publishPasswordAnsi = host.AnsiOf(Text(ID_PUBLISH_PASSWORD));
    FillPublishRequest(form, model.Outfit(), request);
}

// Expects busy to be set by the caller. Each path that gives up clears it again; otherwise no
// further publish could start.
void PublishFlow::SendPublishRequest() {
    PublishRequest request;
    FillRequest(request);
    // Refused before connecting: a name no account can have, a request the service could
    // not take whole (only a loaded sequence can be that long: adding entries stops first).
    if (request.userName.size() > PUBLISH_MAX_USER_NAME) {
        model.busy = false;
        return Show(TEXT_ENTER_LOGIN);
    }
    if (!request.Build()) {
        model.busy = false;
        return Show(TEXT_CHAT_TOO_LONG);
    }
    // Recorded before the request is handed over, since a kept request and one sent now are both
    // answered through OnPublishReply, which reads it.
    sent = AvatarToSend();
    // Waiting its turn, the publish stays busy until its reply or its failure.
    if (host.KeepWhileServiceBusy(request)) return;
    // Send is tried only on a connection that was made. On failure no reply will follow, so the
    // busy state and the recorded avatar are undone here.
    if (!host.Connect() || !host.Send(request)) {
        model.busy = false;
        sent.reset();
        return Show(TEXT_NO_SERVICE);
    }
}

void PublishFlow::OnPublishReply(size_t length, const uint8_t* bytes) {
    model.busy = false;
    // The avatar this reply is about; the request cannot have gone without one.
    const SentAvatar avatar = sent ? *sent : AvatarToSend();
    sent.reset();
    PublishReply reply;
    // Parse runs only on bytes that were accepted. A request that ended without a reply (length 0,
    // null) and a malformed packet both end up as NET_STATUS_NO_REPLY.
    if (!reply.SetBytes(bytes, length) || !reply.Parse()) reply.status = NET_STATUS_NO_REPLY;
    switch (reply.status) {
        case 0:
            Published(reply, avatar);
            break;
        case 1:
        case NET_STATUS_NO_REPLY:
            Show(TEXT_NO_SERVICE);
            break;
        case 2:
            Show(TEXT_NO_ACCOUNT, MESSAGE_OK_CANCEL, true, QUESTION_WEB_SITE);
            break;
        case 3:
            Show(TEXT_PASSWORD_WRONG, MESSAGE_YES_NO, true, QUESTION_PASSWORD_RESET);
            break;
        // Any other status shows no message; the publish just ends.
        default:
            break;
    }
    // Reached for every status, after the profile panel or the message has been opened, because a
    // connection carries one request.
    host.Shutdown();
}

void PublishFlow::Published(const PublishReply& reply, const SentAvatar& avatar) {
    if (G_Actor* actor = model.host.Actor()) actor->Turn(model.direction);
    // With a profile panel already open it only comes to the front: no new texts, snapshot or
    // hand-over, and shownInProfile keeps the earlier avatar.
    if (host.ProfilePanelOpen()) return host.BringProfilePanelToFront();
    const std::string webBase = host.WebBase();
    ProfileFill fill;
    fill.userName = avatar.userName;
    fill.miniPageSnippet = MiniPageSnippet(webBase, fill.userName);
    fill.embedSnippet = EmbedSnippet(host.ApiHost(), fill.userName);
    if (const auto page = ParseAvatarPageAddress(reply.pageAddress, webBase)) {
        fill.cardLink = CardLinkOf(webBase, page->avatarId);
        fill.pageAddress = reply.pageAddress;
    }
    const std::string number = std::to_string(static_cast<int32_t>(reply.number));
    // The number's digits and minus sign are ASCII, so each char widens directly to one char16_t.
    fill.number.assign(number.begin(), number.end());
    // Set before the panel opens, as the panel's own hand-over reads it through ShownInProfile.
    shownInProfile = avatar;
    host.OpenProfilePanel(fill, avatar);
    // Relies on OpenProfilePanel having taken the snapshot. The Skype target goes through this
    // line and the next, picture first and then hand-over, and each failure shows its own message;
    // the form target does neither.
    if (avatar.target == PUBLISH_TARGET_SKYPE && !host.SetSkypePicture()) Show(TEXT_HAND_OVER_FAILED);
    if (avatar.target != PUBLISH_TARGET_FORM && !host.HandOver(avatar)) Show(TEXT_HAND_OVER_FAILED);
    host.BringProfilePanelToFront();
}

void PublishFlow::SaveLogin() {
    const bool remember = model.host.IsChecked(ID_REMEMBER);
    // Unticked also erases what was remembered, by saving an empty name and digest.
    if (!remember) return host.SaveOptions(false, u"", "");
    host.SaveOptions(true, Text(ID_USER_NAME),
                     PasswordDigestFor(host.AnsiOf(Text(ID_PASSWORD)), host.PasswordIsRememberedDigest()));
}
