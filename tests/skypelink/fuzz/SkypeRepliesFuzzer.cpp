// Feeds sequences of arbitrary replies to a link on a transport without windows. The input is
// lines; the first byte of a line says how its rest is delivered: '0' without a zero byte,
// '1' with one, '2' from a window other than Skype's, '3' as the attach status of its next byte.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "skypelink/SkypeErrorLog.h"
#include "skypelink/SkypeLink.h"
#include "tests/skypelink/FakeTransport.h"

namespace {

// Answers the way the programs do: follows messages up and reads its tables inside handlers.
class FollowingLink : public SkypeLink {
public:
    using SkypeLink::SkypeLink;
    bool OnMessage(const SkypeReply& reply) override {
        if (!SkypeLink::OnMessage(reply)) return false;
        std::string_view text = ReplyText(reply);
        std::optional<SkypeMessage> message =
            FindMessage(ParseReplyNumber(GetReplyWord(text.data(), text.size(), 1)));
        return message && message->RequestPartnerHandle();
    }
    bool OnApplication(const SkypeReply& reply) override {
        if (!SkypeLink::OnApplication(reply)) return false;
        for (const SkypeApplication& application : GetApplications()) {
            for (const auto& [user, peer] : application.peers)
                application.SendDatagram(peer.stream, peer.datagram);
        }
        return true;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool once = [] {
        SkypeErrorLog::SetProcessLogPath("/dev/null");
        // The link writes its console lines ("!!! Connected; ...") to standard output once for
        // nearly every input; libFuzzer reports on standard error.
        if (std::freopen("/dev/null", "w", stdout) == nullptr) abort();
        return true;
    }();
    (void)once;
    FakeTransport::State skype;
    FollowingLink link(std::make_unique<FakeTransport>(skype));
    link.Connect();
    skype.events->OnAttachStatus(FakeTransport::SKYPE_WINDOW, 0);
    const char* text = reinterpret_cast<const char*>(data);
    size_t start = 0;
    while (start < size) {
        const char* end = static_cast<const char*>(std::memchr(text + start, '\n', size - start));
        size_t length = (end ? end - text : size) - start;
        if (length > 0) {
            const char mode = text[start];
            // A copy of exactly the bytes delivered (the terminator only when it is sent), so a
            // read past them is caught.
            const bool withZero = mode != '0';
            const size_t count = withZero ? length : length - 1;
            std::unique_ptr<char[]> bytes(new char[count]);
            std::memcpy(bytes.get(), text + start + 1, length - 1);
            if (withZero) bytes[length - 1] = '\0';
            SkypeReply reply;
            reply.dwData = static_cast<uint32_t>(length);
            reply.cbData = static_cast<uint32_t>(count);
            reply.lpData = bytes.get();
            if (mode == '3') {
                skype.events->OnAttachStatus(length > 1 ? FakeTransport::SKYPE_WINDOW : 0,
                                             length > 1 ? static_cast<uint8_t>(text[start + 1]) : 0);
            } else {
                skype.events->OnCopyDataFrom(mode == '2' ? 0x999 : FakeTransport::SKYPE_WINDOW, reply);
            }
        }
        start += length + 1;
        if (skype.sent.size() > 1000) skype.sent.clear();
    }
    link.GetUsers();
    link.GetChats();
    link.GetFriends();
    return 0;
}
