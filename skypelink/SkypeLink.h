// The client of the Skype desktop API: finds and attaches to the Skype client, sends it text
// commands, and keeps the users, friends, chat messages, chats and application channels that
// Skype reports.
//
// Threads. Every handler below (slots 4 to 19) runs on the link thread, the thread that owns the
// link's hidden window, one reply after another; a derived class's overrides run there too.
// SendCommand and the command operations run on the caller's thread (any thread, the link
// thread included). The accessors may be called on any thread: the tables sit under one lock and
// the accessors return copies. No lock is held while a handler runs or while a message is sent,
// so a handler may call any accessor or command.
//
// Derived classes: every slot is virtual and may be overridden; an override normally calls the
// base first. A derived class whose handlers use its own fields calls Disconnect() in its own
// destructor, so that the link thread has ended before those fields go.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "skypelink/SkypeApplication.h"
#include "skypelink/SkypeRecords.h"
#include "skypelink/SkypeReply.h"
#include "skypelink/SkypeTransport.h"

class SkypeLink {
public:
    // The link on the Win32 transport (built in the product build only).
    SkypeLink();
    // The link on the given transport.
    explicit SkypeLink(std::unique_ptr<SkypeTransport> transport);
    SkypeLink(const SkypeLink&) = delete;
    SkypeLink& operator=(const SkypeLink&) = delete;

    // Slot 0. Ends the link thread (as Disconnect does) before the tables are freed.
    virtual ~SkypeLink();
    // Slot 1. Starts the link thread and broadcasts the discover message; true when the thread's
    // window exists and the broadcast was delivered. Caller's thread.
    virtual bool Connect();
    // Slot 2. Ends the link thread, destroys its window and forgets the Skype window; true.
    virtual bool Disconnect();
    // Slot 3. Sends one complete command (UTF-8, no terminator) to Skype; true when Skype took
    // it. Not attached: discovers first. Refused: discovers once more and retries once, then
    // writes "!!! Disconnected" and forgets the Skype window. Caller's thread.
    virtual bool SendCommand(std::string command);
    // Slot 4. Skype granted the attach; the base writes "!!! Connected; ..." and returns true.
    // An attach from another window than the last one is another run of the client, which
    // holds none of the earlier application channels: the link forgets them before this runs.
    virtual bool OnAttached();
    // Slot 5. The dispatcher: hands a reply from the Skype window to its handler by its first
    // word. Catches every exception of a handler; the result is the handler's, true otherwise.
    virtual bool OnCopyData(const SkypeReply& reply);
    virtual bool OnError(const SkypeReply& reply);              // 6: "ERROR n text"
    virtual bool OnCurrentUserHandle(const SkypeReply& reply);  // 7: "CURRENTUSERHANDLE handle"
    virtual bool OnUser(const SkypeReply& reply);               // 8: "USER handle property value"
    virtual bool OnAvatar(const SkypeReply& reply);             // 9: "AVATAR n path"
    virtual bool OnUsers(const SkypeReply& reply);              // 10: "USERS a, b, c"
    virtual bool OnUiLanguage(const SkypeReply& reply);         // 11: "UI_LANGUAGE code"
    virtual bool OnMenuItem(const SkypeReply& reply);           // 12: "MENU_ITEM id event ..."
    virtual bool OnMessage(const SkypeReply& reply);            // 13: "MESSAGE n property value"
    virtual bool OnCreateApplication(const SkypeReply& reply);  // 14: "CREATE APPLICATION name"
    virtual bool OnDeleteApplication(const SkypeReply& reply);  // 15: "DELETE APPLICATION name"
    virtual bool OnApplication(const SkypeReply& reply);        // 16: "APPLICATION name property ..."
    virtual bool OnChats(const SkypeReply& reply);              // 17: "CHATS a, b"
    virtual bool OnChat(const SkypeReply& reply);               // 18: "CHAT name property value"
    virtual bool OnNumberedReply(const SkypeReply& reply);      // 19: a reply that starts with '#'

    // Broadcasts the discover message again; true when it was delivered. Caller's thread.
    bool Rediscover();

    // Commands; each returns SendCommand's result.
    bool SetAvatar(const std::string& path);  // "SET AVATAR 1 " path, as given
    bool SearchFriends();                     // "SEARCH FRIENDS"
    bool RequestUiLanguage();                 // "GET UI_LANGUAGE"
    bool CreateMenuItem(const std::string& id, const std::string& context, const std::string& caption,
                        const std::string& icon, bool enabled);
    bool DeleteMenuItem(const std::string& id);                                    // "DELETE MENU_ITEM " id
    bool SendChatMessage(const std::u16string& user, const std::u16string& text);  // "MESSAGE user text"
    bool CreateApplication(const std::string& name);  // "CREATE APPLICATION " name
    bool OpenContacts();                              // "OPEN CONTACTS"
    bool OpenIm(const std::string& user);             // "OPEN IM " user

    // Readers, on any thread; each returns a copy.
    bool IsAttached() const { return GetSkypeWindow() != 0; }
    SkypeWindow GetSkypeWindow() const;
    SkypeWindow GetOwnWindow() const;
    std::string GetUserHandle() const;  // as Skype last reported it; empty until then
    std::string GetUiLanguage() const;
    std::vector<std::string> GetFriends() const;
    std::map<std::string, SkypeUser> GetUsers() const;
    std::optional<SkypeUser> FindUser(const std::string& handle) const;
    std::vector<SkypeMessage> GetMessages() const;
    std::optional<SkypeMessage> FindMessage(int32_t id) const;  // the first record with that id
    std::vector<SkypeChat> GetChats() const;
    std::vector<SkypeApplication> GetApplications() const;  // in the order of creation
    std::optional<SkypeApplication> FindApplication(const std::string& name) const;  // the first
    int32_t GetLastErrorCode() const;
    std::string GetLastErrorText() const;

    // The link constructed last (the one link object of a program).
    static SkypeLink* Instance();

protected:
    // For a derived class's start values (the player's link starts with a language of its own).
    void SetUiLanguage(std::string language);

private:
    class Events;
    void HandleAttachStatus(SkypeWindow skype, uint32_t status);
    bool HandleCopyData(SkypeWindow sender, const SkypeReply& reply);
    bool DeliverCommand(const std::string& command);
    void ForgetSkypeWindow();

    std::unique_ptr<SkypeTransport> transport_;
    std::unique_ptr<Events> events_;
    bool started_ = false;

    mutable std::mutex lock_;  // guards everything below
    SkypeWindow skypeWindow = 0;
    SkypeWindow lastAttachedWindow = 0;  // kept when a lost command forgets skypeWindow
    int32_t lastErrorCode = 0;
    std::string lastErrorText;
    std::string userHandle;
    std::string uiLanguage;
    std::map<std::string, SkypeUser> users;
    std::vector<std::string> friends;
    std::vector<SkypeMessage> messages;
    std::vector<SkypeApplication> applications;
    std::vector<SkypeChat> chats;
};
