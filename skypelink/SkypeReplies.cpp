// The reply dispatcher and the handlers that keep what Skype reports in the link's tables.
#include "skypelink/SkypeErrorLog.h"
#include "skypelink/SkypeLink.h"

namespace {

// Words 1 to 9,999 of a USERS or CHATS reply.
constexpr size_t NAME_LIST_MAX_WORDS = 9999;

// "name, name, name": every name but the last loses its last character (the comma).
std::vector<std::string> NameList(std::string_view text) {
    std::vector<std::string_view> words = SplitReplyWords(text, 1, NAME_LIST_MAX_WORDS);
    std::vector<std::string> names;
    names.reserve(words.size());
    for (size_t i = 0; i < words.size(); ++i) {
        std::string_view word = words[i];
        // The split never returns an empty word, so there is a character to remove. "USERS ann,
        // bob" splits into "ann," and "bob", which become "ann" and "bob".
        if (i + 1 < words.size()) word.remove_suffix(1);
        names.emplace_back(word);
    }
    return names;
}

}  // namespace

bool SkypeLink::OnCopyData(const SkypeReply& reply) {
    if (reply.cbData == 0 || reply.lpData == nullptr) return true;
    try {
        std::string_view text = ReplyText(reply);
        if (!text.empty() && text[0] == '#') return OnNumberedReply(reply);
        ReplyWords w(reply);
        const std::string first = w[0];
        if (first == "ERROR") return OnError(reply);
        if (first == "CURRENTUSERHANDLE") return OnCurrentUserHandle(reply);
        if (first == "USER") return OnUser(reply);
        if (first == "UI_LANGUAGE") return OnUiLanguage(reply);
        if (first == "MENU_ITEM") return OnMenuItem(reply);
        if (first == "AVATAR") return OnAvatar(reply);
        if (first == "USERS") return OnUsers(reply);
        if (first == "MESSAGE") return OnMessage(reply);
        if (first == "CHATS") return OnChats(reply);
        if (first == "CHAT") return OnChat(reply);
        if (first == "CREATE" && w[1] == "APPLICATION") return OnCreateApplication(reply);
        if (first == "DELETE" && w[1] == "APPLICATION") return OnDeleteApplication(reply);
        if (first == "APPLICATION") return OnApplication(reply);
        return true;
    } catch (...) {
        // A handler that fails ends the handling of this reply; what it changed stays.
        return true;
    }
}

bool SkypeLink::OnError(const SkypeReply& reply) {
    ReplyWords w(reply);
    SkypeErrorLog::Process().Append(reply.dwData, w.Text());
    std::lock_guard<std::mutex> hold(lock_);
    lastErrorCode = ParseReplyNumber(w[1]);
    lastErrorText = std::string(w.Text());
    return true;
}

bool SkypeLink::OnCurrentUserHandle(const SkypeReply& reply) {
    // Kept as Skype reported it: whether a handle can name a file is decided where it does.
    ReplyWords w(reply);
    std::lock_guard<std::mutex> hold(lock_);
    userHandle = w[1];
    return true;
}

bool SkypeLink::OnUiLanguage(const SkypeReply& reply) {
    ReplyWords w(reply);
    std::lock_guard<std::mutex> hold(lock_);
    uiLanguage = w[1];
    return true;
}

bool SkypeLink::OnAvatar(const SkypeReply& reply) {
    // The answer to SET AVATAR: a number and the path; nothing is kept.
    return true;
}

bool SkypeLink::OnMenuItem(const SkypeReply& reply) {
    return true;
}

bool SkypeLink::OnNumberedReply(const SkypeReply& reply) {
    return true;
}

bool SkypeLink::OnUser(const SkypeReply& reply) {
    ReplyWords w(reply);
    const std::string handle = w[1];
    if (handle.empty()) return false;
    const std::string property = w[2];
    const std::string value = w[3];  // one word: a full name keeps only its first word
    std::lock_guard<std::mutex> hold(lock_);
    auto it = users.find(handle);
    if (it == users.end()) it = users.emplace(handle, SkypeUser{handle, "", "", "", this}).first;
    SkypeUser& user = it->second;
    if (property == "FULLNAME") {
        user.fullName = value;
    } else if (property == "COUNTRY") {
        user.country = value;
    } else if (property == "ONLINESTATUS") {
        user.onlineStatus = value;
    }
    return true;
}

