// The outfit exchange between two players: the whole conversation between two exchanges
// wired to each other, and each rule on its own against a recording player - what is sent on
// which stream, what is stored and written, and that unreadable or hostile datagrams change
// nothing.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "framework/io/FileAccess.h"
#include "player/exchange/PeerDatagrams.h"
#include "player/exchange/PeerExchange.h"
#include "tests/avatar/CatalogueFiles.h"

using namespace testfiles;

namespace {

// Fields not set here keep their defaults. The colour of 255 travels as -1, so each text built
// from this record also passes through the signed byte form.
OutfitRecord Outfit(int32_t timeStamp, int32_t item0) {
    OutfitRecord r;
    r.timeStamp = timeStamp;
    r.item0 = item0;
    r.colour0 = 255;
    return r;
}

struct Sent {
    std::string stream;
    std::string text;
    bool operator==(const Sent& o) const { return stream == o.stream && text == o.text; }
};

// Lets a failed comparison print the stream and text in readable form.
std::ostream& operator<<(std::ostream& out, const Sent& s) {
    return out << s.stream << " <- " << s.text;
}

// Records what the exchange does outside the store.
class RecordingPlayer : public PeerExchangeHost, public PeerExchangeFiles {
public:
    void SendDatagram(const std::string& stream, const std::string& text) override {
        sent.push_back({stream, text});
    }
    void ContactOutfitArrived(const std::string& user) override { arrived.push_back(user); }
    // Just the path and time stamp are noted, which is enough to tell which version was written.
    // Returning true means these tests see the exchange's behaviour after a successful write.
    bool WriteOutfit(const std::u16string& path, const OutfitRecord& record) override {
        outfitWrites.push_back(WideToUtf8(path) + " " + std::to_string(record.timeStamp));
        return true;
    }
    bool WriteAcks(const std::u16string& path, const std::string& accountName, const AckMap& acks) override {
        std::string line = WideToUtf8(path) + " " + accountName;
        // The line holds the whole map as it was handed over. Users come out in the map's order,
        // so ann stands before bob even when bob acknowledged first.
        for (const auto& [user, t] : acks) line += " " + user + "=" + std::to_string(t);
        ackWrites.push_back(line);
        return true;
    }
    // True when nothing was sent, shown or written since the player was made. The lists are never
    // cleared, so a test that uses this must not have caused any effect earlier.
    bool Quiet() const {
        return sent.empty() && arrived.empty() && outfitWrites.empty() && ackWrites.empty();
    }

    std::vector<Sent> sent;
    std::vector<std::string> arrived;
    std::vector<std::string> outfitWrites;
    std::vector<std::string> ackWrites;
};

class PeerExchangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The one-letter folder gives short expected paths such as "P\bob.cfg".
        store.folder = std::u16string(1, u'P');
        store.owner = "me";
        store.accountName = "my account";
    }
    void Own(const OutfitRecord& r) { store.records["me"] = r; }

    OutfitStore store;
    RecordingPlayer player;
    // Must stay below the store and the player, since members are built in the order of
    // declaration and the exchange is given both. The player is passed twice, once as host and
    // once as file writer. Tests change the store after this point and the exchange sees the
    // changes.
    PeerExchange exchange{store, player, player};
};

TEST_F(PeerExchangeTest, StreamsAskEveryConnectedContactOnceTheUserHasAnOutfit) {
    exchange.OnStreams({"bob:1", "ann:2"});
    EXPECT_TRUE(player.sent.empty()) << "no outfit of one's own: nothing to offer";
    Own(Outfit(10, 1));
    // The same streams again: the earlier call without an outfit must not have marked them as
    // already asked.
    exchange.OnStreams({"bob:1", "ann:2"});
    EXPECT_EQ(player.sent, (std::vector<Sent>{{"bob:1", "QUERYCONFIGTIME:"}, {"ann:2", "QUERYCONFIGTIME:"}}));
}

