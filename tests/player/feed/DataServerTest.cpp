// The player's requests against the sample service's data server: the reports in the log, the
// outfit lookup in its normal and faulty forms, and the advertiser feed in each of its forms.
#include <gtest/gtest.h>

#include "player/chat/ChatKeywords.h"
#include "player/feed/AdvertiserFeed.h"
#include "player/net/HttpPostRequest.h"
#include "player/net/ReportQueue.h"
#include "player/outfit/OutfitLookup.h"
#include "player/outfit/OwnOutfit.h"
#include "tests/avatar/CatalogueFiles.h"
#include "tests/player/feed/DataServerProcess.h"

using namespace testfiles;

namespace {

// Runs the player's reports, outfit lookup and advertiser feed over real HTTP against one local
// server process that the whole suite shares. The path prefix built by Base picks how the server
// answers, so a test chooses a fault by its address alone. Tests then compare what the player code
// returned with what it left behind: feed records, an outfit file or lines in the request log. The
// log is emptied only when the server starts, so its lines pile up from test to test, and a check
// on it must allow for earlier ones.
class DataServerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        server_ = new DataServerProcess;
        if (!server_->Start("dataserver")) FAIL() << server_->Error();
    }
    // Set-up allocates a new process object each time it runs, also under --gtest_repeat, so the
    // old one is deleted and the pointer cleared here.
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }
    // Static because gtest builds a new fixture object for each test, while the server has to
    // outlive them all.
    static DataServerProcess* server_;
};
DataServerProcess* DataServerTest::server_ = nullptr;

TEST_F(DataServerTest, ReportsAreLoggedInTheirOrder) {
    HttpPostRequest client;
    ReportQueue reports(client);
    const DataServerReport kinds[] = {DataServerReport::KEY_PLAY, DataServerReport::AD_PLAY,
                                      DataServerReport::PULL_ON_CLOTHES};
    for (DataServerReport kind : kinds) {
        ASSERT_TRUE(QueueAdvertiserReport(reports, server_->Base(), kind, u"101"));
    }
    ASSERT_TRUE(reports.WaitUntilIdle(10000));
    // The log is written by another process, so an idle queue alone does not show that the last
    // line is in the file yet.
    ASSERT_TRUE(server_->WaitForLog("report pull_on_clothes cid=101"));
    const std::string log = server_->LogText();
    // Offsets in the log stand for arrival order: a smaller offset means an earlier line.
    const size_t key = log.find("report key_play cid=101 variant=normal");
    const size_t ad = log.find("report ad_play cid=101 variant=normal");
    const size_t pull = log.find("report pull_on_clothes cid=101 variant=normal");
    ASSERT_NE(key, std::string::npos);
    ASSERT_NE(ad, std::string::npos);
    EXPECT_LT(key, ad);
    EXPECT_LT(ad, pull);
}

TEST_F(DataServerTest, ATripleKeywordHitIsReportedOnce) {
    HttpPostRequest client;
    ReportQueue reports(client);
    AdvertiserRecord advertiser;
    advertiser.id = u"777";
    advertiser.keyAction = 1354;
    advertiser.keys = {u"tea"};
    ActionQueue queue;
    // With a null dictionary, the three queued actions can only come from the advertiser's
    // keyword, which also matches the capitalised "Tea".
    const ChatMatchSources sources{nullptr, &advertiser, &reports, server_->Base()};
    ASSERT_TRUE(MatchChatKeywords(u"Tea, tea and more tea", 2, sources, queue));
    EXPECT_EQ(queue.Keys(), (std::vector<int32_t>{1354, 1354, 1354}));
    // Waiting for the queue first gives a second report the time to go out; WaitForLog returns at
    // the first match and would not notice one.
    ASSERT_TRUE(reports.WaitUntilIdle(10000));
    ASSERT_TRUE(server_->WaitForLog("report key_play cid=777"));
    EXPECT_EQ(server_->CountInLog("report key_play cid=777"), 1u);
}

