// The simulated client's users, programs, transcript and spontaneous notifications.
#include "tools/skypesim/SimWorld.h"

#include <algorithm>

// Holds the simulated client's state and queues what it says in outbox_; nothing is sent from
// here. A window becomes a session in OnDiscover, which takes its user from route_, and OnCommand
// carries out its commands only while that session is attached. Detached sessions stay in the map,
// so a returning window finds its old id and user. Notices pick their receivers by user and
// attached state, and each command is recorded in transcript_ whether or not it is carried out.
std::vector<std::string> SplitWords(const std::string& text) {
    // One empty word to start with and another at each blank, so empty text gives one empty word
    // and two blanks in a row give an empty word between them. Word positions thus agree with the
    // blanks TextAfter counts.
    std::vector<std::string> words(1);
    for (char c : text) {
        if (c == ' ') {
            words.emplace_back();
        } else {
            words.back() += c;
        }
    }
    return words;
}

// Two blanks into "MESSAGE bob hi there" gives "hi there", its own blank untouched. Too few blanks
// give an empty string, as does text that ends at the last blank counted.
std::string TextAfter(const std::string& text, size_t blanks) {
    size_t at = 0;
    for (size_t i = 0; i < blanks; ++i) {
        at = text.find(' ', at);
        if (at == std::string::npos) return {};
        ++at;
    }
    return text.substr(at);
}

bool SimWorld::AddUser(const std::string& handle) {
    if (handle.empty() || handle.find(' ') != std::string::npos || FindUser(handle) != nullptr) return false;
    SimUser user;
    user.handle = handle;
    user.fullName = handle + " Sim";
    users_.push_back(user);
    if (route_.empty()) route_ = handle;
    return true;
}

// The pointer leads into users_, a vector, so it must not be kept across an AddUser, which may
// move the elements.
SimUser* SimWorld::FindUser(const std::string& handle) {
    for (SimUser& user : users_) {
        if (user.handle == handle) return &user;
    }
    return nullptr;
}

std::vector<std::string> SimWorld::UserHandles() const {
    std::vector<std::string> handles;
    for (const SimUser& user : users_) handles.push_back(user.handle);
    return handles;
}

// Sessions copy route_ when they are created, so a change here reaches only windows that
// OnDiscover has not seen yet.
bool SimWorld::Route(const std::string& handle) {
    if (FindUser(handle) == nullptr) return false;
    route_ = handle;
    return true;
}

uint32_t SimWorld::OnDiscover(ClientWindow window, uint32_t processId) {
    if (route_.empty()) return 3;
    auto known = sessionOfWindow_.find(window);
    SimSession* session = nullptr;
    if (known != sessionOfWindow_.end()) {
        session = &sessions_[known->second];
    } else {
        SimSession added;
        added.id = nextSession_++;
        added.window = window;
        added.processId = processId;
        added.user = route_;
        // Detached until the mode below says otherwise: a program that is refused at its first
        // discover gets no notices, and its commands are turned away.
        added.state = SimSession::DETACHED;
        session = &sessions_.emplace(added.id, added).first->second;
        sessionOfWindow_[window] = added.id;
    }
    switch (attachMode_) {
        case ATTACH_OK:
            AttachSession(*session);
            return 0;
        case ATTACH_PENDING:
            // Pending mode holds up only those not attached yet; an attached program keeps its
            // state and is answered 0.
            if (session->state != SimSession::ATTACHED) session->state = SimSession::PENDING;
            return session->state == SimSession::ATTACHED ? 0 : 1;
        case ATTACH_REFUSE:
            return 2;
        case ATTACH_UNAVAILABLE:
            return 3;
    }
    return 3;
}

void SimWorld::AttachSession(SimSession& session) {
    session.state = SimSession::ATTACHED;
    Send(session, "CURRENTUSERHANDLE " + session.user);
}

