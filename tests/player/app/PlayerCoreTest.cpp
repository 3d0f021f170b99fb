// The player window's rules on the sample catalogue, with a fake link, a fake HTTP client
// behind the reports' worker and an injected clock: chat messages and the switch to another
// sender, queued keyword actions, the idle rule with and without an advertiser, the ids of a
// second start before and after the user handle, the outfit lookup that never holds the
// window, a change of user, the editor's hand-over, the double click, the link upkeep and the
// frame schedule.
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

// Whether the canvas's bubble text is what the bubble of `text` may show: the text on one
// line; split once into lines of which the canvas shows at most 50 and 30 units, a blank
// between them; or its first ten units (a pair kept whole) and "...".
bool ShownAsSaid(const std::u16string& text, const std::u16string& bubble) {
    auto first = [](const std::u16string& s, size_t units) {
        const bool splits = units < s.size() && units > 0 && s[units - 1] >= 0xD800 && s[units - 1] < 0xDC00;
        return s.substr(0, splits ? units - 1 : units);
    };
    if (bubble == text || bubble == first(text, 10) + u"...") return true;
    for (size_t k = 1; k < text.size(); ++k)
        if (bubble == first(text.substr(0, k), 50) + u" " + first(text.substr(k), 30)) return true;
    return false;
}

TEST_F(PlayerCoreTest, TextsWithEmojiAndIdeographsReachTheReactionWhole) {
    SignIn("demo.a");
    std::string nineSmiles, longText;
    for (int i = 0; i < 9; ++i) nineSmiles += "\xF0\x9F\x98\x80";
    while (longText.size() < 6000) longText += "that haha \xF0\x9F\x98\x82 ok later ";
    const struct {
        const char* what;
        std::string utf8;
    } texts[] = {
        {"words and an emoji", "that haha \xF0\x9F\x98\x82 ok later"},
        {"nine emoji", nineSmiles},
        {"a letter and five emoji",
         "a\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80"},
        {"ideographs with emoji",
         "\xE4\xBD\xA0\xE5\xA5\xBD\xF0\x9F\x98\x80\xE4\xB8\x96\xE7\x95\x8C\xF0\x9F\x8E\x89"
         "\xE6\x9C\x8B\xE5\x8F\x8B\xE4\xBB\xAC\xE6\x99\x9A\xE5\xAE\x89\xF0\x9F\x8C\x99"},
        {"a long text", longText},
    };
    // From the other sender each time: the switch action plays first and the timer answers.
    const char* senders[] = {"demo.b", "demo.a"};
    int turn = 0;
    for (const auto& t : texts) {
        const std::u16string text = Utf8ToWide(t.utf8);
        reactions.clear();
        core->OnChatMessage(Chat(senders[turn++ % 2], t.utf8));
        PlayOut();
        Tick();
        ASSERT_EQ(reactions.size(), 1u) << t.what;
        const std::u16string& bubble = reactions[0].second;
        EXPECT_NO_THROW(WideToUtf8(bubble)) << t.what << ": no half of a pair";
        EXPECT_TRUE(ShownAsSaid(text, bubble)) << t.what << ": " << WideToUtf8Lenient(bubble);
    }
}