TEST_F(DataServerTest, LookupFormsThatGiveTheOutfitAndThoseThatChangeNothing) {
    struct Case {
        const char* variant;
        int32_t outfitId;
        bool found;
    } cases[] = {
        {"", 4321, true},       {"split", 4321, true},    {"chunked", 4321, true},
        {"13", 4321, false},    {"noblank", 4321, false}, {"404", 4321, false},
        {"range", 4321, false}, {"", 999, false},         {"late-5600", 4321, false},
    };
    for (const Case& c : cases) {
        // The empty variant occurs twice, with ids 4321 and 999, and so asks for the same folder
        // name both times. Writing the old record afresh below puts item0 back to 99 for each
        // case.
        const std::string folder = CaseFolder(std::string("lookup_") + c.variant);
        OutfitStore store;
        store.Open(Wide(folder));
        OutfitRecord old;
        old.item0 = 99;
        ASSERT_TRUE(WriteOutfitRecord(store.folder + u"\\me.cfg", old));
        HttpPostRequest http;
        // What the player does with a lookup's result: what it found becomes the own outfit.
        OutfitNumbers numbers{};
        // The && keeps a failed lookup from reaching ReplaceOwnOutfit, so numbers that were never
        // filled in cannot overwrite the file.
        const bool found = LookUpOutfit(http, server_->Base(c.variant), c.outfitId, numbers) &&
                           ReplaceOwnOutfit(store, "me", OutfitFromNumbers(numbers, 5));
        EXPECT_EQ(found, c.found) << c.variant;
        OutfitRecord now;
        // Reads the file back rather than the store's memory, so the check covers what was really
        // written.
        ASSERT_TRUE(ReadOutfitRecord(store.folder + u"\\me.cfg", now));
        if (c.found) {
            // 1,1,6,3,4,20,26,9,9,12,41,14,31,6
            EXPECT_EQ(now.colourIndex, 6) << c.variant;
            // Counting from 0, item0 is number 3 of the reply (3), item4 number 11 (14), colour4
            // number 12 (31) and accessory number 13 (6).
            EXPECT_EQ(now.item0, 3) << c.variant;
            EXPECT_EQ(now.item4, 14) << c.variant;
            EXPECT_EQ(now.colour4, 31) << c.variant;
            EXPECT_EQ(now.accessory, 6) << c.variant;
        } else {
            EXPECT_EQ(now.item0, 99) << c.variant << ": unchanged";
        }
    }
}

// Narrows each UTF-16 unit to one char, which is right only for ASCII ids like the ones used here.
std::vector<std::string> Ids(const AdvertiserFeed& feed) {
    std::vector<std::string> ids;
    for (const AdvertiserRecord& r : feed.advertisers) ids.emplace_back(r.id.begin(), r.id.end());
    return ids;
}

const std::vector<std::string> ALL = {"101", "102", "103", "104", "105"};

TEST_F(DataServerTest, FeedFormsAndWhatTheyLeave) {
    struct Case {
        const char* variant;
        bool loaded;
        std::vector<std::string> ids;  // for a feed that did not load: what was there before
    } cases[] = {
        {"", true, ALL},
        {"notxml", false, {"old"}},
        {"noserverinfo", false, {"old"}},
        {"missingchild", true, {"101"}},
        {"shortbody", true, ALL},
        {"twomatch", true, {"101", "201", "102", "103", "104", "105"}},
        {"doctype", false, {"old"}},
        {"bomb", false, {"old"}},
        {"large", false, {"old"}},
        {"short", false, {"old"}},
        {"slow", false, {"old"}},
        {"late-6000", false, {"old"}},
    };
    for (const Case& c : cases) {
        AdvertiserFeed feed;
        // The planted "old" record tells the outcomes apart: a load that succeeds must replace it,
        // and one that fails must leave it alone.
        feed.advertisers.resize(1);
        feed.advertisers[0].id = u"old";
        const std::string url = server_->Base(c.variant) + "server/ZvXML.aspx";
        EXPECT_EQ(feed.Load(std::u16string(url.begin(), url.end())), c.loaded) << c.variant;
        EXPECT_EQ(Ids(feed), c.ids) << c.variant;
    }
    EXPECT_FALSE(AdvertiserFeed().Load(u"")) << "no address";
}