TEST_F(PeerExchangeTest, AQuestionIsAnsweredWithTheCopyHeldOnItsStream) {
    exchange.OnDatagram("bob:4", "QUERYCONFIGTIME:");
    store.records["bob"] = Outfit(-77, 3);
    // Text after the colon of a question has no effect on the answer. The stamp of -77 is passed
    // on with its sign, and 0 stands for holding no copy.
    exchange.OnDatagram("bob:4", "QUERYCONFIGTIME:anything");
    exchange.OnDatagram("odd:name:9", "QUERYCONFIGTIME:");
    EXPECT_EQ(player.sent,
              (std::vector<Sent>{
                  {"bob:4", "CONFIGTIME:0"}, {"bob:4", "CONFIGTIME:-77"}, {"odd:name:9", "CONFIGTIME:0"}}));
}

TEST_F(PeerExchangeTest, TheOutfitGoesOnlyToAContactWithoutTheSameVersion) {
    exchange.OnDatagram("bob:1", "CONFIGTIME:0");
    EXPECT_TRUE(player.sent.empty()) << "no outfit of one's own";
    // A contact without a copy reports 0, so an own outfit stamped 0 looks the same as what the
    // contact has and is not offered.
    Own(Outfit(0, 5));
    exchange.OnDatagram("bob:1", "CONFIGTIME:0");
    EXPECT_TRUE(player.sent.empty()) << "an outfit stamped 0 equals 'no copy'";
    Own(Outfit(500, 5));
    exchange.OnDatagram("bob:1", "CONFIGTIME:500");
    exchange.OnDatagram("bob:1", "CONFIGTIME:");
    exchange.OnDatagram("bob:1", "CONFIGTIME:99999999999");
    EXPECT_TRUE(player.sent.empty()) << "same version, or unreadable";
    exchange.OnDatagram("bob:1", "CONFIGTIME:0");
    // 501 is later than the own stamp of 500 and the outfit is still sent: the stamps are compared
    // for equality, not for age.
    exchange.OnDatagram("bob:1", "CONFIGTIME:501");
    const std::string config = ConfigText(Outfit(500, 5));
    EXPECT_EQ(player.sent, (std::vector<Sent>{{"bob:1", config}, {"bob:1", config}}))
        << "older and newer copies alike, answered on the stream the question came on";
}

TEST_F(PeerExchangeTest, AReceivedOutfitIsStoredWrittenAcknowledgedAndShown) {
    // The user is the stream name without its number, so "bob:2" stores under "bob" and writes
    // bob.cfg, while the acknowledgement goes back on the full stream name.
    exchange.OnDatagram("bob:2", ConfigText(Outfit(30, 8)));
    EXPECT_EQ(store.records.at("bob").item0, 8);
    EXPECT_EQ(player.outfitWrites, std::vector<std::string>{"P\\bob.cfg 30"});
    EXPECT_EQ(player.sent, (std::vector<Sent>{{"bob:2", "CONFIGVECEIVED:30"}}));
    EXPECT_EQ(player.arrived, std::vector<std::string>{"bob"});

    // The same version again: not written, but acknowledged and shown again.
    exchange.OnDatagram("bob:2", ConfigText(Outfit(30, 9)));
    EXPECT_EQ(player.outfitWrites.size(), 1u);
    // The second text carried item 9 under the same stamp of 30, yet item 8 stays. The time stamp
    // alone decides whether a record is new, so an outfit changed without a new stamp would not
    // replace the copy.
    EXPECT_EQ(store.records.at("bob").item0, 8);
    EXPECT_EQ(player.sent.size(), 2u);
    EXPECT_EQ(player.arrived.size(), 2u);

    // Another version replaces the copy, older or not.
    exchange.OnDatagram("bob:2", ConfigText(Outfit(20, 9)) + ",trailing");
    EXPECT_EQ(store.records.at("bob").item0, 9);
    EXPECT_EQ(player.outfitWrites.back(), "P\\bob.cfg 20");
    EXPECT_EQ(player.sent.back(), (Sent{"bob:2", "CONFIGVECEIVED:20"}));
}

