// PublishFlow: the editor panel's publish, load and new-avatar flows - the checks and
// questions before publishing, the price confirmation, the request filled from the form and
// the avatar, the publish and load replies, the loaded avatar applied, a new avatar and the
// remembered login. It works on the panel's model and reaches the rest of the editor through
// PublishFlowHost. Platform-free.
#pragma once

#include <cstdint>
#include <optional>

#include "editor/flows/PublishFlowHost.h"
#include "editor/net/LoadMessages.h"
#include "editor/panels/EditorPanelModel.h"
#include "editor/publish/PublishForm.h"

// The values the flows ask their owned questions with (owner: the editor panel).
enum PublishQuestion : int32_t {
    QUESTION_GUEST = 1,           // 512: publish as guest? yes opens the registration page
    QUESTION_PASSWORD_RESET = 2,  // 454: the password was wrong; yes opens its reset page
    QUESTION_LOGIN_GIVEN = 3,     // sent by the login panel once it has the login
    QUESTION_WEB_SITE = 4,        // 457: no account or not enough credit; OK opens the web site
    QUESTION_REPLACE_AVATAR = 5,  // 484 before a loaded avatar replaces the one being edited
};

// What a 1025 or 1026 without an owner answers (`pendingDialog`).
enum PendingDialog : int32_t {
    PENDING_NONE = 0,
    PENDING_PRICE = 1,       // the price confirmation: OK publishes at once
    PENDING_NEW_AVATAR = 3,  // 484 from the title frame: OK starts a new avatar
};

class PublishFlow {
public:
    PublishFlow(EditorPanelModel& model, PublishFlowHost& host);

    // The next button of page 8: the checks, then the price or the login.
    void PublishFromForm();
    // The publish buttons of page 6 (target 2 Skype picture, 1 player): the login first.
    void PublishShortcut(uint8_t target);
    // A dialog answer (1025 or 1026); ownedByPanel when its owner is the editor panel.
    // True when the answer was the flows'.
    bool OnDialogAnswer(uint32_t message, bool ownedByPanel, int32_t value);
    // The replies (1225, 1227): wParam bytes at lParam, or 0 and null when the request ended
    // without its reply.
    void OnPublishReply(size_t length, const uint8_t* bytes);
    void OnLoadReply(size_t length, const uint8_t* bytes);

    void ApplyLoadedAvatar(const LoadReply& reply);
    // The profile panel closed and the panel's model back to a new avatar on page 0; an
    // exception ends it where it was.
    void NewAvatar();
    // The title frame's question: OK starts a new avatar.
    void AskNewAvatar();
    void SaveLogin();
    // Whether anything of the avatar or the form differs from a new avatar's.
    bool AvatarBeingEdited() const;

    // Fills the request from the form and the avatar (exposed for tests).
    void FillRequest(PublishRequest& request);
    // The avatar as a request would carry it now.
    SentAvatar AvatarToSend() const;
    // The published avatar the profile panel opened for, which its own hand-over gives.
    const std::optional<SentAvatar>& ShownInProfile() const { return shownInProfile; }

private:
    void PublishAtOnce();
    void PublishAsGuest();
    void ConfirmPrice();
    void SendPublishRequest();
    void Published(const PublishReply& reply, const SentAvatar& avatar);
    std::u16string Text(int32_t id) const;
    void Show(uint32_t textId, int32_t mode = 0, bool owned = false, int32_t value = 0);

    EditorPanelModel& model;
    PublishFlowHost& host;
    // A loaded avatar waiting for the answer to 484.
    std::optional<LoadReply> pendingLoad;
    // The avatar of the publish under way.
    std::optional<SentAvatar> sent;
    std::optional<SentAvatar> shownInProfile;
};
