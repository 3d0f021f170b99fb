// The player's menu commands on the sample catalogue: the window's toggles, the pages it
// opens, chat and share with the shown user, the angles, and the fitting room that makes an
// advertiser's outfit the user's own; and the state the menu is planned from.
#include <gtest/gtest.h>

#include "player/app/PlayerCommands.h"
#include "tests/player/app/CoreFixture.h"

using namespace corekit;

namespace {

// Sends menu command ids to PlayerCommands and checks what reaches the window, the link, the
// browser callback, the scene and the outfit files. The recording window keeps its calls as words
// in one list, so their order is checked along with their number. The commands work on the core
// that CoreFixture builds, so the base SetUp has to run first. Most tests set the shown handle in
// the state directly, which avoids playing the switch action.
class RecordingWindow : public PlayerWindowControl {
public:
    void SetTopmost(bool topmost) override { calls.push_back(topmost ? "topmost" : "not topmost"); }
    void SetVisible(bool visible) override { calls.push_back(visible ? "show" : "hide"); }
    void Quit() override { calls.push_back("quit"); }
    void StartEditor() override { calls.push_back("editor"); }
    std::vector<std::string> calls;
};

class PlayerCommandsTest : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        // This entry is the text put before the link when sharing; it appears in the chat message
        // expected further down.
        state.strings.categories[0][12].texts[STRING_LANGUAGE_ENGLISH] = u"Join me:";
        commands = std::make_unique<PlayerCommands>(*core, window);
    }
    RecordingWindow window;
    std::unique_ptr<PlayerCommands> commands;
};

TEST_F(PlayerCommandsTest, TheWindowsEntriesToggleAndEnd) {
    // Both toggles start as true, so sending each id twice records the change and its reverse and
    // leaves the flags as they were.
    for (int32_t id : {40001, 40001, 40007, 40007, 40003, 40002}) commands->OnPlayerCommand(id);
    EXPECT_EQ(window.calls,
              (std::vector<std::string>{"not topmost", "topmost", "hide", "show", "editor", "quit"}));
    EXPECT_TRUE(state.alwaysOnTop);
    EXPECT_TRUE(state.windowVisible);
    // These ids must do nothing. Among them are the neighbours of the angle range, 40014 and
    // 40023, and 30000, which lies just below the id of the first advertiser.
    for (int32_t id : {40000, 40006, 40009, 40011, 40012, 40013, 40014, 40023, 40024, 0, -1, 30000}) {
        commands->OnPlayerCommand(id);
        EXPECT_EQ(window.calls.size(), 6u) << id;
        EXPECT_TRUE(opened.empty()) << id;
    }
}

TEST_F(PlayerCommandsTest, PagesOpenAsOneQuotedWebAddress) {
    commands->OnPlayerCommand(39999);
    commands->OnPlayerCommand(40005);
    state.advertiserUrl = u"http://tea.test/page";
    commands->OnPlayerCommand(40004);
    // This fourth command must add nothing: the list below has three entries, because only a web
    // address is passed on.
    state.advertiserUrl = u"javascript:alert(1)";
    commands->OnPlayerCommand(40004);
    EXPECT_EQ(opened, (std::vector<std::u16string>{u"\"http://site.test/my.aspx?mc=pimlo\"",
                                                   u"\"http://site.test/\"", u"\"http://tea.test/page\""}));
}

TEST_F(PlayerCommandsTest, ChatAndShareGoToTheContactShown) {
    SignIn("demo.a");
    // Set after SignIn, because signing in loads the account name from the user's own file and
    // would replace it. The name ends up as the last part of the shared link.
    state.store.accountName = "acct";
    commands->OnPlayerCommand(40010);
    commands->OnPlayerCommand(40008);
    EXPECT_EQ(link.contacts, 1) << "own avatar: the contacts";
    EXPECT_TRUE(link.chats.empty()) << "nothing to share with oneself";
    state.shownHandle = u"demo.b";
    commands->OnPlayerCommand(40010);
    commands->OnPlayerCommand(40008);
    EXPECT_EQ(link.ims, std::vector<std::string>{"demo.b"});
    EXPECT_EQ(link.chats, std::vector<std::string>{"demo.b Join me:\nhttp://site.test/?c=join&u=acct"});
}

