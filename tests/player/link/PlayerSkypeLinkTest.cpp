// The player's link on a fake transport: what it asks for on attach, the chat menu entry in
// the interface language, how it follows a chat message to its text and hands it over, the
// notices of the user and the language, the application channel's connections, and the
// events it leaves for the UI thread.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/link/PlayerSkypeLink.h"
#include "tests/skypelink/LinkFixture.h"

namespace {

class RecordingWindow : public PlayerLinkWindow {
public:
    void UserHandleKnown() override { events.push_back("user"); }
    void UiLanguageKnown() override { events.push_back("language"); }
    bool LinkEventsWaiting() override {
        events.push_back("waiting");
        return posts;
    }
    void ChatMessage(const SkypeMessage& m) override {
        events.push_back("chat " + std::to_string(m.id) + " " + m.partnerHandle + " " + m.partnerDisplayName +
                         ": " + m.body);
    }
    std::vector<std::string> events;
    bool posts = true;  // whether the notice could be posted
};

class PlayerSkypeLinkTest : public LinkFixtureOf<PlayerSkypeLink> {
protected:
    // The link as the player sets it up: its window and menu entry, then the first attach.
    void SetUp() override {
        // The transport is handed to the link, but it works on the fixture's skype object, where
        // the tests can still read the sent commands and raise events.
        link = std::make_unique<PlayerSkypeLink>(std::make_unique<FakeTransport>(skype));
        link->SetPlayerWindow(&window);
        // Must come before the attach, which already sends the menu command with one of these
        // captions. Apart from "Show it", the captions begin with their own language code, so a
        // test can see which one was picked.
        link->SetMenuEntry({"zh-Hant \"x\"", "zh-Hans", "Show it", "ja", "fr"}, "C:\\P\\data\\invite.png");
        ASSERT_TRUE(link->Connect());
        Attach();
    }
    void Attach() {
        // Status 0 makes the link count as attached. Tests call Attach again to play a repeated
        // attach.
        skype.events->OnAttachStatus(FakeTransport::SKYPE_WINDOW, 0);
        ASSERT_TRUE(link->IsAttached());
    }
    // The link with its application confirmed by Skype.
    void Created() {
        ASSERT_TRUE(Feed("CREATE APPLICATION Lunket"));
        // Drops the set-up commands and the CONNECTABLE request that the confirmation sets off, so
        // a test starts with nothing unread.
        Sent();
    }
    std::string Menu(const char* caption) {
        // The caption goes between the quotes unchanged, its own quotes included, and the icon
        // path stands without quotes.
        return std::string("CREATE MENU_ITEM PimloIntro CONTEXT chat CAPTION \"") + caption +
               "\" ICON C:\\P\\data\\invite.png ENABLED true";
    }
    std::vector<std::string> Events() {
        std::vector<std::string> texts;
        // TakeEvents empties the link's queue, which also makes room for new events and lets the
        // next one raise a waiting notice again.
        for (const PlayerLinkEvent& e : link->TakeEvents()) {
            std::string t = e.kind == PlayerLinkEvent::MENU_CLICKED ? "clicked " + e.users
                            : e.kind == PlayerLinkEvent::STREAMS    ? "streams"
                                                                    : "datagram " + e.token + " " + e.text;
            for (const std::string& stream : e.streams) t += " " + stream;
            texts.push_back(t);
        }
        return texts;
    }
    // The commands sent since the last call, without their terminators.
    std::vector<std::string> Sent() {
        std::vector<std::string> texts;
        // The transport's list is never cleared here; seen marks how far it has been read.
        for (size_t i = seen; i < skype.sent.size(); ++i) {
            std::string bytes = skype.sent[i].bytes;
            // Takes off a single closing zero byte, which would otherwise make the text differ
            // from the expected literal.
            if (!bytes.empty() && bytes.back() == '\0') bytes.pop_back();
            texts.push_back(bytes);
        }
        seen = skype.sent.size();
        return texts;
    }
    RecordingWindow window;
    size_t seen = 0;
};

TEST_F(PlayerSkypeLinkTest, TheFirstAttachCreatesTheChannelAndTheMenuEntry) {
    EXPECT_EQ(Sent(), (std::vector<std::string>{"CREATE APPLICATION Lunket", "GET UI_LANGUAGE",
                                                Menu("Show it"), "SEARCH FRIENDS"}));
    EXPECT_EQ(link->UiLanguage(), PLAYER_START_LANGUAGE) << "no language code before Skype reports one";
    // An attach before Skype confirmed the channel asks again; one after it only for friends.
    Attach();
    EXPECT_EQ(Sent().size(), 4u);
    ASSERT_TRUE(Feed("CREATE APPLICATION Lunket"));
    EXPECT_EQ(Sent(), std::vector<std::string>{"GET APPLICATION Lunket CONNECTABLE"});
    EXPECT_TRUE(link->HasCurrentApplication());
    Attach();
    EXPECT_EQ(Sent(), std::vector<std::string>{"SEARCH FRIENDS"});

    ASSERT_TRUE(Feed("CURRENTUSERHANDLE demo.a"));
    Feed("CURRENTUSERHANDLE live:demo.x");  // no file name, but a user the window must hear of
    EXPECT_EQ(window.events, (std::vector<std::string>{"user", "user"}));
    EXPECT_EQ(link->UserHandle(), "live:demo.x");
}

TEST_F(PlayerSkypeLinkTest, ANewRunOfTheClientGetsTheChannelAndTheMenuEntryAgain) {
    Created();
    ASSERT_TRUE(Feed("UI_LANGUAGE ja"));
    Sent();
    // Skype ended and came back with another window: it holds neither channel nor entry.
    skype.events->OnAttachStatus(0x300, 0);
    EXPECT_FALSE(link->HasCurrentApplication()) << "nothing to ask about until the channel is made";
    EXPECT_EQ(Sent(), (std::vector<std::string>{"CREATE APPLICATION Lunket", "GET UI_LANGUAGE", Menu("ja"),
                                                "SEARCH FRIENDS"}));
    link->RequestConnectable();
    EXPECT_TRUE(Sent().empty());
    ASSERT_TRUE(skype.events->OnCopyDataFrom(0x300, ReplyBytes("CREATE APPLICATION Lunket")));
    EXPECT_EQ(Sent(), std::vector<std::string>{"GET APPLICATION Lunket CONNECTABLE"});
    EXPECT_TRUE(link->HasCurrentApplication());
    // The same window granting the attach again keeps both.
    skype.events->OnAttachStatus(0x300, 0);
    EXPECT_EQ(Sent(), std::vector<std::string>{"SEARCH FRIENDS"});
}

TEST_F(PlayerSkypeLinkTest, AContactWhoseHandleNamesNoFileIsAPeer) {
    Created();
    Feed("APPLICATION Lunket CONNECTABLE live:bob demo.c");
    EXPECT_EQ(Sent(), (std::vector<std::string>{"ALTER APPLICATION Lunket CONNECT demo.c",
                                                "ALTER APPLICATION Lunket CONNECT live:bob"}));
    Feed("APPLICATION Lunket STREAMS live:bob:3");
    Feed("APPLICATION Lunket DATAGRAM live:bob:3 QUERYCONFIGTIME:");
    EXPECT_EQ(Events(), (std::vector<std::string>{"streams live:bob:3", "datagram live:bob:3 QUERYCONFIGTIME:"}));
}

TEST_F(PlayerSkypeLinkTest, TheMenuEntryFollowsTheInterfaceLanguage) {
    Sent();
    const struct {
        const char* language;
        const char* caption;  // the entry made again, or null when it stays
    } steps[] = {
        {"en", nullptr},        {"ja", "ja"},    {"ja", nullptr}, {"zh-Hant", "zh-Hant \"x\""},
        {"de", "Show it"},      {"en", nullptr}, {"fr", "fr"},    {"zh-Hans", "zh-Hans"},
        {"ZH-HANS", "Show it"},
    };
    // The entry is made again only when the caption changes, not whenever the language does. From
    // "Show it", "en" changes nothing and "ja" replaces the entry once; "de" has no caption and
    // falls back to "Show it", so the "en" after it sends nothing. Codes are compared with their
    // case, so "ZH-HANS" falls back too.
    for (const auto& step : steps) {
        ASSERT_TRUE(Feed(std::string("UI_LANGUAGE ") + step.language)) << step.language;
        EXPECT_EQ(link->UiLanguage(), step.language);
        if (step.caption)
            EXPECT_EQ(Sent(), (std::vector<std::string>{"DELETE MENU_ITEM PimloIntro", Menu(step.caption)}))
                << step.language;
        else
            EXPECT_TRUE(Sent().empty()) << step.language;
    }
    // Nine replies give nine notices, even for the repeated "ja": unlike the menu entry, the
    // notice does not depend on a change.
    EXPECT_EQ(window.events, std::vector<std::string>(sizeof steps / sizeof steps[0], "language"));
}

TEST_F(PlayerSkypeLinkTest, AClickOnTheMenuEntryIsHandedToTheWindow) {
    Sent();
    ASSERT_TRUE(Feed("MENU_ITEM PimloIntro CLICKED demo.b CONTEXT chat"));
    ASSERT_TRUE(Feed("MENU_ITEM PimloIntro CLICKED demo.b,demo.c"));
    ASSERT_TRUE(Feed("MENU_ITEM PimloIntro SHOWN demo.b"));
    // The users are passed on as one text, commas included and without the CONTEXT part. SHOWN is
    // accepted but leaves no event.
    EXPECT_EQ(Events(), (std::vector<std::string>{"clicked demo.b", "clicked demo.b,demo.c"}));
    EXPECT_EQ(window.events, std::vector<std::string>{"waiting"})
        << "one notice for the events waiting together";
    EXPECT_TRUE(Sent().empty()) << "the invitation is the window's to send";
}

TEST_F(PlayerSkypeLinkTest, ConnectableContactsAreConnectedAndTheirDatagramsHandedOver) {
    Created();
    Feed("APPLICATION Lunket CONNECTABLE demo.b demo.c");
    EXPECT_EQ(Sent(), (std::vector<std::string>{"ALTER APPLICATION Lunket CONNECT demo.b",
                                                "ALTER APPLICATION Lunket CONNECT demo.c"}));
    Feed("APPLICATION Lunket CONNECTING demo.b");
    Feed("APPLICATION Lunket STREAMS demo.b:3");
    Feed("APPLICATION Lunket CONNECTABLE demo.b demo.c");
    // The CONNECTING and STREAMS replies send nothing themselves. demo.c is asked again because it
    // still has no stream.
    EXPECT_EQ(Sent(), std::vector<std::string>{"ALTER APPLICATION Lunket CONNECT demo.c"})
        << "demo.b is connected";
    Feed("APPLICATION Lunket DATAGRAM demo.b:3 CONFIG:1,2 with  blanks");
    Feed("APPLICATION Lunket DATAGRAM demo.b:3 QUERYCONFIGTIME:");
    Feed("APPLICATION Lunket DATAGRAM stranger:9 QUERYCONFIGTIME:");  // no entry: dropped
    Feed("APPLICATION Other DATAGRAM demo.b:3 x");
    // Events keep the order of arrival, and the blanks inside a datagram's text survive. The
    // datagram for the other application is dropped like the stranger's.
    EXPECT_EQ(Events(),
              (std::vector<std::string>{"streams demo.b:3", "datagram demo.b:3 CONFIG:1,2 with  blanks",
                                        "datagram demo.b:3 QUERYCONFIGTIME:"}));
    Feed("APPLICATION Lunket STREAMS");
    EXPECT_TRUE(Events().empty()) << "nobody connected: nothing to ask";

    // The window's requests go through the channel.
    link->SendDatagram("demo.b:3", "CONFIGTIME:0");
    link->RequestStreams();
    link->RequestConnectable();
    EXPECT_EQ(Sent(), (std::vector<std::string>{"ALTER APPLICATION Lunket DATAGRAM demo.b:3 CONFIGTIME:0",
                                                "GET APPLICATION Lunket STREAMS",
                                                "GET APPLICATION Lunket CONNECTABLE"}));

    // Skype deletes the channel: nothing more goes through it.
    Feed("DELETE APPLICATION Other");
    EXPECT_TRUE(link->HasCurrentApplication());
    Feed("DELETE APPLICATION Lunket");
    EXPECT_FALSE(link->HasCurrentApplication());
    // The three calls that worked above are repeated and must now send nothing, without the caller
    // having to ask for the channel first.
    link->SendDatagram("demo.b:3", "CONFIGTIME:0");
    link->RequestStreams();
    link->RequestConnectable();
    EXPECT_TRUE(Sent().empty());
}

TEST_F(PlayerSkypeLinkTest, WithoutTheChannelApplicationRepliesDoNothing) {
    Sent();
    // SetUp has asked for the application but Skype has not confirmed it, so this reply is
    // ignored.
    Feed("APPLICATION Lunket CONNECTABLE demo.b");
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(Events().empty());
}

TEST_F(PlayerSkypeLinkTest, AFloodOfDatagramsCannotPushOutTheUsersOwnEvents) {
    Created();
    Feed("APPLICATION Lunket STREAMS demo.b:3 demo.c:4");
    Events();
    window.events.clear();
    for (size_t i = 0; i < PLAYER_LINK_DATAGRAMS_MAX + 50; ++i)
        Feed("APPLICATION Lunket DATAGRAM demo.b:3 n" + std::to_string(i));
    // However many wait, the user's click, a streams report and another contact get through.
    ASSERT_TRUE(Feed("MENU_ITEM PimloIntro CLICKED demo.c"));
    Feed("APPLICATION Lunket STREAMS demo.c:4");
    Feed("APPLICATION Lunket STREAMS demo.b:3 demo.c:4");  // replaces the one still waiting
    Feed("APPLICATION Lunket DATAGRAM demo.c:4 QUERYCONFIGTIME:");
    const std::vector<std::string> taken = Events();
    ASSERT_EQ(taken.size(), PLAYER_LINK_DATAGRAMS_PER_PEER + 3);
    EXPECT_EQ(taken.front(), "datagram demo.b:3 n0");
    EXPECT_EQ(taken[PLAYER_LINK_DATAGRAMS_PER_PEER - 1],
              "datagram demo.b:3 n" + std::to_string(PLAYER_LINK_DATAGRAMS_PER_PEER - 1));
    EXPECT_EQ(std::vector<std::string>(taken.end() - 3, taken.end()),
              (std::vector<std::string>{"clicked demo.c", "streams demo.b:3 demo.c:4",
                                        "datagram demo.c:4 QUERYCONFIGTIME:"}));
    EXPECT_EQ(window.events, std::vector<std::string>{"waiting"});
    Feed("APPLICATION Lunket DATAGRAM demo.b:3 later");
    EXPECT_EQ(Events(), std::vector<std::string>{"datagram demo.b:3 later"}) << "room again once taken";
}

TEST_F(PlayerSkypeLinkTest, EveryBoundHoldsAgainstAFloodOfItsOwnKind) {
    Created();
    std::string many;
    for (size_t i = 0; i < PLAYER_LINK_DATAGRAMS_MAX; ++i) many += " c" + std::to_string(i) + ":1";
    Feed("APPLICATION Lunket STREAMS" + many);
    Events();
    for (size_t i = 0; i < PLAYER_LINK_DATAGRAMS_MAX; ++i)
        Feed("APPLICATION Lunket DATAGRAM c" + std::to_string(i) + ":1 QUERYCONFIGTIME:");
    Feed("APPLICATION Lunket DATAGRAM c0:1 over the bound in all");
    for (size_t i = 0; i < PLAYER_LINK_CLICKS_MAX + 5; ++i) Feed("MENU_ITEM PimloIntro CLICKED demo.c");
    size_t datagrams = 0, clicks = 0;
    for (const std::string& e : Events()) (e.compare(0, 8, "datagram") == 0 ? datagrams : clicks) += 1;
    EXPECT_EQ(datagrams, PLAYER_LINK_DATAGRAMS_MAX);
    EXPECT_EQ(clicks, PLAYER_LINK_CLICKS_MAX);
}

TEST_F(PlayerSkypeLinkTest, ANoticeThatCouldNotBePostedIsPostedWithTheNextEvent) {
    Created();
    Feed("APPLICATION Lunket STREAMS demo.b:3");
    Events();
    window.events.clear();
    window.posts = false;  // the window's message queue is full
    Feed("APPLICATION Lunket DATAGRAM demo.b:3 QUERYCONFIGTIME:");
    window.posts = true;
    Feed("APPLICATION Lunket DATAGRAM demo.b:3 CONFIGTIME:0");
    Feed("APPLICATION Lunket DATAGRAM demo.b:3 CONFIGTIME:1");
    EXPECT_EQ(window.events, (std::vector<std::string>{"waiting", "waiting"}));
    EXPECT_EQ(Events().size(), 3u);
}

TEST_F(PlayerSkypeLinkTest, AChatMessageIsFollowedToItsTextAndHandedOverOnce) {
    Sent();
    const struct {
        const char* reply;
        const char* asks;  // the command it makes the link send, or ""
    } chain[] = {
        {"MESSAGE 7 STATUS SENDING", ""},
        {"MESSAGE 7 STATUS READ", ""},
        {"MESSAGE 7 STATUS RECEIVED", "GET MESSAGE 7 PARTNER_HANDLE"},
        {"MESSAGE 7 PARTNER_HANDLE demo.b", "GET MESSAGE 7 PARTNER_DISPNAME"},
        {"MESSAGE 7 PARTNER_DISPNAME Bee Bop", "GET MESSAGE 7 BODY"},
        {"MESSAGE 7 BODY hello there", ""},
        {"MESSAGE 7 TYPE SAID", ""},
        {"MESSAGE 0 STATUS SENT", ""},
    };
    // RECEIVED starts the chain and each answer sets off the next question, until the body
    // completes the message. SENDING and READ start nothing, nor does SENT for message 0, though
    // SENT for message 8 below does.
    for (const auto& step : chain) {
        Feed(step.reply);
        const std::vector<std::string> sent = Sent();
        if (*step.asks)
            EXPECT_EQ(sent, std::vector<std::string>{step.asks}) << step.reply;
        else
            EXPECT_TRUE(sent.empty()) << step.reply;
    }
    // One entry shows that the handle, name and text from three replies were put together, and
    // that the later TYPE reply did not hand the message over again.
    EXPECT_EQ(window.events, std::vector<std::string>{"chat 7 demo.b Bee Bop: hello there"});
    ASSERT_TRUE(Feed("MESSAGE 8 STATUS SENT"));
    EXPECT_EQ(Sent(), std::vector<std::string>{"GET MESSAGE 8 PARTNER_HANDLE"})
        << "the user's own message too";
}

TEST_F(PlayerSkypeLinkTest, FriendsAreComparedExactly) {
    // The list is split at the comma and the blank after it is dropped. Both case and length
    // count, so neither "demo.c" nor the beginning "demo" is a friend.
    ASSERT_TRUE(Feed("USERS demo.b, Demo.C"));
    EXPECT_TRUE(link->IsFriend("demo.b"));
    EXPECT_TRUE(link->IsFriend("Demo.C"));
    EXPECT_FALSE(link->IsFriend("demo.c"));
    EXPECT_FALSE(link->IsFriend("demo"));
}

}  // namespace
