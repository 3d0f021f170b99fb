// What the publishing flows and the profile panel ask of the editor: its dialogs and pages,
// the service connection, the options, the snapshot, the Skype picture and the hand-over.
#include <algorithm>
#include <optional>

#include "avatar/actor/ActorBaseInfo.h"
#include "avatar/actor/ActorHost.h"
#include "editor/dialogs/CountDialog.h"
#include "editor/dialogs/DialogDrawing.h"
#include "editor/dialogs/HelpPanel.h"
#include "editor/dialogs/LoginPanel.h"
#include "editor/dialogs/MessageDialog.h"
#include "editor/flows/PublishingPanel.h"
#include "editor/net/ServiceClient.h"
#include "editor/options/Options.h"
#include "editor/options/OptionsStore.h"
#include "editor/panels/ChatSequence.h"
#include "editor/profile/HandOver.h"
#include "editor/profile/PhotoSnapshot.h"
#include "editor/shell/EditorGlobals.h"
#include "editor/shell/EditorShell.h"
#include "editor/shell/EditorTexts.h"
#include "editor/shell/ShellActions.h"
#include "framework/io/DiagnosticsLog.h"
#include "framework/platform/Win32.h"
#include "framework/strings/AnsiConversion.h"
#include "framework/strings/Utf8Conversion.h"
#include "framework/ui/Application.h"
#include "framework/ui/controls/ComboBox.h"

namespace {

// An avatar of its own dressed as the published one, facing its direction: the snapshot is
// of what was sent, and the panel's avatar keeps its pose.
boost::shared_ptr<G_Actor> ActorWearing(const SentAvatar& avatar) {
    // The info is filled completely before the actor gets it and loads from it. The caller
    // receives a shared pointer, so this actor lasts only as long as the snapshot holds it.
    boost::shared_ptr<ActorBaseInfo> info(new ActorBaseInfo());
    info->SetBaseAction(DEFAULT_BASE_ACTION);
    info->SetColourIndex(avatar.outfit.colourIndex);
    info->SetDirection(avatar.direction);
    for (int i = 0; i < OUTFIT_SLOT_COUNT; ++i) info->SetOutfitSlot(i, avatar.outfit.slots[i]);
    for (int i = 0; i < ACCESSORY_SLOT_COUNT; ++i) info->SetAccessorySlot(i, avatar.outfit.accessories[i]);
    // The cast gives null when there is no application or when it is not an ActorHost.
    boost::shared_ptr<G_Actor> actor(new G_Actor(dynamic_cast<ActorHost*>(g_application), ActorPolicy::Editor()));
    actor->SetInfo(info);
    actor->LoadFromInfo(true);
    return actor;
}

// The outfit to the player for the Skype user, the account file naming the account.
bool HandOverOutfit(const ActorOutfit& outfit, const std::u16string& accountName) {
    // Both hosts end here, so the flow's hand-over and the profile panel's build the same request.
    // The Skype handle and program folder are read at each call, while the outfit and account name
    // come from the caller.
    HandOverRequest request;
    request.skypeHandle = g_skypeLink.GetUserHandle();
    request.programFolder = ToU16String(Shell().ProgramDirW());
    request.outfit = outfit;
    request.accountName = accountName;
    return HandOverToPlayer(request);
}

// The profile panel's host.
class PanelProfileHost : public ProfileHost {
public:
    // Only stores the reference, so the host can be made while the panel is still being
    // constructed; the panel must outlive it.
    explicit PanelProfileHost(PublishingPanel& owner) : panel(owner) {}

    std::wstring Text(uint32_t id) override { return UiText(id); }
    void ShowMessage(uint32_t textId, int32_t mode, Widget* owner, int32_t value) override {
        ShowMessageDialog(textId, TEXT_TITLE, mode, owner, value);
    }
    void OpenPage(const std::string& address) override { OpenWebPage(address); }
    void OpenHelp() override {
        if (!g_application) return;
        const Rect area = HelpPanelRect();
        g_application->AddWidget(g_application->frameWidget, L"", &area, true, new HelpPanel());
    }
    std::string WebBase() override { return Shell().Endpoints().webBase; }
    std::wstring ProgramFolder() override { return Shell().ProgramDirW(); }
    std::wstring RememberedUserName() override {
        // Gives an empty name when the login is not remembered, even if the options still hold
        // one.
        return g_options.remember ? ToWString(g_options.UserName()) : std::wstring();
    }
    void ShowPointingHand() override { ::ShowPointingHand(); }

