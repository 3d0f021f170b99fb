// Test helper: the player window's core on the sample catalogue, with a fake link, the
// reports' worker over a fake HTTP client (or a real one), the outfit lookup's worker over a
// fake web site and an injected clock; the user's own outfit file and a default outfit in a
// folder of the case.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "avatar/outfit/OutfitFiles.h"
#include "framework/io/FileAccess.h"
#include "framework/strings/Utf8Conversion.h"
#include "player/app/PlayerConstants.h"
#include "player/app/PlayerCore.h"
#include "tests/avatar/CatalogueFiles.h"
#include "tests/player/net/FakeHttpClient.h"
#include "tests/player/scene/SceneTestKit.h"

namespace corekit {

using namespace scenekit;
using namespace testfiles;

// Builds a PlayerCore whose collaborators are members of the fixture, so a test steers the core
// through them and reads the outcome from the same places. SetUp writes the outfit files, opens
// the store, makes the scene and the two workers, and only then fills PlayerParts, which carries
// pointers to them. Time moves only when a test or Tick changes the clock. Work given to a worker
// has to be awaited through LookupsFinish or ReportUrls before its result is checked.
inline constexpr int32_t WAVE = 1354, JUMP = 1355, NOD = 1357;
inline constexpr int32_t HAIR_SHORT = 1, HAIR_BOB = 2, TEDDY = 6;
inline const std::string DATA = "http://data.test/";

// Carries nothing out: requests are counted or stored as text, and questions are answered from the
// public fields, which a test may change at any moment.
class FakeLink : public PlayerLinkPort {
public:
    bool IsAttached() const override { return attached; }
    void Rediscover() override { ++rediscovers; }
    std::string UserHandle() const override { return user; }
    std::string UiLanguage() const override { return language; }
    bool IsFriend(const std::string& handle) const override {
        return std::find(friends.begin(), friends.end(), handle) != friends.end();
    }
    bool HasCurrentApplication() const override { return application; }
    void RequestConnectable() override { ++connectables; }
    void RequestStreams() override { ++streams; }
    void OpenContacts() override { ++contacts; }
    void OpenIm(const std::string& who) override { ims.push_back(who); }
    void SendChatMessage(const std::u16string& to, const std::u16string& text) override {
        chats.push_back(WideToUtf8(to) + " " + WideToUtf8(text));
    }
    void SendDatagram(const std::string& stream, const std::string& text) override {
        datagrams.push_back(stream + " " + text);
    }
    std::vector<PlayerLinkEvent> TakeEvents() override {
        std::vector<PlayerLinkEvent> taken;
        // The swap empties the queue, so an event is handed over once and a second call without
        // new events returns an empty list.
        taken.swap(events);
        return taken;
    }