bool SkypeLink::OnMessage(const SkypeReply& reply) {
    ReplyWords w(reply);
    const int32_t id = ParseReplyNumber(w[1]);
    if (id == 0) return false;
    const std::string property = w[2];
    std::lock_guard<std::mutex> hold(lock_);
    SkypeMessage* record = nullptr;
    for (SkypeMessage& message : messages) {
        if (message.id == id) {
            record = &message;
            break;
        }
    }
    if (record == nullptr) {
        SkypeMessage added;
        added.id = id;
        added.owner = this;
        messages.push_back(std::move(added));
        record = &messages.back();
    }
    if (property == "STATUS") {
        record->status = w[3];
    } else if (property == "TYPE") {
        record->type = w[3];
    } else if (property == "PARTNER_HANDLE") {
        record->partnerHandle = w[3];
    } else if (property == "CHATNAME") {
        record->chatName = w[3];
    } else if (property == "PARTNER_DISPNAME") {
        record->partnerDisplayName = std::string(ReplyTextAfterBlanks(w.Text(), 3));
    } else if (property == "BODY") {
        record->body = std::string(ReplyTextAfterBlanks(w.Text(), 3));
    }
    return true;
}

bool SkypeLink::OnChat(const SkypeReply& reply) {
    ReplyWords w(reply);
    const std::string name = w[1];
    const std::string property = w[2];
    std::lock_guard<std::mutex> hold(lock_);
    for (SkypeChat& chat : chats) {
        if (chat.name != name) continue;
        if (property == "TOPIC") {
            chat.topic = std::string(ReplyTextAfterBlanks(w.Text(), 3));
        } else if (property == "FRIENDLYNAME") {
            chat.friendlyName = std::string(ReplyTextAfterBlanks(w.Text(), 3));
        }
        return true;
    }
    return false;  // a CHAT notification never adds a chat
}

// Replaces the whole friend list instead of merging into it. The names are parsed before the lock
// is taken, which keeps the locked part short. A bare "USERS" empties the list.
bool SkypeLink::OnUsers(const SkypeReply& reply) {
    std::vector<std::string> names = NameList(ReplyText(reply));
    std::lock_guard<std::mutex> hold(lock_);
    friends = std::move(names);
    return true;
}

// Builds a new list and puts it in place of the old one, so topics and friendly names stored
// earlier are dropped, even for a chat that is listed again.
bool SkypeLink::OnChats(const SkypeReply& reply) {
    std::vector<std::string> names = NameList(ReplyText(reply));
    std::vector<SkypeChat> list;
    list.reserve(names.size());
    for (std::string& name : names) list.push_back(SkypeChat{std::move(name), "", "", this});
    std::lock_guard<std::mutex> hold(lock_);
    chats = std::move(list);
    return true;
}

bool SkypeLink::OnCreateApplication(const SkypeReply& reply) {
    ReplyWords w(reply);
    const std::string name = w[2];
    if (name.empty()) return false;
    std::lock_guard<std::mutex> hold(lock_);
    applications.emplace_back(this, name);  // a second report of a name adds a second application
    return true;
}

bool SkypeLink::OnDeleteApplication(const SkypeReply& reply) {
    ReplyWords w(reply);
    const std::string name = w[2];
    if (name.empty()) return false;
    std::lock_guard<std::mutex> hold(lock_);
    for (auto it = applications.begin(); it != applications.end(); ++it) {
        if (it->name == name) {
            applications.erase(it);
            return true;
        }
    }
    return false;
}

bool SkypeLink::OnApplication(const SkypeReply& reply) {
    ReplyWords w(reply);
    const std::string name = w[1];
    const std::string property = w[2];
    bool (SkypeApplication::*handler)(const SkypeReply&) = nullptr;
    if (property == "CONNECTABLE") {
        handler = &SkypeApplication::OnConnectable;
    } else if (property == "CONNECTING") {
        handler = &SkypeApplication::OnConnecting;
    } else if (property == "STREAMS") {
        handler = &SkypeApplication::OnStreams;
    } else if (property == "DATAGRAM") {
        handler = &SkypeApplication::OnDatagram;
    } else {
        return false;
    }
    // The application handlers change only their own peer table and send nothing, so they run
    // on the link's own record, under the lock.
    std::lock_guard<std::mutex> hold(lock_);
    for (SkypeApplication& application : applications) {
        if (application.name == name) return (application.*handler)(reply);
    }
    return false;
}
