// The link's attach and command transport: connect, the attach statuses, SendCommand with its
// one rediscovery and retry, and the copy-out readers of its tables.
#include "skypelink/SkypeLink.h"

#include <cstdio>

namespace {

// The link constructed last; not owned.
SkypeLink* g_instance = nullptr;

// The diagnostic lines go to standard output, whole and at once.
void WriteDiagnostic(const char* line) {
    std::fputs(line, stdout);
    std::fflush(stdout);
}

constexpr uint32_t ATTACH_SUCCESS = 0;
constexpr uint32_t ATTACH_PENDING = 1;
constexpr uint32_t ATTACH_REFUSED = 2;
constexpr uint32_t ATTACH_NOT_AVAILABLE = 3;
constexpr uint32_t API_AVAILABLE = 0x8001;

}  // namespace

// Forwards the transport's events to the link's private handlers.
class SkypeLink::Events final : public SkypeTransportEvents {
public:
    explicit Events(SkypeLink& link) : link_(link) {}
    void OnAttachStatus(SkypeWindow skype, uint32_t status) override {
        link_.HandleAttachStatus(skype, status);
    }
    bool OnCopyDataFrom(SkypeWindow sender, const SkypeReply& reply) override {
        return link_.HandleCopyData(sender, reply);
    }

private:
    // The link owns this object through events_, so the reference holds as long as the object
    // does.
    SkypeLink& link_;
};

SkypeLink::SkypeLink(std::unique_ptr<SkypeTransport> transport)
    : transport_(std::move(transport)), events_(std::make_unique<Events>(*this)) {
    g_instance = this;
}

SkypeLink::~SkypeLink() {
    // The transport stops first, while the members that its event handlers use still exist.
    if (transport_) transport_->Stop();
    ForgetSkypeWindow();
    // A link constructed later may have taken the place; it must stay registered.
    if (g_instance == this) g_instance = nullptr;
}

SkypeLink* SkypeLink::Instance() {
    return g_instance;
}

// Starts the transport once, then only broadcasts on later calls. True means the broadcast went
// out, not that Skype is attached: that comes with ATTACH_SUCCESS in HandleAttachStatus.
bool SkypeLink::Connect() {
    if (!transport_) return false;
    if (!started_) {
        if (!transport_->Start(*events_)) return false;
        started_ = true;
    }
    return transport_->BroadcastDiscover();
}

bool SkypeLink::Disconnect() {
    if (transport_) transport_->Stop();
    // Lets the next Connect start the transport again.
    started_ = false;
    ForgetSkypeWindow();
    return true;
}

bool SkypeLink::Rediscover() {
    return transport_ && transport_->BroadcastDiscover();
}

// Tries at most two deliveries. When unattached it broadcasts first; if an attach status is
// handled by then, DeliverCommand finds the window, otherwise the first try fails at window 0 and
// the second broadcast follows. The caller must not hold lock_, which the steps below take
// themselves.
bool SkypeLink::SendCommand(std::string command) {
    if (!transport_) return false;
    if (!IsAttached() && !transport_->BroadcastDiscover()) return false;
    if (command.empty()) return false;
    if (DeliverCommand(command)) return true;
    // Skype may have gone and come back with another window: discover it once more and retry.
    if (transport_->BroadcastDiscover() && DeliverCommand(command)) return true;
    WriteDiagnostic("!!! Disconnected\n");
    // From here HandleCopyData turns replies away until a new ATTACH_SUCCESS stores a window.
    ForgetSkypeWindow();
    return false;
}

bool SkypeLink::DeliverCommand(const std::string& command) {
    // Read the window anew for every try: an attach handled meanwhile is used.
    SkypeWindow target = GetSkypeWindow();
    if (target == 0) return false;
    // The count includes the terminating zero: "SEARCH FRIENDS" has 14 characters and goes as 15
    // bytes. lock_ is not held during the send, so an attach status or a reader can take it
    // meanwhile.
    return transport_->SendCopyData(target, 1, command.c_str(), command.size() + 1);
}

void SkypeLink::ForgetSkypeWindow() {
    std::lock_guard<std::mutex> hold(lock_);
    skypeWindow = 0;
}

bool SkypeLink::OnAttached() {
    WriteDiagnostic("!!! Connected; to terminate issue #disconnect\n");
    return true;
}