TEST_F(PeerExchangeTest, AHostileOutfitChangesNothing) {
    store.records["bob"] = Outfit(1, 1);
    const std::string good = ConfigText(Outfit(2, 2));
    // The first seven cases pair a good text with a user name that can't serve as a file name:
    // empty, a dot name, one with a path separator, or a Windows device name, with or without an
    // extension. The other four use a good name with a text that can't be read: one number short,
    // a number outside 32 bits at either end, or a semicolon for the colon.
    const struct {
        const char* token;
        std::string text;
    } cases[] = {
        {"..:1", good},
        {".:1", good},
        {"a\\b:1", good},
        {"a/b:1", good},
        {"CON:1", good},
        {"nul.txt:1", good},
        {":1", good},
        {"bob:1", "CONFIG:2,0,0,0,2,-1,0,-1,0,-1,0,-1,0,-1"},
        {"bob:1", "CONFIG:2,0,0,0,2,-1,0,-1,0,-1,0,-1,0,-1,4294967296"},
        {"bob:1", "CONFIG:-2147483649,0,0,0,2,-1,0,-1,0,-1,0,-1,0,-1,0"},
        {"bob:1", "CONFIG;" + good.substr(7)},
    };
    for (const auto& c : cases) {
        // The size check catches an added record and the stamp of 1 catches a replaced one, since
        // the good text would bring stamp 2.
        const auto before = store.records;
        exchange.OnDatagram(c.token, c.text);
        EXPECT_TRUE(player.Quiet()) << c.token << " " << c.text;
        EXPECT_EQ(store.records.size(), before.size()) << c.token << " " << c.text;
        EXPECT_EQ(store.records.at("bob").timeStamp, 1) << c.token << " " << c.text;
    }
}

TEST_F(PeerExchangeTest, AContactWhoseHandleNamesNoFileIsAnsweredButNothingOfItIsWritten) {
    Own(Outfit(5, 5));
    exchange.OnDatagram("live:bob:3", "QUERYCONFIGTIME:");
    exchange.OnDatagram("live:bob:3", "CONFIGTIME:0");
    EXPECT_EQ(player.sent, (std::vector<Sent>{{"live:bob:3", "CONFIGTIME:0"}, {"live:bob:3", ConfigText(Outfit(5, 5))}}));
    exchange.OnDatagram("live:bob:3", ConfigText(Outfit(30, 8)));
    EXPECT_EQ(player.sent.size(), 2u) << "no acknowledgement of what was not kept";
    EXPECT_TRUE(player.outfitWrites.empty());
    EXPECT_EQ(store.records.count("live:bob"), 0u);
    exchange.OnDatagram("live:bob:3", "CONFIGVECEIVED:5");
    EXPECT_EQ(player.ackWrites, std::vector<std::string>{"P\\me.dat my account live:bob=5"})
        << "its acknowledgement is a line of the user's own file";
}

TEST_F(PeerExchangeTest, HandlesThatDifferOnlyInLetterCaseDoNotShareAFile) {
    // The user's own file stays the user's before there is an outfit of its own in it.
    exchange.OnDatagram("ME:1", ConfigText(Outfit(30, 8)));
    EXPECT_TRUE(player.Quiet()) << "ME:1 before the user has an outfit";
    EXPECT_TRUE(store.records.empty());
    Own(Outfit(5, 5));
    store.records["bob"] = Outfit(1, 1);
    // Each would be the file of another where case does not count: the user's own above all.
    for (const char* token : {"ME:1", "Me:1", "BOB:2", "Bob:2"}) {
        exchange.OnDatagram(token, ConfigText(Outfit(30, 8)));
        EXPECT_TRUE(player.Quiet()) << token;
    }
    EXPECT_EQ(store.records.at("me").timeStamp, 5);
    EXPECT_EQ(store.records.at("bob").timeStamp, 1);
    EXPECT_EQ(store.records.size(), 2u);
    // The handles themselves still write their own files.
    exchange.OnDatagram("bob:2", ConfigText(Outfit(31, 8)));
    exchange.OnDatagram("bobby:4", ConfigText(Outfit(32, 8)));
    EXPECT_EQ(player.outfitWrites, (std::vector<std::string>{"P\\bob.cfg 31", "P\\bobby.cfg 32"}));
}

