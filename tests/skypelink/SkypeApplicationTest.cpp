// Application channels: creating and deleting them, and the peer table that CONNECTABLE,
// CONNECTING, STREAMS and DATAGRAM replies keep.
#include <gtest/gtest.h>

#include <string>

#include "tests/skypelink/LinkFixture.h"

namespace {

using Channels = LinkFixture;

// "user=STATE[/stream][ datagram]" for each peer, in handle order.
std::string Peers(const SkypeLink& link, const std::string& name = "app") {
    std::optional<SkypeApplication> application = link.FindApplication(name);
    if (!application) return "(no application)";
    std::string out;
    for (const auto& [user, peer] : application->peers) {
        if (!out.empty()) out += ' ';
        out += user + "=" + peer.state;
        if (!peer.stream.empty()) out += "/" + peer.stream;
        if (!peer.datagram.empty()) out += "[" + peer.datagram + "]";
    }
    return out;
}

TEST_F(Channels, PeerStatesFollowTheReplies) {
    ASSERT_TRUE(Feed("CREATE APPLICATION app"));
    const struct {
        const char* reply;
        bool result;
        const char* peers;
    } steps[] = {
        {"APPLICATION app CONNECTABLE bob carol", true, "bob=CONNECTABLE carol=CONNECTABLE"},
        {"APPLICATION app CONNECTING carol dave", true, "bob=CONNECTABLE carol=CONNECTING"},
        {"APPLICATION app STREAMS carol:1 erin:2", true,
         "bob=CONNECTABLE carol=CONNECTED/carol:1 erin=CONNECTED/erin:2"},
        // A connected user listed as connectable keeps its entry; an unlisted one goes.
        {"APPLICATION app CONNECTABLE carol erin", true, "carol=CONNECTED/carol:1 erin=CONNECTED/erin:2"},
        // The later token of a user wins; a connected user missing from STREAMS is connectable again.
        {"APPLICATION app STREAMS erin:2 erin:5", true, "carol=CONNECTABLE erin=CONNECTED/erin:5"},
        {"APPLICATION app DATAGRAM erin:5 QUERY  with blanks ", true,
         "carol=CONNECTABLE erin=CONNECTED/erin:5[QUERY  with blanks ]"},
        {"APPLICATION app DATAGRAM zed:9 dropped", false,
         "carol=CONNECTABLE erin=CONNECTED/erin:5[QUERY  with blanks ]"},
        // A datagram without text leaves an empty one.
        {"APPLICATION app DATAGRAM erin:5", true, "carol=CONNECTABLE erin=CONNECTED/erin:5"},
        // A token without a colon is its own user.
        {"APPLICATION app STREAMS bob", true, "bob=CONNECTED/bob carol=CONNECTABLE erin=CONNECTABLE"},
        {"APPLICATION app STREAMS", true, "bob=CONNECTABLE carol=CONNECTABLE erin=CONNECTABLE"},
        {"APPLICATION app CONNECTABLE", true, ""},
        {"APPLICATION app UNKNOWN bob", false, ""},
        {"APPLICATION other CONNECTABLE bob", false, ""},
    };
    for (const auto& step : steps) {
        EXPECT_EQ(link->OnApplication(ReplyBytes(step.reply)), step.result) << step.reply;
        EXPECT_EQ(Peers(*link), step.peers) << "after \"" << step.reply << "\"";
    }
}

TEST_F(Channels, EveryContactIsAPeerWhateverItsHandleHolds) {
    // A colon, a path, a device name: none of them names a file, all of them are contacts.
    Feed("CREATE APPLICATION app");
    Feed("APPLICATION app CONNECTABLE bob ..\\evil a/b live:x");
    Feed("APPLICATION app STREAMS live:x:3 con:4 bob:1");
    EXPECT_EQ(Peers(*link), "..\\evil=CONNECTABLE a/b=CONNECTABLE bob=CONNECTED/bob:1 con=CONNECTED/con:4 "
                            "live:x=CONNECTED/live:x:3");
    EXPECT_TRUE(link->OnApplication(ReplyBytes("APPLICATION app DATAGRAM live:x:3 CONFIG:1")));
    EXPECT_EQ(link->FindApplication("app")->peers["live:x"].datagram, "CONFIG:1");
}

TEST_F(Channels, ANewRunOfTheClientHoldsNoneOfTheEarlierChannels) {
    Feed("CREATE APPLICATION app");
    Feed("APPLICATION app STREAMS bob:1");
    // The same window again (Skype answered a discover after a lost command): all stays.
    skype.events->OnAttachStatus(FakeTransport::SKYPE_WINDOW, 0);
    EXPECT_EQ(Peers(*link), "bob=CONNECTED/bob:1");
    skype.sendResults = {false, false};
    link->SendCommand("PING");  // lost twice: the link forgets the window
    ASSERT_FALSE(link->IsAttached());
    skype.events->OnAttachStatus(FakeTransport::SKYPE_WINDOW, 0);
    EXPECT_EQ(Peers(*link), "bob=CONNECTED/bob:1") << "the same client, attached again";
    // Another window: the client ran anew and holds no channel of ours.
    skype.events->OnAttachStatus(0x300, 0);
    EXPECT_TRUE(link->GetApplications().empty());
    EXPECT_FALSE(link->OnApplication(ReplyBytes("APPLICATION app STREAMS bob:1")));
}

TEST_F(Channels, CreateAndDelete) {
    EXPECT_FALSE(link->OnCreateApplication(ReplyBytes("CREATE APPLICATION")));
    EXPECT_TRUE(link->OnCreateApplication(ReplyBytes("CREATE APPLICATION app")));
    EXPECT_TRUE(link->OnCreateApplication(ReplyBytes("CREATE APPLICATION app")));
    EXPECT_TRUE(link->OnCreateApplication(ReplyBytes("CREATE APPLICATION other")));
    ASSERT_EQ(link->GetApplications().size(), 3u);
    EXPECT_EQ(link->GetApplications()[2].owner, link.get());
    // Replies go to the first application of the name.
    Feed("APPLICATION app CONNECTABLE bob");
    std::vector<SkypeApplication> applications = link->GetApplications();
    EXPECT_EQ(applications[0].peers.size(), 1u);
    EXPECT_TRUE(applications[1].peers.empty());
    EXPECT_TRUE(link->OnDeleteApplication(ReplyBytes("DELETE APPLICATION app")));
    EXPECT_EQ(Peers(*link), "");  // now the second one
    EXPECT_TRUE(link->OnDeleteApplication(ReplyBytes("DELETE APPLICATION app")));
    EXPECT_FALSE(link->OnDeleteApplication(ReplyBytes("DELETE APPLICATION app")));
    EXPECT_FALSE(link->OnDeleteApplication(ReplyBytes("DELETE APPLICATION")));
    ASSERT_EQ(link->GetApplications().size(), 1u);
    EXPECT_EQ(link->GetApplications()[0].name, "other");
}

TEST(StreamUser, SplitsAtTheLastColon) {
    EXPECT_EQ(StreamUser("bob:3"), "bob");
    EXPECT_EQ(StreamUser("a:b:3"), "a:b");
    EXPECT_EQ(StreamUser("bob"), "bob");
    EXPECT_EQ(StreamUser(":3"), "");
}

}  // namespace
