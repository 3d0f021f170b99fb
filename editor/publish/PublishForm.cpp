// Filling the publish request from the editor panel's form and the avatar.
#include "editor/publish/PublishForm.h"

#include "editor/net/Md5.h"

// Turns the form's privacy choices into a publish type and copies form and outfit into the
// request. The two steps are separate: FillPublishRequest takes form.publishType as given, so the
// caller sets it beforehand. If both radio flags are set, friends wins over members.
uint8_t PublishTypeOf(uint8_t target, bool privateChecked, bool friendsChecked, bool membersChecked) {
    if (target != PUBLISH_TARGET_FORM) return PUBLISH_HANDED_OVER;
    if (!privateChecked) return PUBLISH_PUBLIC;
    if (friendsChecked) return PUBLISH_FRIENDS;
    if (membersChecked) return PUBLISH_MEMBERS;
    return PUBLISH_PASSWORD;
}

void FillPublishRequest(const PublishForm& form, const ActorOutfit& outfit, PublishRequest& request) {
    request.userName = form.userName;
    request.passwordDigest = form.passwordDigest;
    request.direction = form.direction;
    request.backdrop1 = static_cast<uint32_t>(outfit.BackdropA());
    request.backdrop2 = static_cast<uint32_t>(outfit.BackdropB());
    request.colourIndex = static_cast<uint8_t>(outfit.colourIndex);
    request.items = ServiceItemEntriesOf(outfit);
    // Comes from the form's choice, not from the worn slots as in OutfitRecordOf, so the two can
    // differ.
    request.accessory = static_cast<uint32_t>(form.accessoryId);
    // Cleared first so that a request filled twice does not keep the earlier chat lines.
    request.chatEntries.clear();
    for (const PublishChatLine& line : form.chat) request.AddChatEntry(line.actionKey, line.text);
    // An empty sequence goes as the standing action (every avatar's base) saying nothing.
    if (form.chat.empty()) request.AddChatEntry(static_cast<uint32_t>(DEFAULT_BASE_ACTION), u"");
    request.nickname = form.nickname;
    request.signature = form.signature;
    request.thirdText = form.thirdText;
    request.profileList608 = form.list608;
    request.profileList609 = form.list609;
    request.publishType = form.publishType;
    request.language = form.language;
    Md5Hex publishDigest;
    // Runs for every publish type and for an empty password too.
    publishDigest.Hash(form.publishPasswordAnsi.c_str());
    request.publishDigest = publishDigest.GetHex();
}
