// The control requests: the tests' and the user's way to script the simulated client.
#include "tools/skypesim/SimControl.h"

#include <cstdio>
#include <cstdlib>

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool ParseCount(const std::string& text, long& value) {
    if (text.empty() || text.size() > 9) return false;
    char* end = nullptr;
    value = std::strtol(text.c_str(), &end, 10);
    return *end == '\0' && value >= 0;
}

const char* StateName(SimSession::State state) {
    switch (state) {
        case SimSession::PENDING:
            return "pending";
        case SimSession::ATTACHED:
            return "attached";
        case SimSession::DETACHED:
            return "detached";
    }
    return "?";
}

std::string Ok(const std::string& rest = std::string()) {
    return rest.empty() ? "ok" : "ok " + rest;
}

}  // namespace

bool SplitControlLine(const std::string& line, std::vector<std::string>& words) {
    words.clear();
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        std::string word;
        if (line[i] != '\'') {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
            words.push_back(word);
            continue;
        }
        ++i;
        bool closed = false;
        while (i < line.size()) {
            char c = line[i++];
            if (c == '\'') {
                closed = true;
                break;
            }
            if (c != '\\' || i >= line.size()) {
                word += c;
                continue;
            }
            char escaped = line[i++];
            if (escaped == 'n') {
                word += '\n';
            } else if (escaped == 'x' && i + 1 < line.size() && HexDigit(line[i]) >= 0 &&
                       HexDigit(line[i + 1]) >= 0) {
                word += static_cast<char>(HexDigit(line[i]) * 16 + HexDigit(line[i + 1]));
                i += 2;
            } else {
                word += escaped;
            }
        }
        if (!closed) return false;
        words.push_back(word);
    }
    return true;
}