int SimWorld::Grant() {
    int granted = 0;
    for (auto& [id, session] : sessions_) {
        if (session.state != SimSession::PENDING) continue;
        SimOutgoing attach;
        attach.kind = SimOutgoing::ATTACH_STATUS;
        attach.session = id;
        attach.status = 0;
        // The program was told 1 at its discover, so status 0 has to be queued ahead of the handle
        // line that AttachSession adds.
        outbox_.push_back(attach);
        AttachSession(session);
        ++granted;
    }
    return granted;
}

bool SimWorld::OnCommand(ClientWindow window, uint32_t dwData, const char* bytes, uint32_t cbData) {
    SimTranscriptEntry entry;
    entry.dwData = dwData;
    entry.cbData = cbData;
    std::string all(bytes != nullptr ? bytes : "", bytes != nullptr ? cbData : 0);
    // A sender may count the terminating zero: five bytes holding PING and a zero give the text
    // PING, while entry.cbData still says 5. Null bytes give empty text.
    entry.text = all.substr(0, all.find('\0'));
    auto known = sessionOfWindow_.find(window);
    SimSession* session = nullptr;
    if (known != sessionOfWindow_.end() && sessions_[known->second].state == SimSession::ATTACHED) {
        session = &sessions_[known->second];
        entry.session = session->id;
        entry.user = session->user;
    }
    // Being unattached is checked first, so such a command does not use up one of the failures
    // FailSends asked for.
    if (session == nullptr) {
        entry.result = "unattached";
    } else if (failSends_ > 0) {
        --failSends_;
        entry.result = "refused";
    } else {
        entry.result = "ok";
    }
    transcript_.push_back(entry);
    if (entry.result != "ok") return false;
    // The answer goes before whatever the command made the client tell.
    const size_t before = outbox_.size();
    std::string reply = Execute(*session, entry.text);
    if (!reply.empty()) {
        SimOutgoing out;
        out.session = session->id;
        out.text = reply;
        // With two entries waiting and two more queued by Execute, before is 2 and the reply lands
        // at index 2, behind the old ones and ahead of the new. This relies on Execute only adding
        // at the end.
        outbox_.insert(outbox_.begin() + static_cast<std::ptrdiff_t>(before), out);
    }
    return true;
}

void SimWorld::Detach(SessionId id) {
    auto it = sessions_.find(id);
    if (it == sessions_.end() || it->second.state == SimSession::DETACHED) return;
    SimSession& session = it->second;
    // Copied because the session's own set is emptied before the loop, so that this session no
    // longer counts when the user's applications are looked up.
    std::set<std::string> applications = session.applications;
    session.state = SimSession::DETACHED;
    session.applications.clear();
    session.menuItems.clear();
    for (const std::string& application : applications) {
        if (!UserHasApplication(session.user, application)) CloseStreams(session.user, application);
    }
}

void SimWorld::DetachAll() {
    for (auto& [id, session] : sessions_) {
        session.state = SimSession::DETACHED;
        session.applications.clear();
        session.menuItems.clear();
    }
    streams_.clear();
    outbox_.clear();
}

std::vector<SessionId> SimWorld::LiveSessions() const {
    std::vector<SessionId> live;
    for (const auto& [id, session] : sessions_) {
        if (session.state != SimSession::DETACHED) live.push_back(id);
    }
    return live;
}

const SimSession* SimWorld::FindSession(SessionId id) const {
    auto it = sessions_.find(id);
    return it == sessions_.end() ? nullptr : &it->second;
}

void SimWorld::Send(const SimSession& session, const std::string& text) {
    SimOutgoing out;
    out.session = session.id;
    out.text = text;
    outbox_.push_back(out);
}

void SimWorld::SendToUser(const std::string& user, const std::string& text) {
    for (const auto& [id, session] : sessions_) {
        if (session.user == user && session.state == SimSession::ATTACHED) Send(session, text);
    }
}

int SimWorld::Notify(const std::string& user, const SimOutgoing& pattern) {
    int reached = 0;
    for (const auto& [id, session] : sessions_) {
        if (session.user != user || session.state != SimSession::ATTACHED) continue;
        // Only the receiver is filled in; kind, dwData and the zero and foreign flags go out as
        // the caller set them.
        SimOutgoing out = pattern;
        out.session = id;
        outbox_.push_back(out);
        ++reached;
    }
    return reached;
}

