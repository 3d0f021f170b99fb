// PublishFlowHost: what the publish, load and new-avatar flows ask of the editor beyond the
// editor panel's own controls - its dialogs and web pages, the service connection, the
// remembered login, the profile panel and the hand-overs. The editor panel's window
// implements it; tests implement it with records.
#pragma once

#include <cstdint>
#include <string>

#include "editor/publish/ActorOutfit.h"

class NetMessage;

// The avatar as its publish request carried it, kept until the reply: the profile panel,
// the snapshot and the hand-over are of this one, whatever the panel's avatar has become
// meanwhile (the panel is not modal while a publish is under way).
struct SentAvatar {
    uint8_t target = 0;  // where a success hands it (PublishTarget)
    std::u16string userName;
    ActorOutfit outfit;
    int32_t direction = 0;
    // The first chat entry, which the snapshot poses: its action's key (-1 none) and text.
    bool hasChat = false;
    int32_t firstActionKey = -1;
    std::u16string firstText;
};

// What the profile panel shows after a successful publish.
struct ProfileFill {
    std::u16string userName;
    std::u16string miniPageSnippet;
    std::u16string embedSnippet;
    std::u16string number;
    std::string cardLink;     // empty when the page address was not the web site's
    std::string pageAddress;  // likewise
};

class PublishFlowHost {
public:
    virtual ~PublishFlowHost() = default;

    // The message dialog with title 115; owned: the editor panel is its owner, so the
    // answer names it.
    virtual void ShowMessage(uint32_t textId, int32_t mode, bool owned, int32_t value) = 0;
    // The count dialog confirming the price; its answer carries no owner.
    virtual void OpenPriceConfirmation(int32_t price) = 0;
    virtual void OpenLoginPanel() = 0;
    virtual void OpenRegistrationPage() = 0;
    // A page of the web site in the browser (one quoted http or https argument).
    virtual void OpenWebPage(const std::string& address) = 0;
    virtual std::string WebBase() = 0;  // ends in a slash
    virtual std::string ApiHost() = 0;

    // The service: a new connection, the request, the end of the connection.
    virtual bool Connect() = 0;
    virtual bool Send(const NetMessage& request) = 0;
    virtual void Shutdown() = 0;
    // The service takes one request at a time: while another one waits for its reply, the
    // request is kept and sent once that one has ended (true). Its reply comes later as that
    // of a request sent now would; so does its failure (no packet), when it cannot be sent.
    virtual bool KeepWhileServiceBusy(const NetMessage& request) = 0;

    // The 8-bit (ANSI) form of a text, as passwords are hashed.
    virtual std::string AnsiOf(const std::u16string& text) = 0;
    // The password box (611) holds the remembered digest it was filled with, unedited.
    virtual bool PasswordIsRememberedDigest() = 0;
    // The selected row of a drop-down list of the form (608, 609); 0 when none.
    virtual int32_t ComboSelection(int32_t id) = 0;
    virtual uint8_t Language() = 0;
    // The remembered login (opt.dat): remember flag, user name, digest.
    virtual void SaveOptions(bool remember, const std::u16string& userName, const std::string& digest) = 0;

    // The profile panel (widget 104).
    virtual bool ProfilePanelOpen() = 0;
    virtual void CloseProfilePanel() = 0;
    virtual void BringProfilePanelToFront() = 0;
    // Opens it with the texts, then takes the snapshot of the published avatar for it.
    virtual void OpenProfilePanel(const ProfileFill& fill, const SentAvatar& avatar) = 0;
    // The snapshot as the Skype picture; false when there is none or Skype refused it.
    virtual bool SetSkypePicture() = 0;
    // The published avatar to the player; false on failure.
    virtual bool HandOver(const SentAvatar& avatar) = 0;
};