TEST_F(DataServerTest, AFeedWithADoctypeFetchesNoEntity) {
    AdvertiserFeed feed;
    const std::string url = server_->Base("doctype") + "server/ZvXML.aspx";
    EXPECT_FALSE(feed.Load(std::u16string(url.begin(), url.end())));
    // Shows that the request reached the server and was logged; without it, a count of zero would
    // also pass if nothing had been sent.
    ASSERT_TRUE(server_->WaitForLog("feed variant=doctype"));
    // The feed was answered; an entity fetch would have been logged while it was parsed.
    EXPECT_EQ(server_->CountInLog("entity fetch"), 0u);
    EXPECT_TRUE(feed.advertisers.empty());
}

TEST_F(DataServerTest, FeedRecordsAsTheServerWroteThem) {
    AdvertiserFeed feed;
    std::string url = server_->Base() + "server/ZvXML.aspx";
    ASSERT_TRUE(feed.Load(std::u16string(url.begin(), url.end())));
    ASSERT_EQ(feed.advertisers.size(), 5u);
    // Refers into feed.advertisers, so it must not be used after the next Load, which replaces the
    // records.
    const AdvertiserRecord& tea = feed.advertisers[0];
    EXPECT_EQ(tea.name, u"Tea House");
    EXPECT_EQ(tea.language, u"en");
    EXPECT_EQ(tea.action, 1355);
    EXPECT_EQ(tea.keyAction, 1354);
    EXPECT_EQ(tea.keys, (std::vector<std::u16string>{u"tea", u"green tea", u"teapot"}));
    const std::string page = server_->Base() + "ad/101";
    EXPECT_EQ(tea.url, std::u16string(page.begin(), page.end()));
    EXPECT_EQ(feed.advertisers[1].message, u"来喝杯茶吧！");

    // An address that is not a web address never gets into a record.
    url = server_->Base("javascript") + "server/ZvXML.aspx";
    // The same feed object is loaded again, and a failed load keeps the earlier records, so each
    // Load is asserted before its records are read.
    ASSERT_TRUE(feed.Load(std::u16string(url.begin(), url.end())));
    EXPECT_EQ(feed.advertisers[0].url, u"");

    url = server_->Base("oddkeys") + "server/ZvXML.aspx";
    ASSERT_TRUE(feed.Load(std::u16string(url.begin(), url.end())));
    ASSERT_EQ(feed.advertisers.size(), 4u);
    // A comma can stay at the start of a keyword, but no keyword is empty; the last record ends up
    // with none at all.
    EXPECT_EQ(feed.advertisers[0].keys, (std::vector<std::u16string>{u",x"}));
    EXPECT_EQ(feed.advertisers[1].keys, (std::vector<std::u16string>{u"a", u",b"}));
    EXPECT_EQ(feed.advertisers[2].keys, (std::vector<std::u16string>{u"a", u"b"}));
    EXPECT_TRUE(feed.advertisers[3].keys.empty());

    // A large feed within the cap loads whole.
    url = server_->Base("large-512") + "server/ZvXML.aspx";
    ASSERT_TRUE(feed.Load(std::u16string(url.begin(), url.end())));
    EXPECT_GT(feed.advertisers.size(), 1000u);
}

TEST_F(DataServerTest, TheEarlierOfTwoMatchingAdvertisersIsCurrent) {
    AdvertiserFeed feed;
    const std::string url = server_->Base("twomatch") + "server/ZvXML.aspx";
    // This feed lists 101 directly before 201, so a rule that took the last match would give 201.
    ASSERT_TRUE(feed.Load(std::u16string(url.begin(), url.end())));
    OutfitRecord own;
    own.item1 = 19;  // the long-sleeved shirt both English advertisers wear
    AdvertiserRecord current;
    ASSERT_TRUE(FindCurrentAdvertiser(feed.advertisers, &own, u"en", &current));
    EXPECT_EQ(current.id, u"101");
}

}  // namespace