TEST_F(PlayerCommandsTest, AnAngleTurnsTheAvatar) {
    // The ids 40015 to 40022 stand for the directions 0 to 7, so 40018 gives direction 3.
    for (int32_t d = 0; d < 8; ++d) {
        commands->OnPlayerCommand(40015 + d);
        EXPECT_EQ(scene->Info().GetDirection(), d);
        EXPECT_EQ(scene->Actor().PlayedKey(), 1353) << "the base action again, facing " << d;
    }
}

TEST_F(PlayerCommandsTest, TheFittingRoomDressesTheUserInTheAdvertisersOutfit) {
    AdvertiserRecord other;
    other.body = {};
    // Takes the first place in the feed, so an index that is off by one would not find the bob
    // hair. Id 30001 means entry 0, 30002 entry 1, and 30003 is already past the end of these two.
    feed.advertisers.push_back(other);
    AdvertiserRecord bob;
    bob.body = {};
    bob.body[3] = HAIR_BOB;
    bob.body[13] = TEDDY;
    feed.advertisers.push_back(bob);
    commands->OnPlayerCommand(30002);
    std::vector<std::u16string> names;
    ASSERT_TRUE(ListFolderW(folder + u"\\Pimlo", names));
    // Names that begin with a dot are left out, so the folder's own "." and ".." entries do not
    // count.
    EXPECT_EQ(std::count_if(names.begin(), names.end(), [](const std::u16string& n) { return n[0] != u'.'; }),
              1)
        << "no user: nothing written beside demo.a.cfg";

    SignIn("demo.a");
    link.application = true;
    // Written after the sign-in so that the reload has something to find: were the file left as it
    // is, "acct" and the entry for demo.b would come back, and the checks for empty values below
    // would fail.
    ASSERT_TRUE(WriteAckFile(folder + u"\\Pimlo\\demo.a.dat", "acct", AckMap{{"demo.b", 5}}));
    state.shownHandle = u"demo.b";
    // A fixed time that the saved outfit must carry as its stamp, both in the file and in the
    // reloaded store.
    clock.now = 9090;
    const int streamsBefore = link.streams;
    commands->OnPlayerCommand(30003);
    EXPECT_EQ(link.streams, streamsBefore) << "beyond the feed: nothing";
    commands->OnPlayerCommand(30002);
    EXPECT_EQ(state.shownHandle, u"demo.a");
    EXPECT_EQ(Hair(), HAIR_BOB);
    OutfitRecord own;
    ASSERT_TRUE(ReadOutfitRecord(folder + u"\\Pimlo\\demo.a.cfg", own));
    EXPECT_EQ(own.timeStamp, 9090);
    EXPECT_EQ(own.accessory, TEDDY);
    EXPECT_EQ(state.store.records.at("demo.a").timeStamp, 9090) << "the store reloaded";
    EXPECT_EQ(state.store.accountName, "") << "no contact has the new outfit";
    EXPECT_TRUE(state.store.acks.empty());
    EXPECT_EQ(link.streams, streamsBefore + 1) << "the contacts are asked again";
}

TEST_F(PlayerCommandsTest, TheMenuStateFollowsTheShownUserAndTheAdvertiser) {
    SignIn("demo.a");
    AddAdvertiser();
    // Showing somebody else does not change the current advertiser, which is matched against the
    // signed-in user's outfit.
    state.shownHandle = u"demo.b";
    state.windowVisible = false;
    const PlayerMenuState menu = commands->MenuState();
    EXPECT_EQ(menu.userHandle, "demo.a");
    EXPECT_EQ(menu.shownHandle, u"demo.b");
    ASSERT_NE(menu.currentAdvertiser, nullptr) << "the user wears its hair";
    EXPECT_EQ(menu.currentAdvertiser->id, u"101");
    // MenuState also stores the address of the current advertiser in the state, where command
    // 40004 picks it up.
    EXPECT_EQ(state.advertiserUrl, u"http://tea.test/page");
    // The addresses are compared: the menu refers to the feed's own list, so it must not be used
    // after the feed is gone.
    EXPECT_EQ(menu.advertisers, &feed.advertisers);
    EXPECT_EQ(menu.uiLanguage, u"en");
    EXPECT_FALSE(menu.windowVisible);
    EXPECT_EQ(menu.language, STRING_LANGUAGE_ENGLISH);
    // The byte 0xFF cannot occur in UTF-8, so the conversion has to put one replacement character
    // in its place and not throw.
    link.language = "\xff";
    EXPECT_EQ(commands->MenuState().uiLanguage, u"\uFFFD") << "not UTF-8: a text that names no language";
}

}  // namespace