TEST_F(PeerExchangeTest, AcknowledgementsAreWrittenOnlyWhenTheyChange) {
    // Six datagrams lead to three writes: bob's first 40, ann's -1 and bob's 41. The repeated 40
    // changes nothing and the last two can't be read. Every write carries the full map, not just
    // the changed entry.
    exchange.OnDatagram("bob:1", "CONFIGVECEIVED:40");
    exchange.OnDatagram("bob:1", "CONFIGVECEIVED:40");
    exchange.OnDatagram("ann:3", "CONFIGVECEIVED:-1");
    exchange.OnDatagram("bob:1", "CONFIGVECEIVED:41");
    exchange.OnDatagram("bob:1", "CONFIGVECEIVED:");
    exchange.OnDatagram("bob:1", "CONFIGVECEIVED:2147483648");
    EXPECT_EQ(player.ackWrites,
              (std::vector<std::string>{"P\\me.dat my account bob=40", "P\\me.dat my account ann=-1 bob=40",
                                        "P\\me.dat my account ann=-1 bob=41"}));
    // An acknowledgement gets no reply, which is what ends a conversation.
    EXPECT_TRUE(player.sent.empty());
}

TEST_F(PeerExchangeTest, AcknowledgementsWaitForTheUserToBeKnown) {
    // The account file is named after the owner, so an owner that is empty or can't be a file name
    // blocks the write. The map must stay empty too: an entry kept now would make the same
    // acknowledgement look unchanged later, and it would not be written.
    for (const char* owner : {"", "..", "a\\b"}) {
        store.owner = owner;
        exchange.OnDatagram("bob:1", "CONFIGVECEIVED:40");
        EXPECT_TRUE(player.ackWrites.empty()) << "owner '" << owner << "'";
        EXPECT_TRUE(store.acks.empty()) << "owner '" << owner << "'";
    }
}

TEST_F(PeerExchangeTest, OtherDatagramsAreIgnored) {
    // With an own outfit and a copy of bob's in the store, a text wrongly taken for a question or
    // an answer would cause a visible reply.
    Own(Outfit(5, 5));
    store.records["bob"] = Outfit(1, 1);
    for (const char* text : {"", ":", "HELLO", "QUERYCONFIGTIMEX:", "queryconfigtime:", "CONFIGTIMES:1",
                             "CONFIGVECEIVED", " QUERYCONFIGTIME:"}) {
        exchange.OnDatagram("bob:1", text);
        EXPECT_TRUE(player.Quiet()) << "'" << text << "'";
    }
}

// Two players wired to each other as Skype would carry their datagrams.
class TwoPlayers : public ::testing::Test {
protected:
    // One player: it is the host for its own exchange and queues what is sent, while the recording
    // player takes the file writes.
    struct Side : PeerExchangeHost {
        Side(TwoPlayers& world, const std::string& me) : world(world) {
            store.folder = Utf8ToWide(me);
            store.owner = me;
            store.accountName = me + " account";
        }
        void SendDatagram(const std::string& stream, const std::string& text) override {
            // Queued rather than delivered at once, so one exchange's handler never runs inside
            // the other's and the order of sending is kept.
            world.wire.push_back({this, stream, text});
        }
        void ContactOutfitArrived(const std::string& user) override { shown.push_back(user); }
        TwoPlayers& world;
        OutfitStore store;
        RecordingPlayer files;
        PeerExchange exchange{store, *this, files};
        std::vector<std::string> shown;
    };
    struct Datagram {
        Side* from;
        std::string stream;
        std::string text;
    };
    // Delivers every datagram in flight, in order, until the wire is quiet; the count sent.
    size_t Run() {
        size_t count = 0;
        while (!wire.empty()) {
            // A copy, because the entry is removed before delivery and the handler may push
            // replies onto the same queue.
            const Datagram d = wire.front();
            wire.pop_front();
            ExpectStream(d);
            Side& to = d.from == &a ? b : a;
            // The receiver sees the stream under the sender's name, just as the sender addressed
            // it by the receiver's name.
            to.exchange.OnDatagram(d.from->store.owner + ":7", d.text);
            ++count;
        }
        return count;
    }
    void ExpectStream(const Datagram& d) {
        const Side& to = d.from == &a ? b : a;
        EXPECT_EQ(d.stream, to.store.owner + ":7") << d.text;
    }

    std::deque<Datagram> wire;
    Side a{*this, "demo.a"};
    Side b{*this, "demo.b"};
};

