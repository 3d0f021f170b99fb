// The UI thread's part of what the link reported, on the sample catalogue: the invitation of
// the chat menu entry, the outfit exchange through the fake link with the contact's file and
// the redressing of a contact on screen, and an event that is not UTF-8.
#include <gtest/gtest.h>

#include "player/app/PlayerLinkWork.h"
#include "player/exchange/PeerDatagrams.h"
#include "tests/player/app/CoreFixture.h"

using namespace corekit;

namespace {

class PlayerLinkWorkTest : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        StringRecord& join = state.strings.categories[0][12];
        join.texts[STRING_LANGUAGE_ENGLISH] = u"Join me:";
        join.texts[3] = u"\u53c2\u52a0:";
        work = std::make_unique<PlayerLinkWork>(*core);
    }
    void Event(PlayerLinkEvent::Kind kind, const std::string& a, const std::string& b = "") {
        PlayerLinkEvent e;
        e.kind = kind;
        if (kind == PlayerLinkEvent::MENU_CLICKED) e.users = a;
        if (kind == PlayerLinkEvent::STREAMS) e.streams = {a};
        if (kind == PlayerLinkEvent::DATAGRAM) {
            e.token = a;
            e.text = b;
        }
        link.events.push_back(e);
    }
    std::unique_ptr<PlayerLinkWork> work;
};

TEST_F(PlayerLinkWorkTest, AClickOnTheMenuEntryInvitesTheChatInTheTablesLanguage) {
    SignIn("demo.a");
    state.store.accountName = "acct";
    Event(PlayerLinkEvent::MENU_CLICKED, "demo.b");
    Event(PlayerLinkEvent::MENU_CLICKED, "\xff");  // not UTF-8: this one only is dropped
    Event(PlayerLinkEvent::MENU_CLICKED, "demo.b,demo.c");
    work->HandleWaitingEvents();
    state.strings.SetLanguage(3);
    state.store.accountName.clear();
    Event(PlayerLinkEvent::MENU_CLICKED, "demo.b");
    work->HandleWaitingEvents();
    EXPECT_EQ(link.chats,
              (std::vector<std::string>{"demo.b Join me:\nhttp://site.test/?c=join&u=acct",
                                        "demo.b,demo.c Join me:\nhttp://site.test/?c=join&u=acct",
                                        "demo.b \xe5\x8f\x82\xe5\x8a\xa0:\nhttp://site.test/?c=join&u="}));
}

TEST_F(PlayerLinkWorkTest, AContactsOutfitIsStoredAcknowledgedAndDressesTheContactOnScreen) {
    SignIn("demo.a");
    ASSERT_EQ(Hair(), HAIR_SHORT);
    Event(PlayerLinkEvent::STREAMS, "demo.b:2");
    work->HandleWaitingEvents();
    EXPECT_EQ(link.datagrams, std::vector<std::string>{"demo.b:2 QUERYCONFIGTIME:"})
        << "the user has an outfit";

    // demo.b's outfit while the user's own avatar is shown: stored, not shown.
    OutfitRecord theirs = Wearing(HAIR_BOB);
    theirs.timeStamp = 4242;
    Event(PlayerLinkEvent::DATAGRAM, "demo.b:2", ConfigText(theirs));
    work->HandleWaitingEvents();
    EXPECT_EQ(link.datagrams.back(), "demo.b:2 CONFIGVECEIVED:4242");
    OutfitRecord onDisk;
    ASSERT_TRUE(ReadOutfitRecord(folder + u"\\Pimlo\\demo.b.cfg", onDisk));
    EXPECT_EQ(EncodeOutfitRecord(onDisk), EncodeOutfitRecord(theirs));
    EXPECT_EQ(Hair(), HAIR_SHORT);

    // With demo.b on screen, a new outfit dresses it at once.
    state.shownHandle = u"demo.b";
    theirs.timeStamp = 4343;
    theirs.item0 = HAIR_SHORT;
    Event(PlayerLinkEvent::DATAGRAM, "demo.b:2", ConfigText(theirs));
    work->HandleWaitingEvents();
    EXPECT_EQ(Hair(), HAIR_SHORT);
    theirs.timeStamp = 4444;
    theirs.item0 = HAIR_BOB;
    Event(PlayerLinkEvent::DATAGRAM, "demo.b:2", ConfigText(theirs));
    work->HandleWaitingEvents();
    EXPECT_EQ(Hair(), HAIR_BOB);
    EXPECT_EQ(link.datagrams.back(), "demo.b:2 CONFIGVECEIVED:4444");

    // Their acknowledgement of the user's outfit goes to the user's account file.
    Event(PlayerLinkEvent::DATAGRAM, "demo.b:2", "CONFIGVECEIVED:77");
    work->HandleWaitingEvents();
    std::string name;
    AckMap acks;
    ASSERT_TRUE(ReadAckFile(folder + u"\\Pimlo\\demo.a.dat", name, acks));
    EXPECT_EQ(acks, (AckMap{{"demo.b", 77}}));
}

TEST_F(PlayerLinkWorkTest, BeforeTheUserIsKnownNobodyIsAskedAndOutfitsAreStillTaken) {
    Event(PlayerLinkEvent::STREAMS, "demo.b:2");
    Event(PlayerLinkEvent::DATAGRAM, "demo.b:2", "CONFIGTIME:0");
    Event(PlayerLinkEvent::DATAGRAM, "demo.b:2", "QUERYCONFIGTIME:");
    Event(PlayerLinkEvent::DATAGRAM, "demo.b:2", ConfigText(Wearing(HAIR_BOB)));
    work->HandleWaitingEvents();
    EXPECT_EQ(link.datagrams,
              (std::vector<std::string>{"demo.b:2 CONFIGTIME:0", "demo.b:2 CONFIGVECEIVED:0"}));
}

}  // namespace
