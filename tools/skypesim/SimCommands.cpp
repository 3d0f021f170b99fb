// The simulated client's answers to the commands of the desktop API that the programs send.
#include <algorithm>

#include "tools/skypesim/SimWorld.h"

namespace {

bool IsUtf8(const std::string& text) {
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t length = 0;
        uint32_t least = 0;
        if ((c & 0xE0) == 0xC0) {
            length = 2, least = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3, least = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4, least = 0x10000;
        } else {
            return false;
        }
        if (i + length > text.size()) return false;
        uint32_t code = c & (0xFF >> (length + 1));
        for (size_t k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

bool Ends(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

std::string SimWorld::Execute(SimSession& session, const std::string& command) {
    if (command.empty()) return "ERROR 4 Empty command";
    if (!IsUtf8(command)) return "ERROR 548 Invalid UTF-8 text";
    const std::vector<std::string> w = SplitWords(command);
    auto word = [&](size_t n) { return n < w.size() ? w[n] : std::string(); };
    const std::string first = word(0);
    if (command == "PING") return "PONG";
    if (first == "PROTOCOL") return "PROTOCOL " + (word(1).empty() ? std::string("1") : word(1));
    if (command == "SEARCH FRIENDS") {
        std::string list;
        for (const std::string& name : Friends(session.user)) list += (list.empty() ? " " : ", ") + name;
        return "USERS" + list;
    }
    if (command == "SEARCH CHATS") {
        std::string list;
        for (const std::string& name : ChatNames(session.user)) list += (list.empty() ? " " : ", ") + name;
        return "CHATS" + list;
    }
    if (first == "GET") return ExecuteGet(session, w, command);
    if (first == "SET" && word(1) == "AVATAR") {
        const std::string path = TextAfter(command, 3);
        if (word(2) != "1" || path.empty() || !fileReadable || !fileReadable(path))
            return "ERROR 114 Invalid avatar file";
        return "AVATAR 1 " + path;
    }
    if ((first == "CREATE" || first == "DELETE") && word(1) == "MENU_ITEM")
        return ExecuteMenuItem(session, command);
    if (first == "MESSAGE") return ExecuteMessage(session, command);
    if (first == "CREATE" || first == "DELETE" || first == "ALTER")
        return ExecuteApplication(session, w, command);
    if (command == "OPEN CONTACTS") return command;
    if (first == "OPEN" && word(1) == "IM" && !word(2).empty()) return command;
    return "ERROR 2 Unknown command";
}

std::string SimWorld::ExecuteGet(SimSession& session, const std::vector<std::string>& w,
                                 const std::string& command) {
    auto word = [&](size_t n) { return n < w.size() ? w[n] : std::string(); };
    const std::string what = word(1);
    if (command == "GET CURRENTUSERHANDLE") return "CURRENTUSERHANDLE " + session.user;
    if (command == "GET UI_LANGUAGE") return "UI_LANGUAGE " + FindUser(session.user)->language;
    if (what == "USER" && w.size() == 4) {
        const SimUser* user = FindUser(word(2));
        if (user == nullptr) return "ERROR 8 Invalid user handle";
        const std::string property = word(3);
        std::string value;
        if (property == "FULLNAME" || property == "DISPLAYNAME") {
            value = user->fullName;
        } else if (property == "COUNTRY") {
            value = user->country;
        } else if (property == "ONLINESTATUS") {
            value = user->onlineStatus;
        } else {
            return "ERROR 7 Invalid property";
        }
        return "USER " + user->handle + " " + property + " " + value;
    }
    if (what == "MESSAGE" && w.size() == 4) {
        int id = 0;
        for (char c : word(2)) id = (c >= '0' && c <= '9' && id < 100000000) ? id * 10 + (c - '0') : -1;
        if (id <= 0) return "ERROR 11 Invalid message id";
        return MessageProperty(session.user, id, word(3));
    }
    if (what == "CHAT" && w.size() == 4) {
        for (const std::string& name : ChatNames(session.user)) {
            if (name != word(2)) continue;
            if (word(3) == "TOPIC") return "CHAT " + name + " TOPIC ";
            if (word(3) == "FRIENDLYNAME")
                return "CHAT " + name + " FRIENDLYNAME " + name.substr(1, name.find('/') - 1);
            return "ERROR 7 Invalid property";
        }
        return "ERROR 14 Invalid chat name";
    }
    if (what == "APPLICATION") return ExecuteApplication(session, w, command);
    return "ERROR 7 Invalid property";
}

std::string SimWorld::MessageProperty(const std::string& user, int id, const std::string& property) {
    for (const SimMessage& message : messages_) {
        if (message.id != id || (message.from != user && message.to != user)) continue;
        const std::string partner = message.from == user ? message.to : message.from;
        const std::string prefix = "MESSAGE " + std::to_string(id) + " " + property + " ";
        if (property == "STATUS") return prefix + (message.from == user ? "SENT" : "RECEIVED");
        if (property == "TYPE") return prefix + "SAID";
        if (property == "PARTNER_HANDLE") return prefix + partner;
        if (property == "PARTNER_DISPNAME") {
            const SimUser* other = FindUser(partner);
            return prefix + (other != nullptr ? other->fullName : partner);
        }
        if (property == "BODY") return prefix + message.body;
        if (property == "CHATNAME") return prefix + message.chatName;
        if (property == "TIMESTAMP") return prefix + std::to_string(message.timestamp);
        return "ERROR 7 Invalid property";
    }
    return "ERROR 11 Invalid message id";
}

std::string SimWorld::ExecuteMenuItem(SimSession& session, const std::string& command) {
    const std::vector<std::string> w = SplitWords(command);
    const std::string id = w.size() > 2 ? w[2] : std::string();
    if (id.empty()) return "ERROR 547 Invalid menu item command";
    if (w[0] == "DELETE") {
        if (session.menuItems.erase(id) == 0) return "ERROR 546 Unknown menu item";
        return "DELETE MENU_ITEM " + id;
    }
    // CREATE MENU_ITEM id CONTEXT context CAPTION "caption" [ICON path] ENABLED true|false;
    // the caption is not escaped, so it is read from both ends.
    SimMenuItem item;
    std::string rest = command;
    if (Ends(rest, " ENABLED true")) {
        rest.resize(rest.size() - 13);
    } else if (Ends(rest, " ENABLED false")) {
        item.enabled = false;
        rest.resize(rest.size() - 14);
    } else {
        return "ERROR 547 Invalid menu item command";
    }
    const std::string head = "CREATE MENU_ITEM " + id + " CONTEXT ";
    if (rest.compare(0, head.size(), head) != 0) return "ERROR 547 Invalid menu item command";
    size_t contextEnd = rest.find(' ', head.size());
    if (contextEnd == std::string::npos) return "ERROR 547 Invalid menu item command";
    item.context = rest.substr(head.size(), contextEnd - head.size());
    const std::string captionHead = " CAPTION \"";
    if (rest.compare(contextEnd, captionHead.size(), captionHead) != 0)
        return "ERROR 547 Invalid menu item command";
    size_t captionStart = contextEnd + captionHead.size();
    size_t icon = rest.rfind("\" ICON ");
    size_t captionEnd = icon != std::string::npos && icon >= captionStart ? icon : rest.size() - 1;
    if (captionEnd < captionStart || rest[captionEnd] != '"') return "ERROR 547 Invalid menu item command";
    item.caption = rest.substr(captionStart, captionEnd - captionStart);
    if (captionEnd != rest.size() - 1) item.icon = rest.substr(captionEnd + 7);
    if (session.menuItems.count(id) != 0) return "ERROR 545 Menu item already exists";
    session.menuItems[id] = item;
    return "CREATE MENU_ITEM " + id;
}

std::string SimWorld::ExecuteMessage(SimSession& session, const std::string& command) {
    const std::vector<std::string> w = SplitWords(command);
    const std::string targets = w.size() > 1 ? w[1] : std::string();
    const std::string body = TextAfter(command, 2);
    if (targets.empty()) return "ERROR 8 Invalid user handle";
    if (body.empty()) return "ERROR 43 Cannot send empty message";
    std::vector<std::string> to;
    size_t start = 0;
    for (size_t comma; (comma = targets.find(',', start)) != std::string::npos; start = comma + 1) {
        to.push_back(targets.substr(start, comma - start));
    }
    to.push_back(targets.substr(start));
    const std::vector<std::string> friends = Friends(session.user);
    for (const std::string& user : to) {
        if (std::find(friends.begin(), friends.end(), user) == friends.end())
            return "ERROR 8 Invalid user handle";
    }
    for (const std::string& user : to) SendChat(session.user, user, body);
    // The program that sent it hears SENDING from the command, then the notifications.
    return std::string();
}
