// What the player's window reads of its Skype link and asks it to do. The player's link is
// one; tests use a fake.
#pragma once

#include <string>
#include <vector>

#include "player/link/PlayerLinkEvent.h"

class PlayerLinkPort {
public:
    virtual ~PlayerLinkPort() = default;

    virtual bool IsAttached() const = 0;
    // Broadcasts the discover message again.
    virtual void Rediscover() = 0;
    // The signed-in user's handle (UTF-8) as Skype reported it, empty until then; whether it
    // can name a file is the caller's to decide.
    virtual std::string UserHandle() const = 0;
    // Skype's interface language code as reported ("en", "zh-Hans", ...), or a text that
    // equals no language code until then.
    virtual std::string UiLanguage() const = 0;
    // Whether handle is on the friends list Skype reported (compared exactly).
    virtual bool IsFriend(const std::string& handle) const = 0;
    // The player's application channel: whether Skype has confirmed it (and the link still
    // holds it: a new run of the client holds none), and its requests.
    virtual bool HasCurrentApplication() const = 0;
    virtual void RequestConnectable() = 0;
    virtual void RequestStreams() = 0;
    virtual void OpenContacts() = 0;
    virtual void OpenIm(const std::string& user) = 0;
    // Sends text as a chat message to user (or to users separated by commas).
    virtual void SendChatMessage(const std::u16string& users, const std::u16string& text) = 0;
    // Sends text on a stream of the player's application; nothing while there is none.
    virtual void SendDatagram(const std::string& stream, const std::string& text) = 0;
    // What Skype's replies left for the UI thread, oldest first; the queue is empty after.
    virtual std::vector<PlayerLinkEvent> TakeEvents() = 0;
};
