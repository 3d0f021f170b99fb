// The publish request as the editor panel fills it: the form's texts and choices, the
// avatar's outfit and the chat sequence, and the publish type the form's privacy boxes give.
// Platform-free: the caller hands over 8-bit (ANSI) forms of the passwords.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/net/PublishMessages.h"
#include "editor/publish/ActorOutfit.h"

// Where a successful publish hands the avatar: nowhere (the form's publish button), the
// player, or the Skype picture and then the player.
enum PublishTarget : uint8_t {
    PUBLISH_TARGET_FORM = 0,
    PUBLISH_TARGET_PLAYER = 1,
    PUBLISH_TARGET_SKYPE = 2,
};

// The publish types: 0 public, 1 friends, 2 password, 3 members, 4 handed over (a shortcut).
enum PublishType : uint8_t {
    PUBLISH_PUBLIC = 0,
    PUBLISH_FRIENDS = 1,
    PUBLISH_PASSWORD = 2,
    PUBLISH_MEMBERS = 3,
    PUBLISH_HANDED_OVER = 4,
};

// Any target but the form gives type 4; else the private box (603) unchecked gives 0, and
// checked the radio buttons choose: 604 friends 1, 615 members 3, otherwise (605) 2.
uint8_t PublishTypeOf(uint8_t target, bool privateChecked, bool friendsChecked, bool membersChecked);

// One entry of the chat sequence as it travels: its action's key and its text.
struct PublishChatLine {
    uint32_t actionKey = 0;
    std::u16string text;
};

struct PublishForm {
    std::u16string userName;     // 610
    std::string passwordDigest;  // of 611, by the password rule (LoginPassword.h)
    uint8_t direction = 0;
    int32_t accessoryId = 0;  // the accessory chosen on its page
    std::vector<PublishChatLine> chat;
    std::u16string nickname;   // 601
    std::u16string signature;  // 606
    std::u16string thirdText;  // 607
    uint8_t list608 = 0;
    uint8_t list609 = 0;
    uint8_t publishType = PUBLISH_PUBLIC;
    uint8_t language = 0;
    std::string publishPasswordAnsi;  // 602, hashed here
};

// Fills every field of the request from the form and the outfit. An empty chat sequence
// goes as one entry (1353, empty text). The publish password is always hashed; the request
// carries the digest only for type 2.
void FillPublishRequest(const PublishForm& form, const ActorOutfit& outfit, PublishRequest& request);
