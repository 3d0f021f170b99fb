// EditorPanel: the editor's main panel (id 100), covering the whole window below the title
// frame. This is its frame and the avatar on screen, with the hooks the rest of the editor
// calls: the language change, the new-avatar question and the login the login panel hands
// over.
#pragma once

#include <string>

#include "editor/dialogs/LoginPanel.h"
#include "framework/ui/Widget.h"

// Where the avatar stands on the pages that show it beside the lists.
constexpr int32_t AVATAR_X = 305;
constexpr int32_t AVATAR_Y = 128;

class EditorPanel : public Widget, public LoginOwner {
public:
    EditorPanel() = default;

    bool OnMessage(uint32_t message, MessageWParam wParam, MessageLParam lParam) override;
    void OnCreate() override;
    void Draw() override;

    // Re-reads every text of the panel in the current language.
    virtual void Relocalise();
    // Asks whether to start a new avatar.
    virtual void AskNewAvatar();

    // LoginOwner.
    Widget* OwnerWidget() override { return this; }
    void TakeLogin(const std::wstring& name, const std::wstring& password, bool isDigest) override;
    void SetRememberLogin(bool remember) override { rememberLogin = remember; }
    void SaveLogin() override;

    std::wstring userName;
    std::wstring password;
    bool passwordIsDigest = false;
    bool rememberLogin = false;
};
