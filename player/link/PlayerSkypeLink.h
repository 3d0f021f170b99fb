// PlayerSkypeLink: the player's Skype link. It asks for the interface language and the friends
// when Skype grants the attach, follows every chat message the user sends or receives until
// its partner and text are known, and hands the window what Skype reports: the signed-in user
// and the language by a posted notice (the window reads them from the link on its own thread),
// each chat message by a synchronous call with the link thread's own copy of the record.
#pragma once

#include <memory>
#include <string>

#include "player/link/PlayerLinkPort.h"
#include "skypelink/SkypeLink.h"

// The player's window as the link's thread reaches it.
class PlayerLinkWindow {
public:
    virtual ~PlayerLinkWindow() = default;
    // Posted: Skype reported the signed-in user's handle.
    virtual void UserHandleKnown() = 0;
    // Posted: Skype reported its interface language.
    virtual void UiLanguageKnown() = 0;
    // Synchronous: a chat message with its partner's handle and name and its body; the record
    // stays valid until this returns.
    virtual void ChatMessage(const SkypeMessage& message) = 0;
};

// The interface language the link reports until Skype has: a text equal to no language code.
extern const char* const PLAYER_START_LANGUAGE;

class PlayerSkypeLink : public SkypeLink, public PlayerLinkPort {
public:
    // On the Win32 transport (product build).
    PlayerSkypeLink();
    explicit PlayerSkypeLink(std::unique_ptr<SkypeTransport> transport);
    ~PlayerSkypeLink() override;

    // Set before Connect; the window outlives the link thread.
    void SetPlayerWindow(PlayerLinkWindow* window) { playerWindow = window; }

    bool OnAttached() override;
    bool OnCurrentUserHandle(const SkypeReply& reply) override;
    bool OnUiLanguage(const SkypeReply& reply) override;
    bool OnMessage(const SkypeReply& reply) override;

    // PlayerLinkPort.
    bool IsAttached() const override { return SkypeLink::IsAttached(); }
    void Rediscover() override { SkypeLink::Rediscover(); }
    std::string UserHandle() const override { return GetUserHandle(); }
    std::string UiLanguage() const override { return GetUiLanguage(); }
    bool IsFriend(const std::string& handle) const override;
    bool HasCurrentApplication() const override { return false; }
    void RequestConnectable() override {}
    void RequestStreams() override {}
    void OpenContacts() override { SkypeLink::OpenContacts(); }
    void OpenIm(const std::string& user) override { SkypeLink::OpenIm(user); }

private:
    PlayerLinkWindow* playerWindow = nullptr;
};