int SimWorld::SendChat(const std::string& from, const std::string& to, const std::string& body) {
    SimMessage message;
    // The first message is 101 and its timestamp 1700000101. Ids follow the list's length, so
    // removing a message would make a later one repeat an id.
    message.id = static_cast<int>(messages_.size()) + 101;
    message.from = from;
    message.to = to;
    message.body = body;
    message.timestamp = 1700000000 + message.id;
    // Ordering the two handles gives both directions one chat: demo.b to demo.a and the way back
    // are both #demo.a/$demo.b;1.
    const std::string& low = std::min(from, to);
    const std::string& high = std::max(from, to);
    message.chatName = "#" + low + "/$" + high + ";1";
    messages_.push_back(message);
    const std::string id = std::to_string(message.id);
    SendToUser(from, "MESSAGE " + id + " STATUS SENDING");
    SendToUser(from, "MESSAGE " + id + " STATUS SENT");
    if (to != from) SendToUser(to, "MESSAGE " + id + " STATUS RECEIVED");
    return message.id;
}

int SimWorld::ClickMenuItem(const std::string& user, const std::string& item, const std::string& chatUsers) {
    int reached = 0;
    for (const auto& [id, session] : sessions_) {
        if (session.user != user || session.state != SimSession::ATTACHED) continue;
        auto found = session.menuItems.find(item);
        if (found == session.menuItems.end()) continue;
        Send(session, "MENU_ITEM " + item + " CLICKED " + chatUsers + " CONTEXT " + found->second.context);
        ++reached;
    }
    return reached;
}

void SimWorld::SetLanguage(const std::string& user, const std::string& language) {
    if (SimUser* found = FindUser(user)) found->language = language;
    SendToUser(user, "UI_LANGUAGE " + language);
}

void SimWorld::SetOnlineStatus(const std::string& user, const std::string& status) {
    SimUser* found = FindUser(user);
    if (found == nullptr) return;
    found->onlineStatus = status;
    for (const SimUser& other : users_) {
        if (other.handle != user) SendToUser(other.handle, "USER " + user + " ONLINESTATUS " + status);
    }
}

// Every other simulated user is a friend, with the user's own contacts added. A contact may bear a
// simulated user's handle, hence the removal of duplicates, which needs the sorted order because
// unique compares neighbours only.
std::vector<std::string> SimWorld::Friends(const std::string& user) const {
    std::vector<std::string> friends;
    for (const SimUser& other : users_) {
        if (other.handle == user) {
            friends.insert(friends.end(), other.contacts.begin(), other.contacts.end());
        } else {
            friends.push_back(other.handle);
        }
    }
    std::sort(friends.begin(), friends.end());
    friends.erase(std::unique(friends.begin(), friends.end()), friends.end());
    return friends;
}

namespace {

std::string JoinNames(const std::vector<std::string>& names) {
    std::string list;
    // The first name brings the blank after the keyword: "USERS demo.a, demo.b". With no names the
    // keyword stands alone.
    for (const std::string& name : names) list += (list.empty() ? " " : ", ") + name;
    return list;
}

}  // namespace

void SimWorld::NotifyFriends(const std::string& user) {
    SendToUser(user, "USERS" + JoinNames(Friends(user)));
}

void SimWorld::NotifyChats(const std::string& user) {
    SendToUser(user, "CHATS" + JoinNames(ChatNames(user)));
}

std::vector<std::string> SimWorld::ChatNames(const std::string& user) const {
    std::vector<std::string> names;
    for (const SimMessage& message : messages_) {
        if (message.from != user && message.to != user) continue;
        // A linear search rather than a set keeps the chats in the order of their first message.
        if (std::find(names.begin(), names.end(), message.chatName) == names.end())
            names.push_back(message.chatName);
    }
    return names;
}
