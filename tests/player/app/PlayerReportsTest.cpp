// The player window's reports against the sample data server, through the reports' worker and
// the Winsock client, with the idle rule run by the injected clock: the outfit report when the
// user signs in and when the editor hands over, the advertiser's report when the idle rule
// plays it, and one keyword report for a triple hit. (That a tick never waits for a report is
// shown with a client that holds every request, in PlayerCoreTest.)
#include <gtest/gtest.h>

#include "player/net/HttpPostRequest.h"
#include "tests/player/app/CoreFixture.h"
#include "tests/player/feed/DataServerProcess.h"

using namespace corekit;

namespace {

class PlayerReportsTest : public CoreFixture {
protected:
    void SetUp() override {
        reportClient = &winsock;
        CoreFixture::SetUp();
        ASSERT_TRUE(server.Start("player_reports")) << server.Error();
        const std::string feedUrl = server.Base() + "server/ZvXML.aspx";
        ASSERT_TRUE(feed.Load(std::u16string(feedUrl.begin(), feedUrl.end())));
        core->SetEndpoints(server.Base(), "http://site.test/");
        link.language = "en";
        // The user wears the long-sleeved shirt of advertiser 101 (Tea House).
        OutfitRecord own = Wearing(HAIR_SHORT);
        own.item1 = 19;
        ASSERT_TRUE(WriteOutfitRecord(folder + u"\\Pimlo\\demo.a.cfg", own));
    }
    bool Idle() { return reports->WaitUntilIdle(10000); }

    HttpPostRequest winsock;
    DataServerProcess server;
};

TEST_F(PlayerReportsTest, TheDataServerLogsEachReportWhenItIsDue) {
    SignIn("demo.a");
    ASSERT_TRUE(Idle());
    ASSERT_TRUE(server.WaitForLog("report pull_on_clothes cid=101"))
        << "signed in wearing the advertiser's outfit";

    core->OnChatMessage(Chat("demo.a", "tea, green tea and a teapot"));
    EXPECT_EQ(scene->Actor().PlayedKey(), 1354) << "the advertiser's keyword action";
    ASSERT_TRUE(Idle());
    ASSERT_TRUE(server.WaitForLog("report key_play cid=101"));
    EXPECT_EQ(server.CountInLog("report key_play cid=101"), 1u) << "one report for the three hits";

    clock.now = state.idleSince + IDLE_AFTER_MS - 100;
    Tick();
    EXPECT_EQ(scene->Actor().PlayedKey(), 1355) << "the advertiser's action";
    ASSERT_TRUE(Idle());
    ASSERT_TRUE(server.WaitForLog("report ad_play cid=101"));
    EXPECT_EQ(server.CountInLog("report ad_play"), 1u);

    core->OnEditorUpdate();
    ASSERT_TRUE(Idle());
    for (int i = 0; i < 500 && server.CountInLog("report pull_on_clothes") < 2; ++i) Sleep(10);
    EXPECT_EQ(server.CountInLog("report pull_on_clothes cid=101"), 2u) << "the editor's hand-over";
}

}  // namespace
