// The outfit lookup's request and what it reads, and replacing the user's own outfit with what
// it found or with an advertiser's: the written files.
#include <gtest/gtest.h>

#include "framework/io/FileAccess.h"
#include "player/feed/AdvertiserOutfit.h"
#include "player/outfit/OutfitLookup.h"
#include "player/outfit/OwnOutfit.h"
#include "tests/avatar/CatalogueFiles.h"
#include "tests/player/net/FakeHttpClient.h"

using namespace testfiles;

namespace {

// Replaces an outfit through the lookup and through an advertiser's record, in a folder that
// already holds an older outfit and account file. Both ways end in the same result: a new record
// in me.cfg and an account file without name or acknowledgements. The item 99 and the name
// "account" written by SetUp serve as markers, and a test that finds them again knows nothing was
// replaced. The numbers below read as backdrops 3 and 4, colour index 5, the pairs 11/1, 61/2,
// 21/3, 31/4 and 41/5, and accessory 7.
const char* const GOOD_BODY = "3,4,5,11,1,61,2,21,3,31,4,41,5,7";

class OwnOutfitTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder is named after the running test, so the files of one test do not reach
        // another.
        const std::string folder =
            CaseFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        store_.Open(Wide(folder));
        // An earlier outfit and acknowledgements that a replacement must discard.
        OutfitRecord old;
        old.item0 = 99;
        ASSERT_TRUE(WriteOutfitRecord(store_.folder + u"\\me.cfg", old));
        ASSERT_TRUE(WriteAckFile(store_.folder + u"\\me.dat", "account", AckMap{{"friend", 5}}));
    }
    OutfitRecord ReadOwn() {
        OutfitRecord r;
        // This is EXPECT because ASSERT cannot be used in a function that returns a value. A
        // failed read still returns the record, and the test goes on with it.
        EXPECT_TRUE(ReadOutfitRecord(store_.folder + u"\\me.cfg", r));
        return r;
    }
    void ExpectEmptyAckFile() {
        // The name starts out non-empty, so an empty one afterwards must have come from the file.
        std::string name = "unchanged";
        AckMap acks;
        ASSERT_TRUE(ReadAckFile(store_.folder + u"\\me.dat", name, acks));
        EXPECT_EQ(name, "");
        EXPECT_TRUE(acks.empty());
    }
    OutfitStore store_;
};

TEST_F(OwnOutfitTest, ALookupFindsTheNumbersThatThenBecomeTheOwnOutfit) {
    FakeHttpClient http;
    http.Answer(true, true, std::string(GOOD_BODY) + "\r\n");
    OutfitNumbers numbers{};
    ASSERT_TRUE(LookUpOutfit(http, "http://site/", 1234, numbers));
    const auto requests = http.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].url, "http://site/api/PimloDataForZV.aspx?fid=1234");
    EXPECT_EQ(requests[0].body, "");
    EXPECT_TRUE(requests[0].wantReply);
    EXPECT_EQ(requests[0].timeoutMs, 5000u);
    ASSERT_TRUE(ReplaceOwnOutfit(store_, "me", OutfitFromNumbers(numbers, 777)));
    const OutfitRecord r = ReadOwn();
    EXPECT_EQ(r.timeStamp, 777);
    EXPECT_EQ(r.backdropA, 3);
    EXPECT_EQ(r.item1, 61);
    EXPECT_EQ(r.accessory, 7);
    ExpectEmptyAckFile();
}

TEST_F(OwnOutfitTest, AFailedOrMalformedLookupFindsNothing) {
    struct Case {
        const char* name;
        bool finishes;
        bool hasReply;
        const char* body;
    } cases[] = {
        {"no answer in time", false, false, ""},
        {"no complete reply", true, false, ""},
        {"13 numbers", true, true, "3,4,5,11,1,61,2,21,3,31,4,41,5"},
        {"a number beyond 32 bits", true, true, "3,4,5,11,1,61,2,21,3,31,4,41,5,99999999999"},
        {"an empty body", true, true, ""},
    };
    for (const Case& c : cases) {
        FakeHttpClient http;
        http.Answer(c.finishes, c.hasReply, c.body);
        OutfitNumbers numbers{};
        EXPECT_FALSE(LookUpOutfit(http, "http://site/", 1, numbers)) << c.name;
    }
}

TEST_F(OwnOutfitTest, AHandleThatNamesNoFileWritesNothing) {
    EXPECT_FALSE(ReplaceOwnOutfit(store_, "..\\me", OutfitRecord()));
    EXPECT_FALSE(ReplaceOwnOutfit(store_, "", OutfitRecord()));
    EXPECT_EQ(ReadOwn().item0, 99);
}

TEST_F(OwnOutfitTest, AnAdvertisersOutfitIsFoundByItsIdNumber) {
    AdvertiserRecord first;
    first.id = u"5";
    // Same order as the lookup's numbers, so index 3 is the first item: 8 here and 1 in the second
    // record, which tells the two apart below.
    first.body = {1, 1, 2, 8, 255, 19, 255, 0, 255, 10, 255, 13, 255, 4};
    AdvertiserRecord second = first;
    // The id is compared as a number: the leading blank is skipped and reading stops after the
    // digits, so this text matches 12.
    second.id = u" 12 extra";
    second.body[3] = 1;
    const std::vector<AdvertiserRecord> feed = {first, second};

    EXPECT_FALSE(ApplyAdvertiserOutfit(feed, 6, store_, "me", 9)) << "no such advertiser";
    EXPECT_EQ(ReadOwn().item0, 99);

    ASSERT_TRUE(ApplyAdvertiserOutfit(feed, 12, store_, "me", 9));
    const OutfitRecord r = ReadOwn();
    EXPECT_EQ(r.item0, 1);
    EXPECT_EQ(r.item1, 19);
    EXPECT_EQ(r.colour1, 255);
    EXPECT_EQ(r.accessory, 4);
    EXPECT_EQ(r.timeStamp, 9);
    ExpectEmptyAckFile();
}

// An emptied pair is item 0 with colour 255, not colour 0. The backdrop and the accessory lie
// outside the pairs and keep their values.
TEST(OutfitSlots, ResetClearsOnlyTheItemPairs) {
    OutfitRecord r;
    r.backdropA = 5;
    r.item3 = 31;
    r.colour3 = 2;
    r.accessory = 7;
    ResetOutfitSlots(r);
    EXPECT_EQ(r.item3, 0);
    EXPECT_EQ(r.colour3, 255);
    EXPECT_EQ(r.backdropA, 5);
    EXPECT_EQ(r.accessory, 7);
}

}  // namespace
