// The command texts the programs send to Skype.
#include "framework/strings/Utf8Conversion.h"
#include "skypelink/SkypeLink.h"

// As with the other commands here, true means that SendCommand delivered the text, not that Skype
// carried it out.
bool SkypeLink::SetAvatar(const std::string& path) {
    return SendCommand("SET AVATAR 1 " + path);
}

bool SkypeLink::SearchFriends() {
    return SendCommand("SEARCH FRIENDS");
}

bool SkypeLink::RequestUiLanguage() {
    return SendCommand("GET UI_LANGUAGE");
}

// With id "m1", context "CONTACT", caption "Show", no icon and enabled set, the text is: CREATE
// MENU_ITEM m1 CONTEXT CONTACT CAPTION "Show" ENABLED true.
bool SkypeLink::CreateMenuItem(const std::string& id, const std::string& context, const std::string& caption,
                               const std::string& icon, bool enabled) {
    std::string command = "CREATE MENU_ITEM " + id + " CONTEXT " + context + " CAPTION \"" + caption + "\"";
    // An empty icon leaves out the word ICON as well, so no keyword stands without its value.
    if (!icon.empty()) command += " ICON " + icon;
    command += enabled ? " ENABLED true" : " ENABLED false";
    return SendCommand(std::move(command));
}

bool SkypeLink::DeleteMenuItem(const std::string& id) {
    return SendCommand("DELETE MENU_ITEM " + id);
}

// The one command here that takes UTF-16; both parts are converted, since SendCommand takes a byte
// string.
bool SkypeLink::SendChatMessage(const std::u16string& user, const std::u16string& text) {
    return SendCommand("MESSAGE " + WideToUtf8(user) + " " + WideToUtf8(text));
}

bool SkypeLink::CreateApplication(const std::string& name) {
    return SendCommand("CREATE APPLICATION " + name);
}

bool SkypeLink::OpenContacts() {
    return SendCommand("OPEN CONTACTS");
}

bool SkypeLink::OpenIm(const std::string& user) {
    return SendCommand("OPEN IM " + user);
}

// Sends nothing and returns false when the message has no owner. The answer is not returned here;
// this only asks for it.
bool SkypeMessage::RequestPartnerDisplayName() const {
    return owner != nullptr && owner->SendCommand("GET MESSAGE " + std::to_string(id) + " PARTNER_DISPNAME");
}

bool SkypeMessage::RequestPartnerHandle() const {
    return owner != nullptr && owner->SendCommand("GET MESSAGE " + std::to_string(id) + " PARTNER_HANDLE");
}

bool SkypeMessage::RequestBody() const {
    return owner != nullptr && owner->SendCommand("GET MESSAGE " + std::to_string(id) + " BODY");
}
