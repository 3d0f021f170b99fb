// PublishingPanel: the editor panel with its publishing flows - the editor's one panel 100.
// It hands the panel's publishing hooks to PublishFlow, and serves the flows and the profile
// panel the rest of the editor (PublishingHosts_win.cpp): dialogs and pages, the service
// connection, the options, the snapshot, the Skype picture and the hand-over to the player.
#pragma once

#include <memory>

#include "editor/flows/PublishFlow.h"
#include "editor/panels/EditorPanel.h"
#include "editor/profile/ProfilePanel.h"

class PublishingPanel : public EditorPanel {
public:
    PublishingPanel();
    ~PublishingPanel() override;

    void OnCommand(int32_t code, int32_t childId, Control* child) override;
    void NewAvatar() override;
    void SaveLogin() override;
    void AskNewAvatar() override;
    void PublishFromForm() override;
    void PublishShortcut(uint8_t target) override;
    bool OnDialogAnswer(uint32_t message, MessageWParam owner, MessageLParam value) override;
    bool OnServiceReply(uint32_t message, MessageWParam length, MessageLParam bytes) override;

    // A new avatar that leaves the profile panel open (its done question answered No).
    void NewAvatarBesideProfile();
    // The profile panel, or null when none is open.
    static ProfilePanel* OpenProfile();

private:
    // In this order: the flow host serves the profile panel's host too.
    std::unique_ptr<ProfileHost> profileHost;
    std::unique_ptr<PublishFlowHost> flowHost;

public:
    PublishFlow flow;
};

// The hosts the panel gives its flows and its profile panel (PublishingHosts_win.cpp).
std::unique_ptr<PublishFlowHost> MakePanelFlowHost(PublishingPanel& panel, ProfileHost& profileHost);
std::unique_ptr<ProfileHost> MakePanelProfileHost(PublishingPanel& panel);