    bool attached = true;
    std::string user;
    std::string language = "\x02";
    std::vector<std::string> friends;
    bool application = false;
    int rediscovers = 0, connectables = 0, streams = 0, contacts = 0;
    std::vector<std::string> ims;
    std::vector<std::string> chats;
    std::vector<std::string> datagrams;
    std::vector<PlayerLinkEvent> events;
};

inline SkypeMessage Chat(const std::string& from, const std::string& text, const std::string& name = "") {
    SkypeMessage m;
    m.id = 101;
    m.partnerHandle = from;
    m.partnerDisplayName = name;
    m.body = text;
    return m;
}

// The accessory helps to tell outfits apart: one written from a file made here has TEDDY, while
// the advertiser of AddAdvertiser leaves that number at 0.
inline OutfitRecord Wearing(int32_t hair) {
    OutfitRecord r;
    r.item0 = hair;
    r.colour0 = 255;
    r.accessory = TEDDY;
    return r;
}

class CoreFixture : public ::testing::Test {
protected:
    // Builds the core; reports go through reportClient (the fake one unless a test gave another).
    void SetUp() override {
        ASSERT_TRUE(LoadSampleCatalogue());
        // The flag is static and outlives a test, so it is reset here and again in TearDown;
        // otherwise a test that ends during a switch action would pass its hidden name tag on to
        // the next.
        G_Actor::SetNameTagHidden(false);
        folder = Wide(CaseFolder(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // The default outfit and the one of demo.a differ in hair, so Hair() shows which of the
        // two files was used: 2 for the default, 1 for demo.a.
        ASSERT_TRUE(WriteOutfitRecord(folder + u"\\pimlo.cfg", Wearing(HAIR_BOB)));
        ASSERT_TRUE(WriteOutfitRecord(folder + u"\\Pimlo\\demo.a.cfg", Wearing(HAIR_SHORT)));
        state.store.Open(folder);
        // Idle time counts from the clock's present value, so each test starts with 0 ms idle.
        state.idleSince = clock.now;
        scene = MakeScene(clock);
        // The order of the phrases matters: "yes hello" plays WAVE first because "hello" stands
        // first in this list, and NOD follows from the queue.
        dictionary.phrasesByLanguage[STRING_LANGUAGE_ENGLISH] = {{WAVE, u"hello"}, {NOD, u"yes"}};
        // The client is chosen here once, so a test that wants another must set reportClient
        // before this SetUp runs.
        reports = std::make_unique<ReportQueue>(reportClient ? *reportClient : reportHttp);
        PlayerParts parts;
        parts.now = [this] { return clock.now; };
        parts.state = &state;
        parts.scene = scene.get();
        parts.link = &link;
        lookups = std::make_unique<OutfitLookup>(site, [this] { ++lookupsDone; });
        parts.lookup = lookups.get();
        parts.reports = reports.get();
        parts.feed = &feed;
        parts.dictionary = &dictionary;
        parts.openWebPage = [this](const std::u16string& argument) { opened.push_back(argument); };
        parts.onReaction = [this](int32_t action, const std::u16string& bubble) { reactions.emplace_back(action, bubble); };
        parts.programFolder = folder;
        parts.dataServerUrl = DATA;
        parts.webSiteUrl = "http://site.test/";
        core = std::make_unique<PlayerCore>(parts);
        scene->Actor().PlayAction(1353, 0, true);
    }
    void TearDown() override {
        // Lets go of a request that a test left held, so the lookup's worker can finish it before
        // it is stopped.
        site.Hold(false);
        // The pointers may still be null: TearDown also runs when an ASSERT has ended SetUp early.
        if (lookups) lookups->Stop();
        if (reports) reports->Stop();
        G_Actor::SetNameTagHidden(false);
    }

    // One tick of the frame timer, 100 ms after the last.
    bool Tick() {
        // The clock moves before the core looks at it. A test that wants a tick at exactly 300000
        // ms of idle time therefore sets the clock to 299900 ms and calls Tick.
        clock.now += 100;
        core->TimerWork();
        // True means that a frame goes out; an unchanged or hidden one gives false.
        return core->NextFrame(frame.data());
    }
    // Ticks until the current action has played out.
    void PlayOut() {
        // The limit of 200 ticks, 20 seconds on the clock, turns an action that never ends into a
        // failure instead of a hang. These ticks also add to the idle time, so tests of the idle
        // rule set the clock again afterwards.
        for (int i = 0; i < 200 && scene->Actor().IsPlaying(); ++i) Tick();
        ASSERT_FALSE(scene->Actor().IsPlaying());
    }
    void SignIn(const std::string& user) {
        // The call below passes no handle, so the link must already hold it when the core is told.
        link.user = user;
        core->OnUserHandleKnown();
    }
    // An advertiser of English whose hair is the user's own.
    void AddAdvertiser(std::u16string url = u"http://tea.test/page") {
        AdvertiserRecord a;
        a.id = u"101";
        a.language = u"en";
        a.message = u"Tea time!";
        a.url = std::move(url);
        a.action = JUMP;
        a.keyAction = NOD;
        a.body = {};
        // Entry 3 is the hair. It equals the hair in demo.a's file, which makes this the current
        // advertiser once demo.a is signed in; called before SignIn, it therefore also causes a
        // sign-in report.
        a.body[3] = HAIR_SHORT;
        a.keys = {u"tea"};
        feed.advertisers.push_back(a);
        // Must agree with the record's language, since an advertiser counts only for the language
        // that the link reports.
        link.language = "en";
    }
    // Waits for the lookup's worker, then lets the core take what it found.
    void LookupsFinish() {
        // Two steps are needed: the worker only fetches, and the outfit changes when the core
        // takes the results on the test's own thread.
        ASSERT_TRUE(lookups->WaitUntilIdle(5000));
        core->OnLookupResults();
    }
    std::vector<std::string> ReportUrls() {
        // Reports leave on a worker, so the list is complete only after this wait. It holds
        // everything since SetUp, which is why later expectations repeat the earlier reports.
        reports->WaitUntilIdle(5000);
        std::vector<std::string> urls;
        for (const auto& r : reportHttp.Requests()) urls.push_back(r.url + " " + r.body);
        return urls;
    }
    // Gives 0 when the slot is not worn or has no item, so a missing hair fails a comparison
    // instead of crashing the test.
    int32_t Hair() const {
        const OutfitSlot& s = scene->Actor().GetSlot(0);
        return s.worn && s.item ? s.item->id : 0;
    }

    Clock clock;
    std::u16string folder;
    PlayerState state;
    std::unique_ptr<PlayerScene> scene;
    FakeLink link;
    FakeHttpClient site;  // the web site of the outfit lookup
    std::unique_ptr<OutfitLookup> lookups;
    // Atomic because the lookup's callback may count on the worker while the test reads.
    std::atomic<int> lookupsDone{0};
    FakeHttpClient reportHttp;
    // Not owned. When it is set, ReportUrls finds nothing, as it reads reportHttp alone.
    HttpClient* reportClient = nullptr;
    std::unique_ptr<ReportQueue> reports;
    AdvertiserFeed feed;
    ChatDictionary dictionary;
    std::vector<std::u16string> opened;
    std::vector<std::pair<int32_t, std::u16string>> reactions;  // action and bubble text
    // Declared after the objects it points to, so it is destroyed before them.
    std::unique_ptr<PlayerCore> core;
    std::vector<uint8_t> frame = std::vector<uint8_t>(FRAME_BYTES);
};

}  // namespace corekit