    // No snapshot (none made, or the last one failed): nothing goes to Skype.
    bool SetSkypePicture() override {
        // The path belongs to the shell and is shared with TakeSnapshot, which clears it before
        // each new photo.
        const std::wstring& path = Shell().PhotoPath();
        // The empty test covers a snapshot that was not made or failed, the attribute test a file
        // that has since gone from the disk.
        if (path.empty() || GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) return false;
        try {
            return g_skypeLink.SetAvatar(WideToUtf8(ToU16String(path)));
        } catch (const std::exception&) {
            // An exception becomes the same false as a refusal, so Published can show its
            // hand-over message and carry on.
            return false;
        }
    }
    // The avatar the profile panel shows: the one published.
    bool HandOver(const std::wstring& accountName) override {
        // Read at the moment of the hand-over. The outfit is the one sent with the publish, not
        // the one now being edited, and without a published avatar the result is false.
        const std::optional<SentAvatar>& published = panel.flow.ShownInProfile();
        return published && HandOverOutfit(published->outfit, ToU16String(accountName));
    }
    void StartNewAvatar() override { panel.NewAvatarBesideProfile(); }
    void BackToFirstPage() override {
        // The chat sequence is shared state outside the panel, the one FillRequest reads, so going
        // back to the first page is paired with clearing it here.
        TheChatSequence().Clear();
        panel.BackToFirstPage();
    }

private:
    PublishingPanel& panel;
};

// The flows' host.
class PanelFlowHost : public PublishFlowHost {
public:
    // The profile host is used for each ProfilePanel opened here and for the Skype picture, so it
    // has to be created before this object and outlive it.
    PanelFlowHost(PublishingPanel& owner, ProfileHost& profile) : panel(owner), profileHost(profile) {}

    void ShowMessage(uint32_t textId, int32_t mode, bool owned, int32_t value) override {
        // The owner pointer decides how the answer comes back: with the panel as owner
        // OnDialogAnswer sorts it by value, with null by pendingDialog.
        ShowMessageDialog(textId, TEXT_TITLE, mode, owned ? &panel : nullptr, value);
    }
    void OpenPriceConfirmation(int32_t price) override { OpenCountDialog(price); }
    void OpenLoginPanel() override {
        ::OpenLoginPanel(&panel);
        DiagnosticsLog::Write("login", {});
    }
    void OpenRegistrationPage() override { ::OpenRegistrationPage(WebBase()); }
    // The leading :: picks the free function. Without it this method would call itself without
    // end, as its own signature matches.
    void OpenWebPage(const std::string& address) override { ::OpenWebPage(address); }
    std::string WebBase() override { return Shell().Endpoints().webBase; }
    std::string ApiHost() override { return Shell().Endpoints().apiHost; }

    bool Connect() override { return Shell().ConnectService(); }
    bool Send(const NetMessage& request) override {
        // Only the type and length are logged, not the content, since a publish request carries
        // the password digest. It is written before sending, so a request that then fails is in
        // the log as well.
        DiagnosticsLog::Write("request", {{"type", request.GetType()}, {"bytes", request.GetLength()}});
        return g_serviceClient.Send(&request);
    }
    void Shutdown() override { g_serviceClient.Shutdown(); }
    bool KeepWhileServiceBusy(const NetMessage& request) override { return Shell().KeepWhileServiceBusy(request); }

    // The temporary wide string lives until the end of the whole expression, so its c_str() stays
    // valid during the conversion.
    std::string AnsiOf(const std::u16string& text) override { return WideToAnsi(ToWString(text).c_str()); }
    bool PasswordIsRememberedDigest() override { return panel.passwordIsDigest; }
    int32_t ComboSelection(int32_t id) override {
        // A missing control, or one that is not a combo box, gives 0, and so does a negative
        // selection. The clamp matters because FillRequest narrows the row to a byte, where -1
        // would become 255. A result of 0 can thus mean the first row or no selection.
        const auto* box = dynamic_cast<ComboBox*>(panel.Part(id));
        return box ? std::max(box->selected, 0) : 0;
    }
    uint8_t Language() override { return static_cast<uint8_t>(g_options.language); }
    void SaveOptions(bool remember, const std::u16string& userName, const std::string& digest) override {
        // The options in memory are changed first and then written out, so the rest of the program
        // sees the new login at once. With remember off, SaveLogin passes empty texts and these
        // replace the stored ones.
        g_options.remember = remember ? 1 : 0;
        g_options.SetUserName(userName);
        g_options.SetPasswordDigest(digest);
        ::SaveOptions(Shell().ProgramDir());
    }

