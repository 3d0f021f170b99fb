// The player window's rules on the sample catalogue, with a fake link, a fake HTTP client
// behind the reports' worker and an injected clock: chat messages and the switch to another
// sender, queued keyword actions, the idle rule with and without an advertiser, the ids of a
// second start before and after the user handle, the editor's hand-over, the double click,
// the link upkeep and the frame schedule.
#include <gtest/gtest.h>

#include "tests/player/app/CoreFixture.h"

using namespace corekit;

namespace {

using PlayerCoreTest = CoreFixture;

// SignIn gives the core its user, chat messages and ids go in through the On... methods, and the
// results are read from the shared state, the scene and the fakes. A message of another sender is
// held in the state until the switch action is over: PlayOut ends the running action, and the next
// Tick shows the sender and answers. Tick also moves the injected clock on by 100 ms and returns
// whether a frame went out, so the timed tests set the clock just short of the limit and let a
// tick cross it.
TEST_F(PlayerCoreTest, AMessageFromTheShownUserIsAnsweredAtOnce) {
    SignIn("demo.a");
    ASSERT_EQ(state.shownHandle, u"demo.a");
    EXPECT_EQ(Hair(), HAIR_SHORT) << "the user's own outfit";
    clock.now += 1000;
    core->OnChatMessage(Chat("demo.a", "Hello there", " "));
    EXPECT_EQ(state.idleSince, clock.now) << "activity";
    EXPECT_EQ(scene->Actor().PlayedKey(), WAVE);
    EXPECT_TRUE(scene->Actor().IsPlaying());
    EXPECT_EQ(scene->Actor().Line1() + scene->Actor().Line2(), u"Hello there");
    EXPECT_EQ(scene->Actor().Name(), u"demo.a") << "a single blank is no name";
    EXPECT_TRUE(scene->Info().IsSelf());
    EXPECT_FALSE(scene->Info().IsFriend());
}

TEST_F(PlayerCoreTest, TheReactionNamesTheBubbleAsShownAfterALongerOne) {
    SignIn("demo.a");
    core->OnChatMessage(Chat("demo.a", "hello, this message is long enough for two lines", " "));
    // The case needs a bubble of two lines: the reaction joins them with a blank, and the one-line
    // answer after it must not pick up the old second line.
    ASSERT_EQ(scene->Actor().LineCount(), 2);
    ASSERT_FALSE(reactions.empty());
    EXPECT_EQ(reactions.back(), std::make_pair(WAVE, scene->Actor().Line1() + u" " + scene->Actor().Line2()));
    core->OnChatMessage(Chat("demo.a", "yes", " "));
    EXPECT_EQ(reactions.back(), std::make_pair(NOD, std::u16string(u"yes"))) << "no end of the earlier bubble";
}

TEST_F(PlayerCoreTest, AnotherSenderShowsAfterTheSwitchActionAndOnlyTheLastIsAnswered) {
    SignIn("demo.a");
    link.friends = {"demo.b"};
    core->OnChatMessage(Chat("demo.b", "first", "Bee"));
    EXPECT_EQ(scene->Actor().PlayedKey(), ACTION_SWITCH_KEY);
    EXPECT_TRUE(G_Actor::NameTagHidden());
    // The friend flag follows the sender at once, while the handle, name and outfit on screen wait
    // for the switch action.
    EXPECT_TRUE(scene->Info().IsFriend());
    core->OnChatMessage(Chat("stranger", "yes hello", ""));
    EXPECT_FALSE(scene->Info().IsFriend());
    EXPECT_EQ(state.pendingChat.sender, u"stranger") << "the later message replaces the waiting one";
    EXPECT_EQ(state.shownHandle, u"demo.a") << "nothing shows before 1360 has played out";

    PlayOut();
    Tick();
    EXPECT_EQ(state.shownHandle, u"stranger");
    EXPECT_FALSE(G_Actor::NameTagHidden());
    EXPECT_EQ(scene->Actor().Name(), u"stranger") << "an empty name is the handle";
    EXPECT_EQ(Hair(), HAIR_BOB) << "no file of his own: the default outfit";
    EXPECT_EQ(scene->Actor().PlayedKey(), WAVE) << "the first phrase of the list that \"yes hello\" holds";
    // An empty sender means that no message is waiting, so the next tick does not answer this one
    // again.
    EXPECT_TRUE(state.pendingChat.sender.empty());
    EXPECT_TRUE(state.pendingChat.body.empty());
    EXPECT_EQ(state.pendingChat.name, u"stranger") << "the name stays";

    // The second keyword plays when the first has played out.
    PlayOut();
    Tick();
    // Both phrases were queued when the message was answered. One queued action is taken each time
    // the running one ends: WAVE first, then NOD.
    EXPECT_EQ(scene->Actor().PlayedKey(), NOD);
    PlayOut();
    Tick();
    EXPECT_EQ(scene->Actor().PlayedKey(), NOD) << "the queue is used up";
    // With nothing queued the last key stays set, so only IsPlaying tells that the avatar has come
    // to rest.
    EXPECT_FALSE(scene->Actor().IsPlaying());
}

TEST_F(PlayerCoreTest, AHandleThatIsNoFileNameShowsTheDefaultOutfit) {
    SignIn("demo.a");
    // Joined to the outfit folder this handle would lead to its parent. The default hair, which
    // differs from the user's own, shows that no outfit of demo.a was used.
    core->OnChatMessage(Chat("..\\demo.a", "hi"));
    PlayOut();
    Tick();
    EXPECT_EQ(state.shownHandle, u"..\\demo.a");
    EXPECT_EQ(Hair(), HAIR_BOB);
}

TEST_F(PlayerCoreTest, TheIdleRuleBringsTheUserBackAfterFiveMinutes) {
    SignIn("demo.a");
    core->OnChatMessage(Chat("demo.b", "hi"));
    PlayOut();
    Tick();
    ASSERT_EQ(state.shownHandle, u"demo.b");
    PlayOut();
    const uint32_t since = state.idleSince;
    // The tick adds its 100 ms before the rule is checked, so the idle time is 299900 + 100 =
    // 300000 ms and the limit itself already counts.
    clock.now = since + IDLE_AFTER_MS - 100;
    Tick();  // 300000 ms exactly
    EXPECT_EQ(state.shownHandle, u"demo.a");
    EXPECT_EQ(scene->Actor().PlayedKey(), ACTION_IDLE_KEY);
    EXPECT_TRUE(scene->Actor().IsPlaying());
    EXPECT_TRUE(G_Actor::NameTagHidden());
    EXPECT_EQ(Hair(), HAIR_SHORT);
    // The idle action restarts the measurement, so the next one is due a full five minutes after
    // this one.
    EXPECT_EQ(state.idleSince, clock.now);
    EXPECT_TRUE(ReportUrls().empty()) << "no advertiser, no report";

    PlayOut();
    // Here the tick only reaches 299800 + 100 = 299900 ms.
    clock.now = state.idleSince + IDLE_AFTER_MS - 200;
    Tick();  // 299900 ms
    EXPECT_FALSE(scene->Actor().IsPlaying()) << "not yet";
}

TEST_F(PlayerCoreTest, TheIdleRulePlaysTheAdvertiserAndReportsItWithoutWaitingForTheServer) {
    // The advertiser has to be in the feed before the sign-in, since the user's outfit is compared
    // with it at that moment.
    AddAdvertiser();
    SignIn("demo.a");
    EXPECT_EQ(ReportUrls(), std::vector<std::string>{DATA + "server/pull_on_clothes.aspx cid=101"})
        << "signing in while wearing the advertiser's outfit";
    reportHttp.Hold(true);  // the data server stalls from now on
    clock.now = state.idleSince + IDLE_AFTER_MS - 100;
    Tick();  // returns although the report cannot go out
    EXPECT_EQ(scene->Actor().PlayedKey(), JUMP);
    EXPECT_EQ(scene->Actor().Line1() + scene->Actor().Line2(), u"Tea time!");
    EXPECT_EQ(G_Actor::BubbleDisplayTime(), ADVERTISER_BUBBLE_MS);
    // The keyword occurs twice in the message, yet the list below has a single key_play entry.
    core->OnChatMessage(Chat("demo.a", "tea or tea"));
    EXPECT_EQ(scene->Actor().PlayedKey(), NOD) << "the advertiser's keyword action";
    reportHttp.Hold(false);
    EXPECT_EQ(ReportUrls(), (std::vector<std::string>{DATA + "server/pull_on_clothes.aspx cid=101",
                                                      DATA + "server/ad_play.aspx cid=101",
                                                      DATA + "server/key_play.aspx cid=101"}));
}

TEST_F(PlayerCoreTest, IdsOfASecondStartWaitForTheUserHandle) {
    AddAdvertiser();
    // Without a user handle there is nobody to dress, so both ids are only kept in the state and
    // no lookup is started.
    core->OnApplyAdvertiser(101);
    core->OnFetchOutfit(77);
    core->OnEditorUpdate();
    EXPECT_EQ(state.pendingAdvertiserId, 101);
    EXPECT_EQ(state.pendingOutfitId, 77);
    EXPECT_TRUE(lookup.Requests().empty());
    EXPECT_TRUE(state.shownHandle.empty());

    // The advertiser's outfit is applied first; the outfit id waits for the next handle.
    link.application = true;
    // This time must come back as the time stamp of the outfit written during the sign-in.
    clock.now = 5000;
    SignIn("demo.a");
    EXPECT_EQ(state.pendingAdvertiserId, 0);
    EXPECT_EQ(state.pendingOutfitId, 77);
    EXPECT_TRUE(lookup.Requests().empty());
    OutfitRecord own;
    ASSERT_TRUE(ReadOutfitRecord(folder + u"\\Pimlo\\demo.a.cfg", own));
    EXPECT_EQ(own.timeStamp, 5000);
    EXPECT_EQ(own.item0, HAIR_SHORT);
    EXPECT_EQ(own.accessory, 0) << "the advertiser's numbers";
    EXPECT_EQ(link.streams, 1);
    SignIn("demo.a");
    EXPECT_EQ(link.streams, 1) << "the same handle again changes nothing";

    // Later ids apply at once.
    lookup.Answer(true, true, "0,0,4,2,255,0,255,0,255,0,255,0,255,6");
    core->OnFetchOutfit(78);
    // The only request is the one for 78: signing in again with the same handle did not release
    // the waiting 77.
    ASSERT_EQ(lookup.Requests().size(), 1u);
    EXPECT_EQ(lookup.Requests()[0].url, "http://site.test/api/PimloDataForZV.aspx?fid=78");
    EXPECT_EQ(Hair(), HAIR_BOB);
    EXPECT_EQ(scene->Actor().Name(), u"demo.a");
    EXPECT_EQ(state.store.records["demo.a"].item0, HAIR_BOB);
    EXPECT_EQ(link.streams, 2);
}

TEST_F(PlayerCoreTest, TheEditorsHandOverReloadsTheOwnAvatarOnlyWhenItShows) {
    SignIn("demo.a");
    // The file changes behind the core's back, as it does when the editor saves. The store learns
    // of it only through OnEditorUpdate.
    ASSERT_TRUE(WriteOutfitRecord(folder + u"\\Pimlo\\demo.a.cfg", Wearing(HAIR_BOB)));
    core->OnChatMessage(Chat("demo.b", "hi"));
    PlayOut();
    Tick();
    core->OnEditorUpdate();
    EXPECT_EQ(state.store.records["demo.a"].item0, HAIR_BOB) << "the store is reloaded";
    EXPECT_EQ(Hair(), HAIR_BOB) << "demo.b wears the default outfit";
    ASSERT_TRUE(WriteOutfitRecord(folder + u"\\Pimlo\\demo.a.cfg", Wearing(HAIR_SHORT)));
    core->OnChatMessage(Chat("demo.a", "me again"));
    PlayOut();
    Tick();
    core->OnEditorUpdate();
    EXPECT_EQ(Hair(), HAIR_SHORT);
}

TEST_F(PlayerCoreTest, ADoubleClickOpensTheAdvertiserOrTheChatOfTheShownUser) {
    SignIn("demo.a");
    core->OnDoubleClick();
    EXPECT_EQ(link.contacts, 1) << "the own avatar: the contact list";
    core->OnChatMessage(Chat("demo.b", "hi"));
    PlayOut();
    Tick();
    core->OnDoubleClick();
    EXPECT_EQ(link.ims, std::vector<std::string>{"demo.b"});

    // The advertiser's page now takes precedence over the chat, although demo.b is still on
    // screen.
    AddAdvertiser();
    core->OnDoubleClick();
    EXPECT_EQ(opened, std::vector<std::u16string>{u"\"http://tea.test/page\""});
    EXPECT_EQ(state.advertiserUrl, u"http://tea.test/page");
    feed.advertisers[0].url = u"javascript:alert(1)";
    core->OnDoubleClick();
    EXPECT_EQ(opened.size(), 1u) << "only an http(s) address reaches the browser";
    // A refused address does not fall back to the chat: the double click then does nothing.
    EXPECT_EQ(link.ims.size(), 1u);
}

TEST_F(PlayerCoreTest, TheLinkUpkeepRediscoversAndAsksForConnectableUsersEveryFifthTick) {
    link.attached = false;
    link.application = true;
    for (int i = 0; i < 10; ++i) core->LinkUpkeep();
    EXPECT_EQ(link.rediscovers, 10);
    // Every call rediscovers, but only the fifth and the tenth ask for connectable users.
    EXPECT_EQ(link.connectables, 2);
    link.attached = true;
    link.application = false;
    // With both flags turned over, five more calls add nothing, even though the last of them is a
    // fifth one.
    for (int i = 0; i < 5; ++i) core->LinkUpkeep();
    EXPECT_EQ(link.rediscovers, 10);
    EXPECT_EQ(link.connectables, 2);
}

TEST_F(PlayerCoreTest, AnUnchangedFrameGoesOutOnceInAHundredAndOneTicks) {
    SignIn("demo.a");
    PlayOut();
    Tick();  // the first frame differs from the zeroed previous one
    int out = 0;
    // 303 ticks are three full rounds of 101, so exactly three repeats are due wherever the last
    // one fell.
    for (int i = 0; i < 303; ++i) out += Tick();
    EXPECT_EQ(out, 3) << "a still avatar";
    core->OnChatMessage(Chat("demo.a", "hello"));
    EXPECT_TRUE(Tick()) << "a changed frame goes out at once";

    // Hidden: the avatar still reacts, but no frame goes out.
    state.windowVisible = false;
    core->OnChatMessage(Chat("demo.a", "yes"));
    EXPECT_EQ(scene->Actor().PlayedKey(), NOD);
    // 120 ticks are more than one round of 101, so the regular repeat is held back as well.
    for (int i = 0; i < 120; ++i) EXPECT_FALSE(Tick());
}

}  // namespace
