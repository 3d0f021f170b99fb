// The records the link keeps of what Skype reported: users, chat messages and chats.
// Every text is 8-bit as Skype sent it (UTF-8). Accessors of the link hand out copies.
#pragma once

#include <cstdint>
#include <string>

class SkypeLink;

struct SkypeUser {
    std::string handle;        // also the key of the link's user table
    std::string onlineStatus;  // last ONLINESTATUS value
    std::string fullName;      // last FULLNAME value (its first word only)
    std::string country;       // last COUNTRY value
    SkypeLink* owner = nullptr;
};

struct SkypeMessage {
    int32_t id = 0;                  // Skype's message number
    std::string type;                // TYPE value
    std::string status;              // STATUS value, for example "SENT" or "RECEIVED"
    std::string partnerDisplayName;  // PARTNER_DISPNAME value
    std::string partnerHandle;       // PARTNER_HANDLE value
    std::string body;                // BODY value, the chat text
    std::string chatName;            // CHATNAME value
    SkypeLink* owner = nullptr;      // the link the requests below go through

    // "GET MESSAGE <id> PARTNER_DISPNAME", "... PARTNER_HANDLE", "... BODY" through the owner's
    // SendCommand; each returns its result (false without an owner).
    bool RequestPartnerDisplayName() const;
    bool RequestPartnerHandle() const;
    bool RequestBody() const;
};

struct SkypeChat {
    std::string name;
    std::string topic;
    std::string friendlyName;
    SkypeLink* owner = nullptr;
};