TEST_F(TwoPlayers, EachGetsTheOthersOutfitAndANewOutfitTravelsAgain) {
    a.store.records["demo.a"] = Outfit(100, 1);
    b.store.records["demo.b"] = Outfit(200, 2);
    a.exchange.OnStreams({"demo.b:7"});
    b.exchange.OnStreams({"demo.a:7"});
    // Each way runs QUERYCONFIGTIME, CONFIGTIME:0, CONFIG and CONFIGVECEIVED, so two times four.
    EXPECT_EQ(Run(), 8u) << "a question, an answer, an outfit and an acknowledgement each way";
    EXPECT_EQ(a.store.records.at("demo.b").item0, 2);
    EXPECT_EQ(b.store.records.at("demo.a").item0, 1);
    // The number acknowledged is the stamp of one's own outfit that the contact now holds: 100 is
    // A's stamp, not B's 200.
    EXPECT_EQ(a.store.acks, (AckMap{{"demo.b", 100}}));
    EXPECT_EQ(b.store.acks, (AckMap{{"demo.a", 200}}));
    EXPECT_EQ(a.shown, std::vector<std::string>{"demo.b"});

    // Nothing new: a question and an answer each way, no outfit.
    a.exchange.OnStreams({"demo.b:7"});
    b.exchange.OnStreams({"demo.a:7"});
    // Each answer now repeats the asker's own stamp, so the conversation stops after it.
    EXPECT_EQ(Run(), 4u);

    // A changes outfit (the fitting room): only A's travels.
    a.store.records["demo.a"] = Outfit(300, 3);
    a.exchange.OnStreams({"demo.b:7"});
    // Only A asks. B answers with 100, which differs from 300, so the outfit and its
    // acknowledgement follow.
    EXPECT_EQ(Run(), 4u);
    EXPECT_EQ(b.store.records.at("demo.a").item0, 3);
    EXPECT_EQ(a.store.acks.at("demo.b"), 300);
    EXPECT_EQ(b.files.outfitWrites,
              (std::vector<std::string>{"demo.b\\demo.a.cfg 100", "demo.b\\demo.a.cfg 300"}));
    EXPECT_EQ(a.files.ackWrites.back(), "demo.a\\demo.a.dat demo.a account demo.b=300");
}

// The files themselves: the record as written and read back, the account name kept.
TEST(PeerExchangeFilesTest, TheContactsFileAndTheAccountFileOnDisk) {
    OutfitStore store;
    store.Open(Wide(CaseFolder("PeerExchangeFiles")));
    store.owner = "me";
    store.accountName = "acct";
    RecordingPlayer host;
    OutfitFilesOnDisk disk;
    PeerExchange exchange(store, host, disk);

    // The colours 128 and -128 are both given, since they are the same byte and must both be
    // stored as 128; -1 becomes 255. The colour index is also -1 but is a full number and keeps
    // its sign.
    exchange.OnDatagram("bob:1", "CONFIG:9,1,2,-1,11,-1,12,128,13,-128,14,0,15,1,16");
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadFileBytesW(store.folder + u"\\bob.cfg", bytes));
    ASSERT_EQ(bytes.size(), OUTFIT_RECORD_SIZE);
    OutfitRecord r;
    ASSERT_TRUE(DecodeOutfitRecord(bytes.data(), bytes.size(), r));
    EXPECT_EQ(r.colourIndex, -1);
    EXPECT_EQ(r.colour0, 255);
    EXPECT_EQ(r.colour1, 128);
    EXPECT_EQ(r.colour2, 128);
    EXPECT_EQ(r.accessory, 16);
    EXPECT_EQ(r.reserved[0], 0);
    EXPECT_EQ(r.reserved[1], 0);
    // Encoding the decoded record again and comparing all bytes also covers the fields not checked
    // one by one above.
    EXPECT_EQ(EncodeOutfitRecord(r), bytes);

    exchange.OnDatagram("bob:1", "CONFIGVECEIVED:77");
    std::string name;
    AckMap acks;
    ASSERT_TRUE(ReadAckFile(store.folder + u"\\me.dat", name, acks));
    EXPECT_EQ(name, "acct");
    EXPECT_EQ(acks, (AckMap{{"bob", 77}}));
}

}  // namespace