    bool ProfilePanelOpen() override { return PublishingPanel::OpenProfile() != nullptr; }
    void CloseProfilePanel() override {
        // The panel is looked up anew at each call and no pointer is kept, so one that has closed
        // in between is simply not found.
        if (ProfilePanel* profile = PublishingPanel::OpenProfile()) profile->Close();
    }
    void BringProfilePanelToFront() override {
        if (ProfilePanel* profile = PublishingPanel::OpenProfile()) g_application->BringToFront(profile);
    }
    void OpenProfilePanel(const ProfileFill& fill, const SentAvatar& avatar) override {
        // Without an application no panel opens and no snapshot is taken, so the photo path stays
        // as it was.
        if (!g_application) return;
        const Rect area{0, PROFILE_PANEL_TOP, g_application->GetWidth(), g_application->GetHeight()};
        auto* profile = new ProfilePanel(profileHost);
        g_application->AddWidget(g_application->frameWidget, L"", &area, true, profile);
        profile->SetUserName(ToWString(fill.userName));
        profile->SetCodes(ToWString(fill.miniPageSnippet), ToWString(fill.embedSnippet));
        profile->SetNumber(ToWString(fill.number));
        profile->cardLink = fill.cardLink;
        profile->pageAddress = fill.pageAddress;
        // Comes last because it fills the preview of a panel that must already exist. It also has
        // to finish before this returns: Published asks for the Skype picture right afterwards.
        TakeSnapshot(*profile, avatar);
    }
    // Goes through the profile panel's host, so both routes apply the same test for a usable
    // photo.
    bool SetSkypePicture() override { return profileHost.SetSkypePicture(); }
    bool HandOver(const SentAvatar& avatar) override {
        const ProfilePanel* profile = PublishingPanel::OpenProfile();
        // The name shown in the open profile panel is preferred; without a panel the name sent
        // with the publish is used.
        return HandOverOutfit(avatar.outfit, profile ? ToU16String(profile->UserName()) : avatar.userName);
    }

private:
    // The snapshot for the Skype picture and the panel's preview; a failed one leaves no
    // photo, so no earlier snapshot is taken for this avatar.
    void TakeSnapshot(ProfilePanel& profile, const SentAvatar& avatar) {
        // A reference to the shell's own path, so clearing it here takes effect for
        // SetSkypePicture too, and SavePhoto writes the new path to the same place.
        std::wstring& photoPath = Shell().PhotoPath();
        photoPath.clear();
        SnapshotPose pose;
        if (avatar.hasChat) {
            // A key of -1 leaves the pose's default action, but the entry's text is still said.
            // Key 0 is a valid action and is set.
            if (avatar.firstActionKey >= 0) pose.actionKey = avatar.firstActionKey;
            pose.say = true;
            pose.text = avatar.firstText;
        }
        bool saved = false;
        try {
            const boost::shared_ptr<G_Actor> actor = ActorWearing(avatar);
            // The avatar's own actor is photographed, so the pose and the speech do not touch the
            // one in the editor panel.
            saved = SavePhoto(*actor, pose, Shell().ProgramDirW(), photoPath, profile.previewTexture);
        } catch (const std::exception&) {
            // A failed photo does not stop the publish: the exception ends here, and Published
            // still hands the avatar over and brings the panel to the front.
            saved = false;
        }
        DiagnosticsLog::Write("photo", {{"saved", saved ? 1 : 0}});
    }

    PublishingPanel& panel;
    ProfileHost& profileHost;
};

}  // namespace

// To be called before MakePanelFlowHost, which needs a reference to the host made here.
std::unique_ptr<ProfileHost> MakePanelProfileHost(PublishingPanel& panel) {
    return std::make_unique<PanelProfileHost>(panel);
}

// The caller owns the returned host but must keep profileHost alive beside it. Destroying the two
// in reverse order of creation, as the panel's member order does, keeps that reference valid.
std::unique_ptr<PublishFlowHost> MakePanelFlowHost(PublishingPanel& panel, ProfileHost& profileHost) {
    return std::make_unique<PanelFlowHost>(panel, profileHost);
}
