// Application channels of the simulated client: programs create them, connect users that run
// the same application, and send datagrams on the streams between them.
#include <algorithm>

#include "tools/skypesim/SimWorld.h"

namespace {

constexpr size_t DATAGRAM_MAX = 1400;

std::string Listed(const std::vector<std::string>& names) {
    std::string list;
    for (const std::string& name : names) list += " " + name;
    return list;
}

}  // namespace

bool SimWorld::UserHasApplication(const std::string& user, const std::string& application) const {
    if (elsewhere_.count({user, application})) return true;
    for (const auto& [id, session] : sessions_) {
        if (session.user == user && session.state == SimSession::ATTACHED &&
            session.applications.count(application))
            return true;
    }
    return false;
}

void SimWorld::SendToApplication(const std::string& user, const std::string& application,
                                 const std::string& text) {
    for (const auto& [id, session] : sessions_) {
        if (session.user == user && session.state == SimSession::ATTACHED &&
            session.applications.count(application))
            Send(session, text);
    }
}

std::vector<std::string> SimWorld::Connectable(const std::string& user,
                                               const std::string& application) const {
    std::vector<std::string> users;
    for (const std::string& other : Friends(user)) {
        const SimUser* found = const_cast<SimWorld*>(this)->FindUser(other);
        if (found != nullptr && found->onlineStatus != "OFFLINE" && UserHasApplication(other, application))
            users.push_back(other);
    }
    return users;
}

std::string SimWorld::StreamList(const std::string& user, const std::string& application) const {
    std::string list;
    for (const SimStream& stream : streams_) {
        if (stream.application != application) continue;
        if (stream.a == user) list += " " + stream.b + ":" + std::to_string(stream.number);
        if (stream.b == user) list += " " + stream.a + ":" + std::to_string(stream.number);
    }
    return list;
}

const SimStream* SimWorld::FindStream(const std::string& user, const std::string& application,
                                      const std::string& token) const {
    for (const SimStream& stream : streams_) {
        if (stream.application != application) continue;
        const std::string number = ":" + std::to_string(stream.number);
        if ((stream.a == user && token == stream.b + number) ||
            (stream.b == user && token == stream.a + number))
            return &stream;
    }
    return nullptr;
}

void SimWorld::TellConnectable(const std::string& user, const std::string& application) {
    SendToApplication(user, application,
                      "APPLICATION " + application + " CONNECTABLE" + Listed(Connectable(user, application)));
}

void SimWorld::TellStreams(const std::string& user, const std::string& application) {
    SendToApplication(user, application,
                      "APPLICATION " + application + " STREAMS" + StreamList(user, application));
}

void SimWorld::CloseStreams(const std::string& user, const std::string& application) {
    std::vector<std::string> others;
    for (auto it = streams_.begin(); it != streams_.end();) {
        if (it->application == application && (it->a == user || it->b == user)) {
            others.push_back(it->a == user ? it->b : it->a);
            it = streams_.erase(it);
        } else {
            ++it;
        }
    }
    for (const std::string& other : others) TellStreams(other, application);
    for (const std::string& other : Friends(user)) {
        if (UserHasApplication(other, application)) TellConnectable(other, application);
    }
}

std::string SimWorld::ExecuteApplication(SimSession& session, const std::vector<std::string>& w,
                                         const std::string& command) {
    auto word = [&](size_t n) { return n < w.size() ? w[n] : std::string(); };
    if (word(1) != "APPLICATION") return "ERROR 2 Unknown command";
    const std::string verb = word(0);
    const std::string name = word(2);
    const std::string& user = session.user;
    if (name.empty()) return "ERROR 540 Invalid application name";
    if (verb == "CREATE") {
        if (w.size() != 3) return "ERROR 540 Invalid application name";
        if (session.applications.count(name)) return "ERROR 541 Application already exists";
        const bool first = !UserHasApplication(user, name);
        session.applications.insert(name);
        if (first) {
            for (const std::string& other : Friends(user)) {
                if (UserHasApplication(other, name)) TellConnectable(other, name);
            }
        }
        return "CREATE APPLICATION " + name;
    }
    if (session.applications.count(name) == 0) return "ERROR 542 Unknown application";
    if (verb == "DELETE") {
        if (w.size() != 3) return "ERROR 540 Invalid application name";
        session.applications.erase(name);
        if (!UserHasApplication(user, name)) CloseStreams(user, name);
        return "DELETE APPLICATION " + name;
    }
    const std::string property = word(3);
    if (verb == "GET") {
        if (property == "CONNECTABLE")
            return "APPLICATION " + name + " CONNECTABLE" + Listed(Connectable(user, name));
        if (property == "CONNECTING") return "APPLICATION " + name + " CONNECTING";
        if (property == "STREAMS") return "APPLICATION " + name + " STREAMS" + StreamList(user, name);
        return "ERROR 7 Invalid property";
    }
    if (verb == "ALTER" && property == "CONNECT") {
        const std::string other = word(4);
        const std::vector<std::string> friends = Friends(user);
        if (w.size() != 5 || std::find(friends.begin(), friends.end(), other) == friends.end())
            return "ERROR 8 Invalid user handle";
        SendToApplication(user, name, "APPLICATION " + name + " CONNECTING " + other);
        const std::vector<std::string> reachable = Connectable(user, name);
        if (std::find(reachable.begin(), reachable.end(), other) != reachable.end()) {
            bool open = false;
            for (const SimStream& stream : streams_) {
                if (stream.application == name &&
                    ((stream.a == user && stream.b == other) || (stream.a == other && stream.b == user)))
                    open = true;
            }
            if (!open) streams_.push_back(SimStream{name, user, other, nextStream_++});
            TellStreams(user, name);
            TellStreams(other, name);
        }
        return "ALTER APPLICATION " + name + " CONNECT " + other;
    }
    if (verb == "ALTER" && property == "DATAGRAM") {
        const std::string token = word(4);
        const SimStream* stream = FindStream(user, name, token);
        if (stream == nullptr) return "ERROR 543 Invalid stream";
        const std::string text = TextAfter(command, 5);
        if (text.size() > DATAGRAM_MAX) return "ERROR 544 Datagram too long";
        const std::string other = stream->a == user ? stream->b : stream->a;
        SendToApplication(
            other, name,
            "APPLICATION " + name + " DATAGRAM " + user + ":" + std::to_string(stream->number) + " " + text);
        if (elsewhere_.count({other, name})) relayed_.push_back(SimRelayed{user, other, name, text});
        return "ALTER APPLICATION " + name + " DATAGRAM " + token;
    }
    return "ERROR 2 Unknown command";
}

void SimWorld::SetRunningElsewhere(const std::string& user, const std::string& application, bool running) {
    const bool before = UserHasApplication(user, application);
    if (running)
        elsewhere_.insert({user, application});
    else
        elsewhere_.erase({user, application});
    if (before == UserHasApplication(user, application)) return;
    if (running) {
        for (const std::string& other : Friends(user)) {
            if (UserHasApplication(other, application)) TellConnectable(other, application);
        }
    } else {
        CloseStreams(user, application);
    }
}

bool SimWorld::DeliverFromElsewhere(const std::string& from, const std::string& application,
                                    const std::string& to, const std::string& text) {
    for (const SimStream& stream : streams_) {
        if (stream.application == application &&
            ((stream.a == from && stream.b == to) || (stream.a == to && stream.b == from))) {
            SendToApplication(to, application,
                              "APPLICATION " + application + " DATAGRAM " + from + ":" +
                                  std::to_string(stream.number) + " " + text);
            return true;
        }
    }
    return false;
}
