// PlayerSkypeLink: the player's Skype link. When Skype grants an attach and the link holds no
// channel of its own (the first attach, and every attach to a new run of the client, which
// holds none), it creates the application channel "Lunket", asks for the interface language
// and adds the chat menu entry "PimloIntro"; on every attach it asks for the friends. It keeps the menu entry's caption in
// the interface language, follows every chat message the user sends or receives until its
// partner and text are known, connects the contacts whose players can be connected, and hands
// the window what Skype reports.
//
// The link thread changes nothing of the player's: the signed-in user and the language go to
// the window as posted notices (the window reads them from the link), a click on the menu
// entry, the connected contacts and the contacts' datagrams as events the window takes on its
// own thread (TakeEvents), and each chat message as a synchronous call with the link thread's
// own copy of the record.
#pragma once

#include <array>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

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
    // Posted: events wait for TakeEvents (told when the first of them arrives); false when
    // the notice could not be posted, so that the next event tells again.
    virtual bool LinkEventsWaiting() = 0;
    // Synchronous: a chat message with its partner's handle and name and its body; the record
    // stays valid until this returns.
    virtual void ChatMessage(const SkypeMessage& message) = 0;
};

// The interface language the link reports until Skype has: a text equal to no language code.
extern const char* const PLAYER_START_LANGUAGE;
// The player's application channel and chat menu entry.
extern const char* const PLAYER_APPLICATION;
extern const char* const PLAYER_MENU_ENTRY;

class PlayerSkypeLink : public SkypeLink, public PlayerLinkPort {
public:
    // On the Win32 transport (product build).
    PlayerSkypeLink();
    explicit PlayerSkypeLink(std::unique_ptr<SkypeTransport> transport);
    ~PlayerSkypeLink() override;

    // Set before Connect; the window outlives the link thread.
    void SetPlayerWindow(PlayerLinkWindow* window) { playerWindow = window; }
    // The chat menu entry's caption in each of the five languages of the string table (UTF-8)
    // and its icon's path; set before Connect.
    void SetMenuEntry(const std::array<std::string, 5>& captions, const std::string& icon);

    bool OnAttached() override;
    bool OnCurrentUserHandle(const SkypeReply& reply) override;
    bool OnUiLanguage(const SkypeReply& reply) override;
    bool OnMenuItem(const SkypeReply& reply) override;
    bool OnMessage(const SkypeReply& reply) override;
    bool OnCreateApplication(const SkypeReply& reply) override;
    bool OnDeleteApplication(const SkypeReply& reply) override;
    bool OnApplication(const SkypeReply& reply) override;

    // The application the player created, while Skype has confirmed it and the link holds
    // it; empty otherwise.
    std::string CurrentApplication() const;

    // PlayerLinkPort.
    bool IsAttached() const override { return SkypeLink::IsAttached(); }
    void Rediscover() override { SkypeLink::Rediscover(); }
    std::string UserHandle() const override { return GetUserHandle(); }
    std::string UiLanguage() const override { return GetUiLanguage(); }
    bool IsFriend(const std::string& handle) const override;
    bool HasCurrentApplication() const override { return !CurrentApplication().empty(); }
    void RequestConnectable() override;
    void RequestStreams() override;
    void OpenContacts() override { SkypeLink::OpenContacts(); }
    void OpenIm(const std::string& user) override { SkypeLink::OpenIm(user); }
    void SendChatMessage(const std::u16string& users, const std::u16string& text) override {
        SkypeLink::SendChatMessage(users, text);
    }
    void SendDatagram(const std::string& stream, const std::string& text) override;
    std::vector<PlayerLinkEvent> TakeEvents() override;

private:
    bool CreateMenuEntry(int32_t language);
    void PostEvent(PlayerLinkEvent event);

    PlayerLinkWindow* playerWindow = nullptr;
    std::array<std::string, 5> menuCaptions;
    std::string menuIcon;
    int32_t menuLanguage = 2;  // the language of the entry's caption (link thread only)

    mutable std::mutex playerLock;  // guards the three below
    std::string currentApplication;
    PlayerLinkEventQueue events;
    bool woken = false;  // the window was told of the waiting events
};