TEST_F(PlayerCoreTest, AHandleThatIsNoFileNameShowsTheDefaultOutfit) {
    // Where the handle's path would lead, Pimlo\..\demo.a.cfg, lies an outfit of another hair.
    ASSERT_TRUE(WriteOutfitRecord(folder + u"\\demo.a.cfg", Wearing(HAIR_SHORT)));
    SignIn("demo.a");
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

TEST_F(PlayerCoreTest, TheSignInReportWaitsForSkypesLanguageWhenTheHandleComesFirst) {
    // Skype names the user at attach, before it answers the question for its language.
    AddAdvertiser();
    link.language.clear();
    SignIn("demo.a");
    EXPECT_TRUE(ReportUrls().empty()) << "no language yet, so no advertiser of it";
    link.language = "en";
    core->OnUiLanguageKnown();
    EXPECT_EQ(ReportUrls(), std::vector<std::string>{DATA + "server/pull_on_clothes.aspx cid=101"})
        << "the sign-in report goes out once the language is known";
    core->OnUiLanguageKnown();
    EXPECT_EQ(ReportUrls().size(), 1u) << "a later language report sends no second one";
}

TEST_F(PlayerCoreTest, IdsOfASecondStartWaitForTheUserHandle) {
    AddAdvertiser();
    core->OnApplyAdvertiser(101);
    core->OnFetchOutfit(77);
    core->OnEditorUpdate();
    EXPECT_EQ(state.pendingAdvertiserId, 101);
    EXPECT_EQ(state.pendingOutfitId, 77);
    EXPECT_TRUE(site.Requests().empty());
    EXPECT_TRUE(state.shownHandle.empty());

    // The advertiser's outfit is applied first; the outfit id waits for the next handle.
    link.application = true;
    clock.now = 5000;
    SignIn("demo.a");
    EXPECT_EQ(state.pendingAdvertiserId, 0);
    EXPECT_EQ(state.pendingOutfitId, 77);
    EXPECT_TRUE(site.Requests().empty());
    OutfitRecord own;
    ASSERT_TRUE(ReadOutfitRecord(folder + u"\\Pimlo\\demo.a.cfg", own));
    EXPECT_EQ(own.timeStamp, 5000);
    EXPECT_EQ(own.item0, HAIR_SHORT);
    EXPECT_EQ(own.accessory, 0) << "the advertiser's numbers";
    EXPECT_EQ(link.streams, 1);
    SignIn("demo.a");
    EXPECT_EQ(link.streams, 1) << "the same handle again changes nothing";

    // Later ids apply at once.
    site.Answer(true, true, "0,0,4,2,255,0,255,0,255,0,255,0,255,6");
    core->OnFetchOutfit(78);
    LookupsFinish();
    ASSERT_EQ(site.Requests().size(), 1u);
    EXPECT_EQ(site.Requests()[0].url, "http://site.test/api/PimloDataForZV.aspx?fid=78");
    EXPECT_TRUE(site.Requests()[0].wantReply);
    EXPECT_EQ(site.Requests()[0].timeoutMs, 5000u);
    EXPECT_EQ(Hair(), HAIR_BOB);
    EXPECT_EQ(scene->Actor().Name(), u"demo.a");
    EXPECT_EQ(state.store.records["demo.a"].item0, HAIR_BOB);
    EXPECT_EQ(link.streams, 2);
}

TEST_F(PlayerCoreTest, TheOutfitLookupNeverHoldsTheWindow) {
    SignIn("demo.a");
    link.application = true;
    site.Hold(true);  // the web site takes the connection and says nothing
    clock.now = 7000;
    core->OnFetchOutfit(90);
    site.WaitForRequests(1);
    // Meanwhile the window goes on: a chat message is answered, frames go out.
    core->OnChatMessage(Chat("demo.a", "hello"));
    EXPECT_EQ(scene->Actor().PlayedKey(), WAVE);
    EXPECT_TRUE(Tick());
    // Further ids wait; a newer one takes the place of an older that has not started.
    core->OnFetchOutfit(91);
    core->OnFetchOutfit(92);
    const int streamsBefore = link.streams;
    site.Answer(false, false);  // the first one runs out of time
    site.Hold(false);
    LookupsFinish();
    const auto requests = site.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].url, "http://site.test/api/PimloDataForZV.aspx?fid=92");
    OutfitRecord own;
    ASSERT_TRUE(ReadOutfitRecord(folder + u"\\Pimlo\\demo.a.cfg", own));
    EXPECT_EQ(own.item0, HAIR_SHORT) << "nothing found, nothing written";
    EXPECT_EQ(state.shownHandle, u"demo.a") << "the own avatar all the same";
    EXPECT_EQ(link.streams, streamsBefore + 2);
    EXPECT_EQ(lookupsDone, 2) << "the window is told of each";
}

TEST_F(PlayerCoreTest, AnOutfitIdWaitingForTheUserIsLookedUpWhenTheUserIsKnown) {
    core->OnFetchOutfit(77);
    site.Answer(true, true, "0,0,4,2,255,0,255,0,255,0,255,0,255,6");
    clock.now = 9000;
    SignIn("demo.a");
    EXPECT_EQ(state.pendingOutfitId, 0);
    EXPECT_EQ(Hair(), HAIR_SHORT) << "the outfit of the file until the lookup has answered";
    LookupsFinish();
    EXPECT_EQ(site.Requests().at(0).url, "http://site.test/api/PimloDataForZV.aspx?fid=77");
    EXPECT_EQ(Hair(), HAIR_BOB);
    EXPECT_EQ(state.store.records["demo.a"].timeStamp, 9000);
}

TEST_F(PlayerCoreTest, AHandleThatNamesNoFileAfterASafeOneIsNoUser) {
    ASSERT_TRUE(WriteAckFile(folder + u"\\Pimlo\\demo.a.dat", "acct.a", AckMap{{"demo.b", 4}}));
    AddAdvertiser();
    SignIn("demo.a");
    ASSERT_EQ(state.store.accountName, "acct.a");
    ASSERT_EQ(Hair(), HAIR_SHORT);
    for (const char* handle : {"live:demo.x", "\xc3\x28", ""}) {
        SignIn(handle);
        EXPECT_EQ(state.store.owner, handle);
        EXPECT_EQ(state.store.accountName, "") << handle << ": not the earlier user's account";
        EXPECT_TRUE(state.store.acks.empty()) << handle;
        EXPECT_TRUE(state.shownHandle.empty()) << handle;
        EXPECT_EQ(Hair(), HAIR_BOB) << handle << ": the default outfit";
        EXPECT_EQ(core->SignedInUser(), "") << handle;
        AdvertiserRecord current;
        EXPECT_FALSE(core->CurrentAdvertiser(current)) << handle << ": nobody's outfit to match";
        // An id of a second start waits for a user.
        core->OnApplyAdvertiser(101);
        EXPECT_EQ(state.pendingAdvertiserId, 101) << handle;
        state.pendingAdvertiserId = 0;
    }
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

TEST_F(PlayerCoreTest, TheLinkUpkeepRediscoversAndAsksAboutTheChannelOnlyWhileItExists) {
    const struct {
        bool attached;
        bool application;
        int rediscovers;
        int connectables;
    } cases[] = {
        {true, true, 0, 2},    // every fifth tick
        {false, true, 10, 0},  // Skype has gone: no channel to ask about
        {true, false, 0, 0},   // Skype came back without it (yet)
    };
    for (const auto& c : cases) {
        link.attached = c.attached;
        link.application = c.application;
        link.rediscovers = link.connectables = 0;
        state.linkUpkeep = 0;
        for (int i = 0; i < 10; ++i) core->LinkUpkeep();
        EXPECT_EQ(link.rediscovers, c.rediscovers) << c.attached << c.application;
        EXPECT_EQ(link.connectables, c.connectables) << c.attached << c.application;
    }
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
