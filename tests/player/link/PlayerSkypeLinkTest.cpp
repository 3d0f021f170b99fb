// The player's link on a fake transport: what it asks for on attach, how it follows a chat
// message to its text and hands it over, and the notices of the user and the language.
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
    void ChatMessage(const SkypeMessage& m) override {
        events.push_back("chat " + std::to_string(m.id) + " " + m.partnerHandle + " " + m.partnerDisplayName +
                         ": " + m.body);
    }
    std::vector<std::string> events;
};

class PlayerSkypeLinkTest : public LinkFixtureOf<PlayerSkypeLink> {
protected:
    void SetUp() override {
        LinkFixtureOf<PlayerSkypeLink>::SetUp();
        link->SetPlayerWindow(&window);
    }
    // The commands sent since the last call, without their terminators.
    std::vector<std::string> Sent() {
        std::vector<std::string> texts;
        for (size_t i = seen; i < skype.sent.size(); ++i) {
            std::string bytes = skype.sent[i].bytes;
            if (!bytes.empty() && bytes.back() == '\0') bytes.pop_back();
            texts.push_back(bytes);
        }
        seen = skype.sent.size();
        return texts;
    }
    RecordingWindow window;
    size_t seen = 0;
};

TEST_F(PlayerSkypeLinkTest, TheAttachAsksForTheLanguageAndTheFriends) {
    EXPECT_EQ(Sent(), (std::vector<std::string>{"GET UI_LANGUAGE", "SEARCH FRIENDS"}));
    EXPECT_EQ(link->UiLanguage(), PLAYER_START_LANGUAGE) << "no language code before Skype reports one";
    ASSERT_TRUE(Feed("UI_LANGUAGE ja"));
    EXPECT_EQ(link->UiLanguage(), "ja");
    ASSERT_TRUE(Feed("CURRENTUSERHANDLE demo.a"));
    Feed("CURRENTUSERHANDLE ..\\x");  // no file name: no user, no notice
    EXPECT_EQ(window.events, (std::vector<std::string>{"language", "user"}));
    EXPECT_EQ(link->UserHandle(), "");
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
    for (const auto& step : chain) {
        Feed(step.reply);
        const std::vector<std::string> sent = Sent();
        if (*step.asks)
            EXPECT_EQ(sent, std::vector<std::string>{step.asks}) << step.reply;
        else
            EXPECT_TRUE(sent.empty()) << step.reply;
    }
    EXPECT_EQ(window.events, std::vector<std::string>{"chat 7 demo.b Bee Bop: hello there"});
    ASSERT_TRUE(Feed("MESSAGE 8 STATUS SENT"));
    EXPECT_EQ(Sent(), std::vector<std::string>{"GET MESSAGE 8 PARTNER_HANDLE"})
        << "the user's own message too";
}

TEST_F(PlayerSkypeLinkTest, FriendsAreComparedExactly) {
    ASSERT_TRUE(Feed("USERS demo.b, Demo.C"));
    EXPECT_TRUE(link->IsFriend("demo.b"));
    EXPECT_TRUE(link->IsFriend("Demo.C"));
    EXPECT_FALSE(link->IsFriend("demo.c"));
    EXPECT_FALSE(link->IsFriend("demo"));
}

}  // namespace
