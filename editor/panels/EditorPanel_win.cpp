// The editor panel's frame, the avatar, and its hooks.
#include "editor/panels/EditorPanel.h"

#include "avatar/actor/ActorHost.h"
#include "editor/shell/EditorMessages.h"
#include "editor/shell/EditorGlobals.h"
#include "framework/render/RenderOps.h"

namespace {
constexpr int32_t FRAME_FIRST_IMAGE = 16001094;
}

void EditorPanel::OnCreate() {
    id = EDITOR_PANEL_ID;
    keyboardNavigation = 1;
    int32_t numbers[FRAME_IMAGE_COUNT];
    for (int k = 0; k < FRAME_IMAGE_COUNT; ++k) numbers[k] = FRAME_FIRST_IMAGE + k;
    SetFrameImages(numbers);
    SetInnerRect(0, 0, rect.Width(), rect.Height());
}

void EditorPanel::Draw() {
    Widget::Draw();
    if (g_actor) {
        RenderSetColour(Colour::FromArgb(0xFFFFFFFFu));
        g_actor->Draw(AVATAR_X, AVATAR_Y);
    }
}

bool EditorPanel::OnMessage(uint32_t message, MessageWParam wParam, MessageLParam lParam) {
    if (message == MSG_ACTION_DONE) return true;
    return Widget::OnMessage(message, wParam, lParam);
}

void EditorPanel::Relocalise() {}

void EditorPanel::AskNewAvatar() {}

void EditorPanel::TakeLogin(const std::wstring& name, const std::wstring& typedOrDigest, bool isDigest) {
    userName = name;
    password = typedOrDigest;
    passwordIsDigest = isDigest;
}

void EditorPanel::SaveLogin() {}
