// What the player's window reads of its Skype link and asks it to do. The player's link is
// one; tests use a fake.
#pragma once

#include <string>

class PlayerLinkPort {
public:
    virtual ~PlayerLinkPort() = default;

    virtual bool IsAttached() const = 0;
    // Broadcasts the discover message again.
    virtual void Rediscover() = 0;
    // The signed-in user's handle (UTF-8, a plain file name), empty until Skype reports it.
    virtual std::string UserHandle() const = 0;
    // Skype's interface language code as reported ("en", "zh-Hans", ...), or a text that
    // equals no language code until then.
    virtual std::string UiLanguage() const = 0;
    // Whether handle is on the friends list Skype reported (compared exactly).
    virtual bool IsFriend(const std::string& handle) const = 0;
    // The player's application channel: whether Skype has confirmed it, and its requests.
    virtual bool HasCurrentApplication() const = 0;
    virtual void RequestConnectable() = 0;
    virtual void RequestStreams() = 0;
    virtual void OpenContacts() = 0;
    virtual void OpenIm(const std::string& user) = 0;
};
