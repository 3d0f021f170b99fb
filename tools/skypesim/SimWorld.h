// The simulated Skype client's state: its users, the programs attached to them, chat messages,
// application channels and streams, what it has to send, and a transcript of every command it
// received. Platform-free and single-threaded: the window thread owns it.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

using SessionId = int;
using ClientWindow = uint64_t;  // a program's window, as a number

struct SimUser {
    std::string handle;
    std::string fullName;
    std::string country = "ch";
    std::string language = "en";
    std::string onlineStatus = "ONLINE";
    std::vector<std::string> contacts;  // contacts that are not simulated users (offline)
};

struct SimMenuItem {
    std::string context;
    std::string caption;
    std::string icon;
    bool enabled = true;
};

// One attached (or attaching) program.
struct SimSession {
    enum State { PENDING, ATTACHED, DETACHED };
    SessionId id = 0;
    ClientWindow window = 0;
    uint32_t processId = 0;
    std::string user;
    State state = PENDING;
    std::set<std::string> applications;
    std::map<std::string, SimMenuItem> menuItems;
};

// Something to send to a session's window, in order.
struct SimOutgoing {
    enum Kind { COPY_DATA, ATTACH_STATUS };
    Kind kind = COPY_DATA;
    SessionId session = 0;
    std::string text;      // COPY_DATA: the bytes, without a terminator
    bool zero = true;      // COPY_DATA: append the terminating zero byte
    bool foreign = false;  // COPY_DATA: send from a window other than the API window
    uint32_t dwData = 0;
    uint32_t status = 0;  // ATTACH_STATUS
};

struct SimTranscriptEntry {
    SessionId session = 0;  // 0: from a window that is not attached
    std::string user;
    uint32_t dwData = 0;
    uint32_t cbData = 0;
    std::string result;  // "ok", "refused" (answered with zero) or "unattached"
    std::string text;    // up to the first zero byte or cbData
};

struct SimMessage {
    int id = 0;
    std::string from;
    std::string to;
    std::string body;
    std::string chatName;
    int64_t timestamp = 0;
};

// A datagram a local program sent to a user whose program runs elsewhere (another simulated
// client, bridged by a test).
struct SimRelayed {
    std::string from;
    std::string to;
    std::string application;
    std::string text;
};

struct SimStream {
    std::string application;
    std::string a;  // the user who connected
    std::string b;
    int number = 0;
};

class SimWorld {
public:
    enum AttachMode { ATTACH_OK, ATTACH_PENDING, ATTACH_REFUSE, ATTACH_UNAVAILABLE };

    // Users; the first added is where programs attach until Route says otherwise.
    bool AddUser(const std::string& handle);
    SimUser* FindUser(const std::string& handle);
    std::vector<std::string> UserHandles() const;
    bool Route(const std::string& handle);
    void SetAttachMode(AttachMode mode) { attachMode_ = mode; }

    // A program's discover broadcast: the attach status to answer it with right away
    // (0 attached, 1 pending, 2 refused, 3 not available). A program keeps its user for the
    // whole run, also after the client died and came back.
    uint32_t OnDiscover(ClientWindow window, uint32_t processId);
    // Pending programs become attached; how many.
    int Grant();
    // A command from window: appends it to the transcript and answers it. False when it is
    // refused (the send is then answered with zero).
    bool OnCommand(ClientWindow window, uint32_t dwData, const char* bytes, uint32_t cbData);
    // Next n commands are answered with zero.
    void FailSends(int n) { failSends_ = n; }
    // The program behind window is gone: its channels close, its peers are told.
    void Detach(SessionId session);
    // The client dies: every program loses its attachment and its channels, nothing is told.
    void DetachAll();
    std::vector<SessionId> LiveSessions() const;
    const SimSession* FindSession(SessionId id) const;
    const std::map<SessionId, SimSession>& Sessions() const { return sessions_; }

    // What the client does on its own.
    int SendChat(const std::string& from, const std::string& to, const std::string& body);
    int Notify(const std::string& user, const SimOutgoing& pattern);  // sessions reached
    int ClickMenuItem(const std::string& user, const std::string& item, const std::string& chatUsers);
    void SetLanguage(const std::string& user, const std::string& language);
    void SetOnlineStatus(const std::string& user, const std::string& status);
    void NotifyFriends(const std::string& user);
    void NotifyChats(const std::string& user);

    // A user's program elsewhere: while it runs application, the user counts as running it
    // here too (connectable, reachable on streams); datagrams sent to it are kept in Relayed,
    // and DeliverFromElsewhere hands its datagrams to the local programs of to.
    void SetRunningElsewhere(const std::string& user, const std::string& application, bool running);
    // False when there is no stream of application between from and to.
    bool DeliverFromElsewhere(const std::string& from, const std::string& application, const std::string& to,
                              const std::string& text);
    const std::vector<SimRelayed>& Relayed() const { return relayed_; }

    std::deque<SimOutgoing>& Outbox() { return outbox_; }
    const std::vector<SimTranscriptEntry>& Transcript() const { return transcript_; }

    // Whether a SET AVATAR picture can be read; the Win32 side sets it.
    std::function<bool(const std::string& path)> fileReadable;

private:
    std::string Execute(SimSession& session, const std::string& command);
    std::string ExecuteGet(SimSession& session, const std::vector<std::string>& words,
                           const std::string& command);
    std::string ExecuteMenuItem(SimSession& session, const std::string& command);
    std::string ExecuteMessage(SimSession& session, const std::string& command);
    std::string ExecuteApplication(SimSession& session, const std::vector<std::string>& words,
                                   const std::string& command);
    std::string MessageProperty(const std::string& user, int id, const std::string& property);

    void Send(const SimSession& session, const std::string& text);
    void SendToUser(const std::string& user, const std::string& text);
    void SendToApplication(const std::string& user, const std::string& application, const std::string& text);
    void AttachSession(SimSession& session);

    std::vector<std::string> Friends(const std::string& user) const;
    bool UserHasApplication(const std::string& user, const std::string& application) const;
    std::vector<std::string> Connectable(const std::string& user, const std::string& application) const;
    std::string StreamList(const std::string& user, const std::string& application) const;
    const SimStream* FindStream(const std::string& user, const std::string& application,
                                const std::string& token) const;
    void CloseStreams(const std::string& user, const std::string& application);
    void TellConnectable(const std::string& user, const std::string& application);
    void TellStreams(const std::string& user, const std::string& application);
    std::vector<std::string> ChatNames(const std::string& user) const;

    std::vector<SimUser> users_;
    std::string route_;
    AttachMode attachMode_ = ATTACH_OK;
    int failSends_ = 0;
    std::map<SessionId, SimSession> sessions_;
    std::map<ClientWindow, SessionId> sessionOfWindow_;
    SessionId nextSession_ = 1;
    std::vector<SimMessage> messages_;
    std::vector<SimStream> streams_;
    int nextStream_ = 1;
    std::deque<SimOutgoing> outbox_;
    std::vector<SimTranscriptEntry> transcript_;
    std::set<std::pair<std::string, std::string>> elsewhere_;  // user, application
    std::vector<SimRelayed> relayed_;
};

// The words of a command at single blanks, and the text after the n-th blank.
std::vector<std::string> SplitWords(const std::string& text);
std::string TextAfter(const std::string& text, size_t blanks);
