// The link's tables under threads: one thread plays the link thread and feeds replies of every
// kind (re-attaches included), while two others send commands and read every table, as the
// player's UI thread and the link's own handlers do. Each reader must see a whole table, never
// one half changed; the host's thread-sanitizer build runs this to find any unguarded access.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "skypelink/SkypeLink.h"
#include "tests/skypelink/ReplyBytes.h"

namespace {

// A transport whose sends may come from any thread; it only counts what reached it.
class CountingTransport : public SkypeTransport {
public:
    bool Start(SkypeTransportEvents& events) override {
        events_ = &events;
        return true;
    }
    void Stop() override {}
    SkypeWindow OwnWindow() const override { return 0x100; }
    bool BroadcastDiscover() override { return true; }
    bool SendCopyData(SkypeWindow target, uint32_t dwData, const char* bytes, size_t count) override {
        if (target == 0 || count == 0 || bytes[count - 1] != '\0') ++malformed;
        ++sent;
        return true;
    }
    SkypeTransportEvents* events_ = nullptr;
    std::atomic<int> sent{0};
    std::atomic<int> malformed{0};
};

const std::vector<std::string> FRIENDS_A = {"alice", "bob", "carol"};
const std::vector<std::string> FRIENDS_B = {"dave", "erin"};

TEST(SkypeLinkThreads, TwoThreadsSendAndReadWhileRepliesArrive) {
    auto owned = std::make_unique<CountingTransport>();
    CountingTransport& skype = *owned;
    SkypeLink link(std::move(owned));
    ASSERT_TRUE(link.Connect());
    skype.events_->OnAttachStatus(0x200, 0);

    constexpr int ROUNDS = 1500;
    std::atomic<bool> done{false};
    std::atomic<int> commands{0};
    std::atomic<int> tornReads{0};

    // The link thread: what Skype reports, in every kind the link keeps.
    std::thread replies([&] {
        for (int round = 0; round < ROUNDS; ++round) {
            const std::string n = std::to_string(round);
            const auto feed = [&](const std::string& text) {
                skype.events_->OnCopyDataFrom(link.GetSkypeWindow(), ReplyBytes(text));
            };
            feed(round % 2 ? "USERS alice, bob, carol" : "USERS dave, erin");
            feed("USER u" + n + " FULLNAME User " + n);
            feed("MESSAGE " + std::to_string(round % 20 + 1) + " BODY hello " + n);
            feed("CHATS #a/$b;" + n + ", #c/$d;" + n);
            feed("CHAT #a/$b;" + n + " TOPIC topic " + n);
            feed("CREATE APPLICATION app");
            feed("APPLICATION app CONNECTABLE bob carol");
            feed("APPLICATION app STREAMS bob:" + n);
            feed("APPLICATION app DATAGRAM bob:" + n + " CONFIGTIME:" + n);
            feed("UI_LANGUAGE " + std::string(round % 2 ? "en" : "ja"));
            feed("ERROR 7 round " + n);
            if (round % 3 == 0) feed("DELETE APPLICATION app");
            // Now and then Skype runs anew with another window, or grants the attach again.
            if (round % 100 == 50) skype.events_->OnAttachStatus(round % 200 == 50 ? 0x300 : 0x200, 0);
        }
        done = true;
    });

    // The UI thread and the link's own handlers: commands and readers.
    const auto user = [&](int which) {
        while (!done) {
            const std::vector<std::string> friends = link.GetFriends();
            if (!friends.empty() && friends != FRIENDS_A && friends != FRIENDS_B) ++tornReads;
            for (const SkypeApplication& application : link.GetApplications()) {
                for (const auto& [handle, peer] : application.peers) {
                    if (!peer.stream.empty() && application.SendDatagram(peer.stream, "QUERYCONFIGTIME:")) ++commands;
                }
                if (application.RequestStreams()) ++commands;
            }
            if (const auto application = link.FindApplication("app")) {
                if (application->peers.size() > 2) ++tornReads;
            }
            if (link.SendChatMessage(u"bob", which ? u"one" : u"two")) ++commands;
            for (const SkypeMessage& message : link.GetMessages()) {
                if (message.body.compare(0, 6, "hello ") != 0) ++tornReads;
            }
            if (const auto message = link.FindMessage(1)) {
                if (message->RequestBody()) ++commands;
            }
            for (const SkypeChat& chat : link.GetChats()) {
                if (chat.name.compare(0, 1, "#") != 0) ++tornReads;
            }
            link.GetUsers();
            link.FindUser("u1");
            link.GetUiLanguage();
            link.GetUserHandle();
            link.GetLastErrorText();
            link.IsAttached();
        }
    };
    std::thread first(user, 0);
    std::thread second(user, 1);
    replies.join();
    first.join();
    second.join();

    EXPECT_EQ(tornReads, 0);
    EXPECT_GT(commands, 0);
    EXPECT_EQ(skype.sent, commands) << "every command that reported success reached the client";
    EXPECT_EQ(skype.malformed, 0);
    EXPECT_EQ(link.GetFriends().size(), FRIENDS_A.size()) << "the last list the link thread fed";
}

}  // namespace
