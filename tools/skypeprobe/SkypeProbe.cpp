// skypeprobe: a console program with one Skype link, for trying the simulator by hand and for
// the simulator's own tests. It prints every reply the link takes as "<< text" (bytes outside
// printable ASCII as \xNN), sends each line it reads as a command and prints ">> ok" or
// ">> failed"; "#connect" discovers again, "#state" prints the link's tables, "#disconnect" ends.
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

#include "skypelink/SkypeLink.h"

namespace {

std::mutex g_output;

void PrintLine(const std::string& line) {
    std::lock_guard<std::mutex> hold(g_output);
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

std::string Printable(std::string_view bytes) {
    std::string out;
    char hex[5];
    for (unsigned char c : bytes) {
        if (c == '\\') {
            out += "\\\\";
        } else if (c < 0x20 || c > 0x7E) {
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

class ProbeLink : public SkypeLink {
public:
    bool OnCopyData(const SkypeReply& reply) override {
        PrintLine("<< " + Printable(ReplyText(reply)));
        return SkypeLink::OnCopyData(reply);
    }
    ~ProbeLink() override { Disconnect(); }
};

void PrintState(const SkypeLink& link) {
    PrintLine("== attached " + std::string(link.IsAttached() ? "yes" : "no"));
    PrintLine("== user " + Printable(link.GetUserHandle()));
    PrintLine("== language " + Printable(link.GetUiLanguage()));
    std::string friends;
    for (const std::string& name : link.GetFriends()) friends += " " + Printable(name);
    PrintLine("== friends" + friends);
    for (const SkypeMessage& m : link.GetMessages()) {
        PrintLine("== message " + std::to_string(m.id) + " " + Printable(m.status) + " " +
                  Printable(m.partnerHandle) + " " + Printable(m.body));
    }
    for (const SkypeApplication& application : link.GetApplications()) {
        std::string peers;
        for (const auto& [user, peer] : application.peers) {
            peers += " " + Printable(user) + "=" + peer.state + "/" + Printable(peer.stream) + "/" +
                     Printable(peer.datagram);
        }
        PrintLine("== application " + Printable(application.name) + peers);
    }
    PrintLine("== error " + std::to_string(link.GetLastErrorCode()) + " " +
              Printable(link.GetLastErrorText()));
    PrintLine("== end");
}

}  // namespace

int main() {
    static ProbeLink link;
    PrintLine(std::string("== connect ") + (link.Connect() ? "ok" : "failed"));
    char buffer[65536];
    while (std::fgets(buffer, sizeof buffer, stdin) != nullptr) {
        std::string line = buffer;
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        if (line == "#disconnect") break;
        if (line == "#connect") {
            PrintLine(std::string(">> ") + (link.Rediscover() ? "ok" : "failed"));
        } else if (line == "#state") {
            PrintState(link);
        } else {
            PrintLine(std::string(">> ") + (link.SendCommand(line) ? "ok" : "failed"));
        }
    }
    link.Disconnect();
    PrintLine("== bye");
    return 0;
}