void SkypeLink::HandleAttachStatus(SkypeWindow skype, uint32_t status) {
    switch (status) {
        case ATTACH_SUCCESS:
            if (skype == 0) return;  // only a window that exists can be attached
            {
                std::lock_guard<std::mutex> hold(lock_);
                // Another window is another run of the client: the channels of the last run
                // went with it. The same window again (after a lost command) keeps them.
                if (skype != lastAttachedWindow) applications.clear();
                lastAttachedWindow = skype;
                skypeWindow = skype;
            }
            try {
                OnAttached();
            } catch (...) {
                // A handler's failure ends the handling of this status; the link stays attached.
            }
            return;
        case ATTACH_PENDING:
            WriteDiagnostic("!!! Pending authorization\n");
            return;
        case ATTACH_REFUSED:
            WriteDiagnostic("!!! Connection refused\n");
            return;
        case ATTACH_NOT_AVAILABLE:
            WriteDiagnostic("!!! Skype API not available\n");
            return;
        case API_AVAILABLE:
            WriteDiagnostic("!!! Try connect now (API available); issue #connect\n");
            return;
        default:
            return;
    }
}

bool SkypeLink::HandleCopyData(SkypeWindow sender, const SkypeReply& reply) {
    SkypeWindow skype = GetSkypeWindow();
    // Only the attached window's replies are taken. The test for 0 is needed because a sender of 0
    // would otherwise match an unattached link.
    if (skype == 0 || sender != skype) return false;
    OnCopyData(reply);
    return true;
}

// Like the readers below, copies the value under the lock, so the caller works on a snapshot that
// later replies do not change.
SkypeWindow SkypeLink::GetSkypeWindow() const {
    std::lock_guard<std::mutex> hold(lock_);
    return skypeWindow;
}

SkypeWindow SkypeLink::GetOwnWindow() const {
    return transport_ ? transport_->OwnWindow() : 0;
}

std::string SkypeLink::GetUserHandle() const {
    std::lock_guard<std::mutex> hold(lock_);
    return userHandle;
}

std::string SkypeLink::GetUiLanguage() const {
    std::lock_guard<std::mutex> hold(lock_);
    return uiLanguage;
}

void SkypeLink::SetUiLanguage(std::string language) {
    std::lock_guard<std::mutex> hold(lock_);
    uiLanguage = std::move(language);
}

std::vector<std::string> SkypeLink::GetFriends() const {
    std::lock_guard<std::mutex> hold(lock_);
    return friends;
}

std::map<std::string, SkypeUser> SkypeLink::GetUsers() const {
    std::lock_guard<std::mutex> hold(lock_);
    return users;
}

// Returns a copy rather than a pointer into the map, because the entry may change or go once the
// lock is released.
std::optional<SkypeUser> SkypeLink::FindUser(const std::string& handle) const {
    std::lock_guard<std::mutex> hold(lock_);
    auto it = users.find(handle);
    if (it == users.end()) return std::nullopt;
    return it->second;
}

std::vector<SkypeMessage> SkypeLink::GetMessages() const {
    std::lock_guard<std::mutex> hold(lock_);
    return messages;
}

// Searches in order and returns the first message with this id.
std::optional<SkypeMessage> SkypeLink::FindMessage(int32_t id) const {
    std::lock_guard<std::mutex> hold(lock_);
    for (const SkypeMessage& message : messages) {
        if (message.id == id) return message;
    }
    return std::nullopt;
}

std::vector<SkypeChat> SkypeLink::GetChats() const {
    std::lock_guard<std::mutex> hold(lock_);
    return chats;
}

// Changing a copy leaves the link's own table as it was. Each copy keeps its owner pointer, so it
// can still send commands, but only while that link exists.
std::vector<SkypeApplication> SkypeLink::GetApplications() const {
    std::lock_guard<std::mutex> hold(lock_);
    return applications;
}

// The name must match exactly, including case; the peers in the result are those of the moment of
// the call.
std::optional<SkypeApplication> SkypeLink::FindApplication(const std::string& name) const {
    std::lock_guard<std::mutex> hold(lock_);
    for (const SkypeApplication& application : applications) {
        if (application.name == name) return application;
    }
    return std::nullopt;
}

// Code and text are separate snapshots, each read under its own lock.
int32_t SkypeLink::GetLastErrorCode() const {
    std::lock_guard<std::mutex> hold(lock_);
    return lastErrorCode;
}

std::string SkypeLink::GetLastErrorText() const {
    std::lock_guard<std::mutex> hold(lock_);
    return lastErrorText;
}
