// LoginPanel: user name, password, the remember box and links to the registration and
// password-reset pages, in a modal 300 x 238 panel. It hands the login to its owner (the
// editor panel), which keeps it in its own boxes and saves it.
#pragma once

#include <string>

#include "editor/shell/PageLinks.h"
#include "framework/ui/Widget.h"

class Button;
class CheckBox;
class EditBox;
class RadioButton;

constexpr int32_t LOGIN_PANEL_WIDTH = 300;
constexpr int32_t LOGIN_PANEL_HEIGHT = 238;
// The value of the 1025 the login panel sends its owner when the login is given.
constexpr int32_t LOGIN_GIVEN_VALUE = 3;
// The longest password the login boxes take. A typed password is always hashed, so its length
// is not the digest's; the boxes also hold the remembered 32-digit digest.
constexpr int32_t LOGIN_PASSWORD_MAX_CHARS = 64;

// What the login panel needs of the panel that opens it.
class LoginOwner {
public:
    virtual ~LoginOwner() = default;
    // The owner as the parent widget of the login panel and the wParam of its answer.
    virtual Widget* OwnerWidget() = 0;
    // The user name and password into the owner's boxes. passwordIsDigest: the password is
    // the remembered digest, unchanged, not a typed password.
    virtual void TakeLogin(const std::wstring& userName, const std::wstring& password, bool passwordIsDigest) = 0;
    virtual void SetRememberLogin(bool remember) = 0;
    // Saves (or forgets) the login in the options as the owner's boxes say.
    virtual void SaveLogin() = 0;
};

class LoginPanel : public Widget {
public:
    explicit LoginPanel(LoginOwner* owner) : owner(owner) {}

    bool OnMessage(uint32_t message, MessageWParam wParam, MessageLParam lParam) override;
    void OnCommand(int32_t code, int32_t childId, Control* child) override;
    void DragTo(int32_t x, int32_t y) override;
    void OnMouseMove(int32_t x, int32_t y) override;
    void OnCreate() override;
    void Draw() override;

    RadioButton* accountKind = nullptr;
    EditBox* userNameBox = nullptr;
    EditBox* passwordBox = nullptr;
    CheckBox* rememberBox = nullptr;
    Button* registrationIcon = nullptr;
    Button* passwordResetIcon = nullptr;
    Button* okButton = nullptr;
    Button* cancelButton = nullptr;
    LoginOwner* owner;
    // The password box still holds the remembered digest it was filled with.
    bool passwordIsDigest = false;

private:
    enum Link { REGISTRATION, PASSWORD_RESET, LINK_COUNT };
    LinkGeometry LinkPlace(int link) const;
    int LinkAtPoint(int32_t x, int32_t y) const;
    void HandOver();
};

// The login panel for the owner, centred and modal.
LoginPanel* OpenLoginPanel(LoginOwner* owner);