std::string EscapeBytes(const std::string& bytes) {
    std::string out;
    char hex[5];
    for (unsigned char c : bytes) {
        if (c == '\\') {
            out += "\\\\";
        } else if (c < 0x20 || c > 0x7E || c == '\'') {
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string SimControl::Execute(const std::string& line) {
    std::vector<std::string> w;
    if (!SplitControlLine(line, w)) return "error unfinished quote";
    if (w.empty()) return "error empty request";
    const std::string& verb = w[0];
    long count = 0;
    if (verb == "ping" && w.size() == 1) return Ok("pong");
    if (verb == "users" && w.size() == 1) {
        std::string list;
        for (const std::string& handle : world_.UserHandles()) list += (list.empty() ? "" : " ") + handle;
        return Ok(list);
    }
    if (verb == "add-user" && w.size() == 2) return world_.AddUser(w[1]) ? Ok() : "error bad or known handle";
    if (verb == "route" && w.size() == 2) return world_.Route(w[1]) ? Ok() : "error unknown user";
    if (verb == "attach-mode" && w.size() == 2) {
        const std::string& mode = w[1];
        if (mode == "ok") {
            world_.SetAttachMode(SimWorld::ATTACH_OK);
        } else if (mode == "pending") {
            world_.SetAttachMode(SimWorld::ATTACH_PENDING);
        } else if (mode == "refuse") {
            world_.SetAttachMode(SimWorld::ATTACH_REFUSE);
        } else if (mode == "unavailable") {
            world_.SetAttachMode(SimWorld::ATTACH_UNAVAILABLE);
        } else {
            return "error attach modes: ok pending refuse unavailable";
        }
        return Ok();
    }
    if (verb == "grant" && w.size() == 1) return Ok(std::to_string(world_.Grant()));
    if (verb == "sessions" && w.size() == 1) {
        std::string block;
        size_t n = 0;
        for (const auto& [id, session] : world_.Sessions()) {
            block += "\n" + std::to_string(id) + " " + session.user + " " + StateName(session.state) + " " +
                     std::to_string(session.processId);
            ++n;
        }
        return Ok(std::to_string(n)) + block;
    }
    if (verb == "transcript" && w.size() <= 2) {
        if (w.size() == 2 && !ParseCount(w[1], count)) return "error bad index";
        const auto& transcript = world_.Transcript();
        std::string block;
        size_t n = 0;
        for (size_t i = static_cast<size_t>(count); i < transcript.size(); ++i, ++n) {
            const SimTranscriptEntry& e = transcript[i];
            block += "\n" + std::to_string(i) + " " + std::to_string(e.session) + " " +
                     (e.user.empty() ? "-" : e.user) + " " + std::to_string(e.dwData) + " " +
                     std::to_string(e.cbData) + " " + e.result + " " + EscapeBytes(e.text);
        }
        return Ok(std::to_string(n)) + block;
    }
    if (verb == "relayed" && w.size() <= 2) {
        if (w.size() == 2 && !ParseCount(w[1], count)) return "error bad index";
        const auto& relayed = world_.Relayed();
        std::string block;
        size_t n = 0;
        for (size_t i = static_cast<size_t>(count); i < relayed.size(); ++i, ++n) {
            const SimRelayed& r = relayed[i];
            block += "\n" + std::to_string(i) + " " + r.from + " " + r.to + " " + r.application + " " +
                     EscapeBytes(r.text);
        }
        return Ok(std::to_string(n)) + block;
    }
    if (verb == "user") return ExecuteUser(w);
    if (verb == "notify") return ExecuteNotify(w);
    if (verb == "fail-sends" && w.size() == 2 && ParseCount(w[1], count)) {
        world_.FailSends(static_cast<int>(count));
        return Ok();
    }
    if (verb == "hang" && w.size() == 2 && ParseCount(w[1], count)) {
        host_.HangNextCommand(static_cast<unsigned>(count));
        return Ok();
    }
    if (verb == "die" && w.size() == 1) {
        if (!host_.IsAlive()) return "error already dead";
        host_.Die();
        return Ok();
    }
    if (verb == "come" && w.size() == 2 && w[1] == "back") {
        if (host_.IsAlive()) return "error alive";
        return host_.ComeBack() ? Ok() : "error no window";
    }
    if (verb == "quit" && w.size() == 1) {
        host_.Quit();
        return Ok("bye");
    }
    return "error unknown request: " + verb;
}

std::string SimControl::ExecuteUser(const std::vector<std::string>& w) {
    // user <handle> <action> ...
    if (w.size() < 3) return "error user <handle> <action> ...";
    const std::string& handle = w[1];
    const std::string& action = w[2];
    SimUser* user = world_.FindUser(handle);
    if (user == nullptr) return "error unknown user";
    if (action == "sends" && w.size() == 6 && w[4] == "to") {
        if (w[3].empty()) return "error empty message";
        return Ok(std::to_string(world_.SendChat(handle, w[5], w[3])));
    }
    if (action == "language" && w.size() == 4) {
        world_.SetLanguage(handle, w[3]);
        return Ok();
    }
    if (action == "status" && w.size() == 4) {
        world_.SetOnlineStatus(handle, w[3]);
        return Ok();
    }
    if (action == "fullname" && w.size() == 4) {
        user->fullName = w[3];
        return Ok();
    }
    if (action == "befriends" && w.size() == 4) {
        user->contacts.push_back(w[3]);
        return Ok();
    }
    if (action == "clicks" && w.size() == 6 && w[4] == "with") {
        return Ok(std::to_string(world_.ClickMenuItem(handle, w[3], w[5])));
    }
    if (action == "runs" && w.size() == 5 && w[4] == "elsewhere") {
        world_.SetRunningElsewhere(handle, w[3], true);
        return Ok();
    }
    if (action == "stops" && w.size() == 5 && w[4] == "elsewhere") {
        world_.SetRunningElsewhere(handle, w[3], false);
        return Ok();
    }
    if (action == "datagram" && w.size() == 7 && w[5] == "to") {
        if (world_.FindUser(w[6]) == nullptr) return "error unknown user";
        return world_.DeliverFromElsewhere(handle, w[3], w[6], w[4]) ? Ok() : "error no stream";
    }
    if (action == "friends" && w.size() == 3) {
        world_.NotifyFriends(handle);
        return Ok();
    }
    if (action == "chats" && w.size() == 3) {
        world_.NotifyChats(handle);
        return Ok();
    }
    return "error unknown user action: " + action;
}

std::string SimControl::ExecuteNotify(const std::vector<std::string>& w) {
    // notify <handle> [nozero] [foreign] [dwdata=N] <text>
    if (w.size() < 3) return "error notify <handle> [nozero] [foreign] [dwdata=N] <text>";
    if (world_.FindUser(w[1]) == nullptr) return "error unknown user";
    SimOutgoing out;
    for (size_t i = 2; i + 1 < w.size(); ++i) {
        long value = 0;
        if (w[i] == "nozero") {
            out.zero = false;
        } else if (w[i] == "foreign") {
            out.foreign = true;
        } else if (w[i].compare(0, 7, "dwdata=") == 0 && ParseCount(w[i].substr(7), value)) {
            out.dwData = static_cast<uint32_t>(value);
        } else {
            return "error unknown notify option: " + w[i];
        }
    }
    out.text = w.back();
    return Ok(std::to_string(world_.Notify(w[1], out)));
}
