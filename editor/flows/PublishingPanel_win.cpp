// The editor panel's publishing hooks handed to its flows.
#include "editor/flows/PublishingPanel.h"

#include "editor/net/ServiceClient.h"
#include "framework/ui/Application.h"
#include "framework/ui/Control.h"

// Members are built in declaration order: the profile host, the flow host that refers to it, then
// the flow that refers to both the flow host and the base class's model. The hosts' constructors
// only store the panel reference, so passing the unfinished panel is fine.
PublishingPanel::PublishingPanel()
    : profileHost(MakePanelProfileHost(*this)),
      flowHost(MakePanelFlowHost(*this, *profileHost)),
      flow(model, *flowHost) {}

PublishingPanel::~PublishingPanel() = default;

void PublishingPanel::OnCommand(int32_t code, int32_t childId, Control* child) {
    // Any edit of the password box means it no longer shows the remembered digest.
    if (code == NOTIFY_EDIT_CHANGE && childId == ID_PASSWORD) passwordIsDigest = false;
    // The base class still gets the edit, after the flag has been cleared.
    EditorPanel::OnCommand(code, childId, child);
}

void PublishingPanel::NewAvatar() {
    flow.NewAvatar();
}

void PublishingPanel::NewAvatarBesideProfile() {
    try {
        // Resets the model directly instead of through the flow, which would close the profile
        // panel.
        model.NewAvatar();
    } catch (const std::exception&) {
        // The avatar stays as far as it got.
    }
}

void PublishingPanel::SaveLogin() {
    flow.SaveLogin();
}
void PublishingPanel::AskNewAvatar() {
    flow.AskNewAvatar();
}
void PublishingPanel::PublishFromForm() {
    flow.PublishFromForm();
}
void PublishingPanel::PublishShortcut(uint8_t target) {
    flow.PublishShortcut(target);
}

bool PublishingPanel::OnDialogAnswer(uint32_t message, MessageWParam owner, MessageLParam value) {
    return flow.OnDialogAnswer(message, owner == reinterpret_cast<MessageWParam>(this),
                               static_cast<int32_t>(value));
}

bool PublishingPanel::OnServiceReply(uint32_t message, MessageWParam length, MessageLParam bytes) {
    const auto* packet = reinterpret_cast<const uint8_t*>(bytes);
    // Without a packet the length is forced to 0, so the flows see 0 and null together.
    const size_t size = packet ? static_cast<size_t>(length) : 0;
    if (message == MSG_PUBLISH_REPLY) {
        flow.OnPublishReply(size, packet);
    } else {
        // Every message other than the publish reply is taken as a load reply, so the caller must
        // pass on only those two.
        flow.OnLoadReply(size, packet);
    }
    return true;
}

ProfilePanel* PublishingPanel::OpenProfile() {
    return g_application ? dynamic_cast<ProfilePanel*>(g_application->FindWidget(PROFILE_PANEL_ID)) : nullptr;
}
