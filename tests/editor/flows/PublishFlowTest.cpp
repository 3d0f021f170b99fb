// The publish, load and new-avatar flows over the panel's model and the staged sample, with a
// host that records the dialogs, pages and requests: the page-8 checks in their order, the
// answers and the pending question, the request's fields and its refusals, the replies'
// statuses, the profile panel's texts and the hand-overs, and an avatar loaded back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "avatar/catalogue/Catalogue.h"
#include "editor/flows/PublishFlow.h"
#include "editor/net/LoadMessages.h"
#include "editor/net/Md5.h"
#include "editor/net/PublishMessages.h"
#include "editor/panels/ChatSequence.h"
#include "tests/editor/panels/PanelTestKit.h"

namespace {

using Events = std::vector<std::string>;

// Plays the editor around PublishFlow. A call with an outside effect adds a text to `events`, so
// comparing the list checks both what the flow did and in which order. The flags decide what
// Connect, Send and the hand-over calls return; by default they succeed, and a test turns one off
// to see the refusal.
class RecordingFlowHost : public PublishFlowHost {
public:
    // An owned question is written with its value, as "message 457 mode 1 owned 4". For one
    // without an owner the value is left out, so the tests do not look at it.
    void ShowMessage(uint32_t textId, int32_t mode, bool owned, int32_t value) override {
        events.push_back("message " + std::to_string(textId) + " mode " + std::to_string(mode) +
                         (owned ? " owned " + std::to_string(value) : ""));
    }
    void OpenPriceConfirmation(int32_t price) override { events.push_back("price " + std::to_string(price)); }
    void OpenLoginPanel() override { events.push_back("login"); }
    void OpenRegistrationPage() override { events.push_back("registration"); }
    void OpenWebPage(const std::string& address) override { events.push_back("open " + address); }
    std::string WebBase() override { return "http://127.0.0.1:9/"; }
    std::string ApiHost() override { return "http://api.local/"; }
    bool Connect() override {
        events.push_back("connect");
        return connects;
    }
    // The bytes are kept even when the call is set to fail, and FlowFixture::Sent parses them
    // afterwards.
    bool Send(const NetMessage& request) override {
        events.push_back("send");
        sent.assign(request.GetPacket(), request.GetPacket() + request.GetLength());
        return sends;
    }
    // False, without an event, means that the service is free and the flow must connect by itself.
    // True means that the request has been taken over, and the flow must neither connect nor send.
    bool KeepWhileServiceBusy(const NetMessage& request) override {
        if (!serviceBusy) return false;
        events.push_back("kept");
        sent.assign(request.GetPacket(), request.GetPacket() + request.GetLength());
        return true;
    }
    void Shutdown() override { events.push_back("shutdown"); }
    // Narrows each UTF-16 unit to one char, which keeps the text intact only for ASCII, as the
    // names and passwords here are.
    std::string AnsiOf(const std::u16string& text) override { return std::string(text.begin(), text.end()); }
    bool PasswordIsRememberedDigest() override { return rememberedDigest; }
    // Two different answers, so the request test can tell the two profile lists apart: 2 must
    // arrive in one and 3 in the other.
    int32_t ComboSelection(int32_t id) override { return id == ID_STYLE ? 2 : 3; }
    uint8_t Language() override { return 2; }
    void SaveOptions(bool remember, const std::u16string& userName, const std::string& digest) override {
        events.push_back("options " + std::to_string(remember) + " " +
                         std::string(userName.begin(), userName.end()) + " " + digest);
    }
    bool ProfilePanelOpen() override { return profileOpen; }
    // Leaves an event only if the panel was open, so an expected list without "profile closed"
    // also fits a call made for nothing.
    void CloseProfilePanel() override {
        if (profileOpen) events.push_back("profile closed");
        profileOpen = false;
    }
    void BringProfilePanelToFront() override { events.push_back("profile front"); }
    // Marks the panel as open, so a second successful reply in the same test finds it open.
    void OpenProfilePanel(const ProfileFill& f, const SentAvatar& avatar) override {
        fill = f;
        photographed = avatar;
        profileOpen = true;
        events.push_back("profile opened");
    }
    bool SetSkypePicture() override {
        events.push_back("skype picture");
        return skypeWorks;
    }
    bool HandOver(const SentAvatar& avatar) override {
        handedOver = avatar;
        events.push_back("hand over");
        return handOverWorks;
    }
    // Hands out the events and leaves the list empty, so each check sees only what happened since
    // the one before. Calling it without using the result skips the events of the preparation.
    Events Take() {
        Events out;
        out.swap(events);
        return out;
    }

    Events events;
    std::vector<uint8_t> sent;
    ProfileFill fill;
    SentAvatar photographed, handedOver;
    bool connects = true, sends = true, rememberedDigest = false, profileOpen = false;
    bool serviceBusy = false;  // another request waits for its reply
    bool skypeWorks = true, handOverWorks = true;
};

// Holds a panel, a recording host and the flow that works on both. The flow gets references to
// f.model and host, so it has to stay the last member: members are built in the order of their
// declaration and destroyed in reverse. The constructor fills in a nickname, user name and
// password, so an untouched form passes the checks.
struct FlowFixture {
    FlowFixture() : flow(f.model, host) {
        f.host.SetPartText(ID_NICKNAME, u"Nick");
        f.host.SetPartText(ID_USER_NAME, u"alice");
        f.host.SetPartText(ID_PASSWORD, u"secret");
    }
    // The index + 1 of the first action of the catalogue with `frames` frames.
    static int32_t ActionWithFrames(int32_t frames) {
        // The function is static and may run before any fixture exists, so it loads the sample
        // itself before it reads the actions.
        paneltest::LoadSample();
        const auto& actions = Actions();
        for (size_t i = 0; i < actions.size(); ++i)
            if (actions[i].frameCount == frames) return static_cast<int32_t>(i + 1);
        // Marks the test as failed without stopping it; the 1 returned below only lets the caller
        // go on.
        ADD_FAILURE() << "the sample has no action of " << frames << " frames";
        return 1;
    }
    // Reads the recorded bytes back into a request, so the tests check what would go over the wire
    // and not the fields the flow filled in.
    PublishRequest Sent() const {
        PublishRequest request;
        EXPECT_TRUE(request.SetBytes(host.sent.data(), host.sent.size()) && request.Parse());
        return request;
    }
    // Passes a copy to the flow, so a reply built once can be sent several times, as the
    // replacement test does.
    void Reply(const NetMessage& message, bool load = false) {
        NetMessage copy = message;
        if (load) {
            flow.OnLoadReply(copy.GetLength(), copy.GetPacket());
        } else {
            flow.OnPublishReply(copy.GetLength(), copy.GetPacket());
        }
    }
    // A reply of status 0, the one that reports success. It returns void because ASSERT_TRUE can
    // only leave a void function.
    void PublishedReply(const std::string& address, uint32_t number = 12) {
        PublishReply reply;
        reply.status = 0;
        reply.number = number;
        reply.pageAddress = address;
        ASSERT_TRUE(reply.Build());
        Reply(reply);
    }

    paneltest::PanelFixture f;
    RecordingFlowHost host;
    PublishFlow flow;
};

TEST(PublishFlow, PageEightChecksInTheirOrder) {
    const int32_t one = FlowFixture::ActionWithFrames(1);
    // The order shows in rows that break two rules: an empty nickname with 121 frames gives only
    // 473, and a busy flow says nothing at all. 120 frames still pass and 121 do not. The guest
    // name is compared with its letter case, so "Guest" gets as far as the price question.
    struct Case {
        const char* name;
        const char16_t* nickname;
        const char16_t* user;
        int32_t frames;
        bool busy;
        Events expected;
    } cases[] = {
        {"busy", u"Nick", u"alice", 0, true, {}},
        {"no nickname before the frame limit", u"", u"alice", 121, false, {"message 473 mode 0"}},
        {"121 frames", u"Nick", u"alice", 121, false, {"message 475 mode 0"}},
        {"guest", u"Nick", u"guest", 120, false, {"message 512 mode 2 owned 1"}},
        {"no user name", u"Nick", u"", 0, false, {"login"}},
        {"Guest is an account", u"Nick", u"Guest", 120, false, {"price 0", "options 0  "}},
    };
    for (const Case& c : cases) {
        FlowFixture x;
        x.f.host.SetPartText(ID_NICKNAME, c.nickname);
        x.f.host.SetPartText(ID_USER_NAME, c.user);
        // The action has one frame, so the number of entries is also the number of frames.
        for (int32_t i = 0; i < c.frames; ++i) TheChatSequence().Append(ChatEntry{one, u""});
        x.f.model.busy = c.busy;
        // Starts from another target so that a change to the form can be seen. The change is
        // expected only once the nickname and the frame limit have passed, even if the guest or
        // login question then stops the publish.
        x.f.model.publishTarget = PUBLISH_TARGET_PLAYER;
        x.flow.PublishFromForm();
        EXPECT_EQ(x.host.Take(), c.expected) << c.name;
        if (!c.busy && c.nickname[0] && c.frames <= 120) {
            EXPECT_EQ(x.f.model.publishTarget, PUBLISH_TARGET_FORM) << c.name;
        }
        // Only the row that reaches the price question has two events, the price and the saved
        // options, so the size of the list tells which pending question to expect.
        EXPECT_EQ(x.f.model.pendingDialog, c.expected.size() == 2 ? PENDING_PRICE : PENDING_NONE) << c.name;
    }
}

TEST(PublishFlow, PriceConfirmedPublishesOnceAndALaterAnswerWithoutOwnerDoesNot) {
    FlowFixture x;
    x.f.host.parts[ID_REMEMBER].checked = true;
    x.flow.PublishFromForm();
    // With the box checked, the saved options carry the user name and a digest in place of the
    // typed password. The Guest row of the table before saves both empty with a 0.
    EXPECT_EQ(x.host.Take(),
              (Events{"price 0", "options 1 alice " + std::string("5ebe2294ecd0e0f08eab7690d2a6ee69")}));
    // Without an owner an answer is understood only through the pending question. This one uses
    // the question up, so the same answer further down finds nothing pending and returns false.
    EXPECT_TRUE(x.flow.OnDialogAnswer(1025, false, 0));
    EXPECT_TRUE(x.f.model.busy);
    EXPECT_EQ(x.host.Take(), (Events{"connect", "send"}));
    // The connection fails later: 455 with OK. Its answer must not publish again.
    x.f.model.busy = false;
    EXPECT_FALSE(x.flow.OnDialogAnswer(1025, false, 0));
    EXPECT_TRUE(x.host.Take().empty());
    // A cancelled confirmation is used up as well.
    x.flow.PublishFromForm();
    x.host.Take();
    // The result false does not mean that nothing happened: the refusal clears the pending price
    // question, and the 1025 after it no longer publishes.
    EXPECT_FALSE(x.flow.OnDialogAnswer(1026, false, 0));
    EXPECT_FALSE(x.flow.OnDialogAnswer(1025, false, 0));
    EXPECT_TRUE(x.host.Take().empty());
}

TEST(PublishFlow, OwnedAnswersTable) {
    // An owned answer is told by its value and needs no pending question. `taken` is the expected
    // return value: an unknown value such as 99, or a refusal that has no follow-up, returns false
    // and leaves no event. The guest question acts on both answers: 1025 opens the registration
    // page, 1026 publishes.
    struct Case {
        uint32_t message;
        int32_t value;
        bool taken;
        Events expected;
    } cases[] = {
        {1025, QUESTION_GUEST, true, {"registration"}},
        {1025, QUESTION_PASSWORD_RESET, true, {"open http://127.0.0.1:9/?c=forgot&type=pwd"}},
        {1025, QUESTION_LOGIN_GIVEN, true, {"price 0"}},  // the login panel saved the login itself
        {1025, QUESTION_WEB_SITE, true, {"open http://127.0.0.1:9/"}},
        {1026, QUESTION_GUEST, true, {"connect", "send"}},  // guest with nothing to pay
        {1026, QUESTION_WEB_SITE, false, {}},
        {1025, 99, false, {}},
    };
    for (const Case& c : cases) {
        FlowFixture x;
        EXPECT_EQ(x.flow.OnDialogAnswer(c.message, true, c.value), c.taken) << c.message << " " << c.value;
        EXPECT_EQ(x.host.Take(), c.expected) << c.message << " " << c.value;
    }
}

TEST(PublishFlow, APublishConfirmedWhileAnotherIsUnderWaySaysSoAndSendsNothing) {
    FlowFixture x;
    // Sets up by hand the state in which the price question is still open although a publish is
    // already running. The answer must lead to message 449 and neither connect nor send.
    x.f.model.pendingDialog = PENDING_PRICE;
    x.f.model.busy = true;
    x.flow.OnDialogAnswer(1025, false, 0);
    EXPECT_EQ(x.host.Take(), (Events{"message 449 mode 0"}));
}

// The service takes one request at a time: a publish confirmed while another request waits
// for its reply waits its turn, busy all the while, and ends as any publish does.
TEST(PublishFlow, APublishWhileAnotherRequestWaitsIsKeptAndBusyUntilItsReplyOrFailure) {
    // The request is offered to KeepWhileServiceBusy before any connection, so "kept" is the only
    // event. From then on the model is busy, just as after a real send, and a second publish is
    // turned away with 449 until the reply or the failure arrives. Both endings shut the
    // connection down and clear busy.
    struct Case {
        const char* name;
        int status;  // -1: it could not be sent when its turn came, or its reply never came
        Events expected;
    } cases[] = {
        {"its reply", 0, {"profile opened", "profile front", "shutdown"}},
        {"its failure", -1, {"message 455 mode 0", "shutdown"}},
    };
    for (const Case& c : cases) {
        FlowFixture x;
        x.host.serviceBusy = true;
        x.f.model.pendingDialog = PENDING_PRICE;
        EXPECT_TRUE(x.flow.OnDialogAnswer(1025, false, 0)) << c.name;
        EXPECT_EQ(x.host.Take(), (Events{"kept"})) << c.name << ": nothing connected, nothing said";
        EXPECT_TRUE(x.f.model.busy) << c.name;
        EXPECT_EQ(x.Sent().nickname, u"Nick") << c.name << ": the request as the form was";
        x.flow.PublishShortcut(PUBLISH_TARGET_PLAYER);
        EXPECT_EQ(x.host.Take(), (Events{"message 449 mode 0"})) << c.name << ": one publish at a time";
        if (c.status < 0) {
            // Length 0 with a null packet is how the flow is told that no reply will come.
            x.flow.OnPublishReply(0, nullptr);
        } else {
            x.PublishedReply("http://127.0.0.1:9/?c=show&f=12,12,4");
        }
        EXPECT_EQ(x.host.Take(), c.expected) << c.name;
        EXPECT_FALSE(x.f.model.busy) << c.name;
    }
}

TEST(PublishFlow, RequestCarriesTheFormTheAvatarAndNeverThePassword) {
    FlowFixture x;
    const std::string typed = "a-typed-password-of-forty-characters-xx";
    x.f.host.SetPartText(ID_PASSWORD, std::u16string(typed.begin(), typed.end()));
    x.f.host.SetPartText(ID_PUBLISH_PASSWORD, u"pw");
    x.f.host.SetPartText(ID_SIGNATURE, u"sig");
    // The box is checked, but the target is Skype, and the request is expected as
    // PUBLISH_HANDED_OVER: the target decides before the box does.
    x.f.host.parts[ID_PRIVATE].checked = true;
    x.f.model.direction = 3;
    TheChatSequence().Append(ChatEntry{2, u"hello"});
    // A shortcut asks for the login first. The owned answer QUESTION_LOGIN_GIVEN then brings up
    // the price question, and the answer without an owner after it sends the request, so all three
    // calls are needed in this order.
    x.flow.PublishShortcut(PUBLISH_TARGET_SKYPE);
    EXPECT_EQ(x.host.Take(), (Events{"login"}));
    x.flow.OnDialogAnswer(1025, true, QUESTION_LOGIN_GIVEN);
    x.flow.OnDialogAnswer(1025, false, 0);
    const PublishRequest r = x.Sent();
    Md5Hex digest;
    digest.Hash(typed.c_str());
    EXPECT_EQ(r.passwordDigest, digest.GetHex());
    EXPECT_EQ(r.userName, u"alice");
    EXPECT_EQ(r.direction, 3);
    EXPECT_EQ(r.publishType, PUBLISH_HANDED_OVER);
    EXPECT_EQ(r.profileList608, 2);
    EXPECT_EQ(r.profileList609, 3);
    EXPECT_EQ(r.language, 2);
    EXPECT_EQ(r.signature, u"sig");
    ASSERT_EQ(r.chatEntries.size(), 1u);
    // A ChatEntry counts actions from 1 while the request carries the action's key, so entry 2
    // must arrive as the key of Actions()[1].
    EXPECT_EQ(r.chatEntries[0].actionKey, Actions()[1].key);
    EXPECT_EQ(r.chatEntries[0].text, u"hello");
    const std::string bytes(x.host.sent.begin(), x.host.sent.end());
    EXPECT_EQ(bytes.find(typed), std::string::npos);

    // A remembered digest shown unedited goes as it is.
    FlowFixture y;
    // The field already holds a digest here. Hashing it once more would give a different value, so
    // the flow has to ask the host whether the text is a remembered digest.
    y.f.host.SetPartText(ID_PASSWORD, u"0123456789abcdef0123456789abcdef");
    y.host.rememberedDigest = true;
    y.f.model.pendingDialog = PENDING_PRICE;
    y.flow.OnDialogAnswer(1025, false, 0);
    EXPECT_EQ(y.Sent().passwordDigest, "0123456789abcdef0123456789abcdef");
}

TEST(PublishFlow, RefusalsBeforeAndAtConnectingClearBusy) {
    // The first two rows fail before connecting, so "connect" is missing from their events: 2100
    // UTF-16 units alone take 4200 bytes, over the limit of 4096, and 24 characters are one more
    // than the user name may have. The last two fail at the connection and at the sending, and end
    // in the same message.
    struct Case {
        const char* name;
        int32_t textUnits;  // of one chat entry
        size_t userNameUnits;
        bool connects, sends;
        Events expected;
    } cases[] = {
        {"over 4096 bytes", 2100, 5, true, true, {"message 539 mode 0"}},
        {"user name over 23 characters", 0, 24, true, true, {"message 515 mode 0"}},
        {"no connection", 0, 5, false, true, {"connect", "message 455 mode 0"}},
        {"send failed", 0, 5, true, false, {"connect", "send", "message 455 mode 0"}},
    };
    for (const Case& c : cases) {
        FlowFixture x;
        x.f.host.SetPartText(ID_USER_NAME, std::u16string(c.userNameUnits, u'u'));
        TheChatSequence().Append(ChatEntry{1, std::u16string(static_cast<size_t>(c.textUnits), u'x')});
        x.host.connects = c.connects;
        x.host.sends = c.sends;
        x.f.model.pendingDialog = PENDING_PRICE;
        x.flow.OnDialogAnswer(1025, false, 0);
        EXPECT_EQ(x.host.Take(), c.expected) << c.name;
        // If busy stayed set after a refusal, the next attempt would be answered with 449 instead
        // of being sent.
        EXPECT_FALSE(x.f.model.busy) << c.name;
    }
}

TEST(PublishFlow, ReplyStatusesAndAReplyThatNeverCame) {
    // The number after "owned" is the value that comes back with the answer and selects what it
    // does. An unknown status such as 9 shows no message, but it still shuts the connection down
    // and clears busy.
    struct Case {
        const char* name;
        int status;  // -1: no reply (length 0)
        Events expected;
    } cases[] = {
        {"no reply", -1, {"message 455 mode 0", "shutdown"}},
        {"status 1", 1, {"message 455 mode 0", "shutdown"}},
        {"status 2", 2, {"message 457 mode 1 owned 4", "shutdown"}},
        {"status 3", 3, {"message 454 mode 2 owned 2", "shutdown"}},
        {"status 9", 9, {"shutdown"}},
    };
    for (const Case& c : cases) {
        FlowFixture x;
        x.f.model.busy = true;
        if (c.status < 0) {
            x.flow.OnPublishReply(0, nullptr);
        } else {
            PublishReply reply;
            reply.status = static_cast<uint8_t>(c.status);
            ASSERT_TRUE(reply.Build());
            x.Reply(reply);
        }
        EXPECT_EQ(x.host.Take(), c.expected) << c.name;
        EXPECT_FALSE(x.f.model.busy) << c.name;
    }
}

TEST(PublishFlow, PublishedOpensTheProfilePanelFilledAndHandsOverByTarget) {
    // The panel opens first and comes to the front last, after any hand-over. A step that fails
    // adds message 502 and does not stop the next one: for Skype the avatar is handed over even if
    // setting the picture failed.
    struct Case {
        uint8_t target;
        bool skypeWorks, handOverWorks;
        Events expected;
    } cases[] = {
        {PUBLISH_TARGET_FORM, true, true, {"profile opened", "profile front", "shutdown"}},
        {PUBLISH_TARGET_PLAYER,
         true,
         false,
         {"profile opened", "hand over", "message 502 mode 0", "profile front", "shutdown"}},
        {PUBLISH_TARGET_SKYPE,
         false,
         true,
         {"profile opened", "skype picture", "message 502 mode 0", "hand over", "profile front", "shutdown"}},
    };
    for (const Case& c : cases) {
        FlowFixture x;
        x.f.model.publishTarget = c.target;
        x.host.skypeWorks = c.skypeWorks;
        x.host.handOverWorks = c.handOverWorks;
        x.PublishedReply("http://127.0.0.1:9/?c=show&f=12,12,4");
        EXPECT_EQ(x.host.Take(), c.expected) << "target " << int(c.target);
    }
    FlowFixture x;
    x.f.host.SetPartText(ID_USER_NAME, u"a b");
    // The user name contains a blank, which must appear as %20 in both snippets but stay as typed
    // in the panel's own text. The number is the largest a uint32_t can hold.
    x.PublishedReply("http://127.0.0.1:9/?c=show&f=12,12,4", 4294967295u);
    EXPECT_EQ(x.host.fill.userName, u"a b");
    EXPECT_EQ(x.host.fill.miniPageSnippet.find(u"src=\"http://127.0.0.1:9/MiniPimlo/default_a%20b.aspx\""),
              8u);  // after "<iframe "
    EXPECT_NE(x.host.fill.embedSnippet.find(u"src=\"http://api.local/a%20b/recent.pimlo\""),
              std::u16string::npos);
    // The 12 comes from f=12,12,4 in the page address and not from the reply's number, which is
    // 4294967295 here.
    EXPECT_EQ(x.host.fill.cardLink, "http://127.0.0.1:9/Validation/LoginToCard.aspx?fid=12");
    EXPECT_EQ(x.host.fill.pageAddress, "http://127.0.0.1:9/?c=show&f=12,12,4");
    // The number is shown as a signed 32-bit value, and 4294967295 has the same bits as -1.
    EXPECT_EQ(x.host.fill.number, u"-1");
    // A second success while the panel is open only brings it to the front.
    x.f.model.publishTarget = PUBLISH_TARGET_PLAYER;
    x.host.Take();
    x.PublishedReply("http://other.host/?c=show&f=1,1,1");
    // The target is the player and would normally lead to a hand-over, but with the panel already
    // open the flow neither refills it nor hands anything over.
    EXPECT_EQ(x.host.Take(), (Events{"profile front", "shutdown"}));
}

TEST(PublishFlow, AnAddressOfAnotherSiteGivesNoCardLinkOrPage) {
    FlowFixture x;
    // The address begins with the host's WebBase(), but a quote and more text follow the last
    // number. Both the card link and the page must then stay empty.
    x.PublishedReply("http://127.0.0.1:9/?c=show&f=12,12,4\" --evil");
    EXPECT_TRUE(x.host.fill.cardLink.empty());
    EXPECT_TRUE(x.host.fill.pageAddress.empty());
}

TEST(LoadFlow, RefusalsAndAMissingReply) {
    // Status 2 has its own message, while no reply and status 1 share 455. An unknown status is
    // passed over without a message, and all four end with the shutdown.
    struct Case {
        int status;
        Events expected;
    } cases[] = {{-1, {"message 455 mode 0", "shutdown"}},
                 {1, {"message 455 mode 0", "shutdown"}},
                 {2, {"message 480 mode 0", "shutdown"}},
                 {7, {"shutdown"}}};
    for (const Case& c : cases) {
        FlowFixture x;
        if (c.status < 0) {
            x.flow.OnLoadReply(0, nullptr);
        } else {
            LoadReply reply;
            reply.status = static_cast<uint8_t>(c.status);
            ASSERT_TRUE(reply.Build());
            x.Reply(reply, true);
        }
        EXPECT_EQ(x.host.Take(), c.expected) << "status " << c.status;
    }
}

// A choice of the user: an item or accessory pressed on its page (1 to 6).
struct Pick {
    int32_t page;
    int32_t id;
};

// Dresses the panel's avatar as the user would: both backdrops and body colour 5 on page 0,
// the picks in order (colour 7 for an item that can be recoloured), direction 6 and two
// chat entries.
void Dress(FlowFixture& x, const std::vector<Pick>& picks) {
    // A failing ASSERT_TRUE leaves only this function, not the test that called it. The backdrops
    // and body colour come first because they are chosen on the page that is open at the start;
    // the colour click after an item applies to that item.
    auto& f = x.f;
    ASSERT_TRUE(f.ClickBackdrop(1, 0));
    ASSERT_TRUE(f.ClickBackdrop(2, 0));
    ASSERT_TRUE(f.ClickPalette(5));
    for (const Pick& p : picks) {
        f.Choose(p.page, p.id);
        if (p.page <= 5) f.ClickPalette(7);
    }
    // Each command turns by one step, so six of them bring a new avatar from direction 0 to 6.
    for (int turn = 0; turn < 6; ++turn) f.model.Command(0x101, ID_TURN);
    f.Open(7);
    f.AddEntry(Actions()[0].key, u"first");
    // A character outside ASCII, so the round trip also shows that chat text keeps its UTF-16
    // units.
    f.AddEntry(Actions()[2].key, u"\u4e2d");
}

// One item of every category and two accessories, one after the other.
std::vector<Pick> EveryCategory() {
    using paneltest::AccessoryIn;
    using paneltest::ListedItem;
    // The page and the category number differ: page 2 lists category 6 and page 3 category 2. Two
    // accessories are picked one after the other, and the later one is what the request must
    // carry.
    return {{1, ListedItem(1)},
            {2, ListedItem(6, ITEM_KIND_SINGLE, 1)},
            {3, ListedItem(2, ITEM_KIND_SINGLE, 1)},
            {4, ListedItem(5)},
            {5, ListedItem(4, ITEM_KIND_SINGLE, 2)},
            {6, AccessoryIn(9)},
            {6, AccessoryIn(8, 1)}};
}

// The load reply the service would send for a request.
LoadReply LoadReplyOf(const PublishRequest& r) {
    // Copies only what a load reply has room for. Prices are not among the fields, so the price
    // after loading has to come from the items themselves.
    LoadReply reply;
    reply.status = 0;
    reply.direction = r.direction;
    reply.backdrop1 = r.backdrop1;
    reply.backdrop2 = r.backdrop2;
    reply.colourIndex = r.colourIndex;
    reply.items = r.items;
    reply.accessory = r.accessory;
    reply.chatEntries = r.chatEntries;
    return reply;
}

// What a publish, its load and a second publish said about an avatar.
struct RoundTrip {
    PublishRequest published, again;
    int32_t pricePublished = 0, priceAgain = 0;
    bool skipsPublished = false, skipsAgain = false;
};

// Publishes from one fixture and loads into a second one, so the outfit can only get there through
// the reply. The chat sequence is reached through a global function, so the first fixture's
// request, price and mode are all taken before the second is built.
RoundTrip PublishLoadAndPublish(const std::vector<Pick>& picks) {
    RoundTrip trip;
    FlowFixture first;
    Dress(first, picks);
    first.flow.FillRequest(trip.published);
    trip.pricePublished = first.f.model.TotalPrice();
    trip.skipsPublished = first.f.model.simpleMode;

    FlowFixture x;
    x.flow.ApplyLoadedAvatar(LoadReplyOf(trip.published));
    x.flow.FillRequest(trip.again);
    trip.priceAgain = x.f.model.TotalPrice();
    trip.skipsAgain = x.f.model.simpleMode;
    return trip;
}

// Everything of the two requests that the service stores of an avatar, with the case.
void ExpectSameAvatar(const RoundTrip& t, const std::string& name) {
    // Names the two requests `a` for the first publish and `b` for the one after loading, so a
    // failure shows the loaded value first.
    const PublishRequest &a = t.published, &b = t.again;
    EXPECT_EQ(b.direction, a.direction) << name;
    EXPECT_EQ(b.backdrop1, a.backdrop1) << name;
    EXPECT_EQ(b.backdrop2, a.backdrop2) << name;
    EXPECT_EQ(b.colourIndex, a.colourIndex) << name;
    for (size_t i = 0; i < SERVICE_ITEM_ENTRIES; ++i) {
        EXPECT_EQ(b.items[i].itemId, a.items[i].itemId) << name << ", entry " << i;
        EXPECT_EQ(b.items[i].colour, a.items[i].colour) << name << ", entry " << i;
    }
    EXPECT_EQ(b.accessory, a.accessory) << name;
    // Stops on different sizes, because the loop below indexes both lists by the size of one.
    ASSERT_EQ(b.chatEntries.size(), a.chatEntries.size()) << name;
    for (size_t i = 0; i < a.chatEntries.size(); ++i) {
        EXPECT_EQ(b.chatEntries[i].actionKey, a.chatEntries[i].actionKey) << name << ", chat " << i;
        EXPECT_EQ(b.chatEntries[i].text, a.chatEntries[i].text) << name << ", chat " << i;
    }
    EXPECT_EQ(t.priceAgain, t.pricePublished) << name;
    EXPECT_EQ(t.skipsAgain, t.skipsPublished) << name;
}

TEST(LoadFlow, AnAvatarLoadedBackPublishesTheSameOutfitAndChat) {
    const RoundTrip t = PublishLoadAndPublish(EveryCategory());
    ExpectSameAvatar(t, "every category");
    // Without this check two empty outfits would also compare as equal.
    for (size_t i = 0; i < SERVICE_ITEM_ENTRIES; ++i) EXPECT_NE(t.published.items[i].itemId, 0u) << "entry " << i;
    EXPECT_EQ(t.published.accessory, static_cast<uint32_t>(paneltest::AccessoryIn(8, 1))) << "the last one";
    EXPECT_EQ(t.published.direction, 6);
    ASSERT_EQ(t.published.chatEntries.size(), 2u);
}

TEST(LoadFlow, EveryListedChoiceComesBackAsPublished) {
    paneltest::LoadSample();
    for (int32_t page = 1; page <= 6; ++page) {
        std::vector<int32_t> ids;
        {
            // The probe only lists what the page offers and is destroyed before the round trips
            // build their own fixtures.
            FlowFixture probe;
            probe.f.Open(page);
            for (const ItemEntry& e : probe.f.model.itemList) ids.push_back(e.itemId);
        }
        for (int32_t id : ids) {
            std::vector<Pick> picks = EveryCategory();
            // Added last, so it replaces the earlier choice of its category while the others are
            // still worn. This way a set is also tried over single items that it has to push out.
            picks.push_back({page, id});
            ExpectSameAvatar(PublishLoadAndPublish(picks),
                             "page " + std::to_string(page) + ", item " + std::to_string(id));
        }
    }
}

TEST(PublishFlow, ASetGoesAsItsOwnIdWithItsPartsPlacesEmpty) {
    for (int32_t kind : {ITEM_KIND_SET_6_3_4, ITEM_KIND_SET_6_5_4}) {
        // The trousers are picked before the set and have to disappear from the request, while the
        // hair stays in entry 0. The set goes under its own id in entry 1 with colour 7, and the
        // entries from 2 on are expected with id 0 and NO_ITEM_COLOUR.
        const int32_t set = paneltest::ListedItem(6, kind), hair = paneltest::ListedItem(0, ITEM_KIND_SINGLE, 2);
        const RoundTrip t = PublishLoadAndPublish({{4, paneltest::ListedItem(3)}, {1, hair}, {2, set}});
        const auto& items = t.published.items;
        EXPECT_EQ(items[0].itemId, static_cast<uint32_t>(hair)) << "kind " << kind;
        EXPECT_EQ(items[1].itemId, static_cast<uint32_t>(set)) << "kind " << kind;
        EXPECT_EQ(items[1].colour, 7) << "kind " << kind;
        for (size_t i = 2; i < SERVICE_ITEM_ENTRIES; ++i) {
            EXPECT_EQ(items[i].itemId, 0u) << "kind " << kind << ", entry " << i;
            EXPECT_EQ(items[i].colour, NO_ITEM_COLOUR) << "kind " << kind << ", entry " << i;
        }
        EXPECT_TRUE(t.skipsPublished) << "kind " << kind;
        ExpectSameAvatar(t, "set of kind " + std::to_string(kind));
    }
}

TEST(LoadFlow, ALoadedSetIsWornAndSkipsPagesThreeToFive) {
    const int32_t set = paneltest::ListedItem(6, ITEM_KIND_SET_6_3_4);
    FlowFixture x;
    LoadReply reply;
    reply.status = 0;
    reply.items[1] = ServiceItemEntry{static_cast<uint32_t>(set), 22};
    // Entry 3 names trousers, although the set in entry 1 has a part for that same slot. The
    // checks below expect the set's part2 in slot 3 and a total price of the set alone.
    reply.items[3] = ServiceItemEntry{static_cast<uint32_t>(paneltest::ListedItem(3)), 9};  // the set wins
    x.flow.ApplyLoadedAvatar(reply);
    const ItemRecord& s = *FindItem(set);
    const G_Actor& actor = *x.f.host.Actor();
    EXPECT_EQ(actor.GetSlot(6).item->id, s.part1);
    EXPECT_EQ(actor.GetSlot(3).item->id, s.part2);
    EXPECT_TRUE(actor.GetSlot(3).worn);
    EXPECT_EQ(actor.GetSlot(4).item->id, s.part3);
    EXPECT_EQ(actor.GetSlot(6).colour, 22);
    EXPECT_EQ(x.f.model.TotalPrice(), s.price);
    EXPECT_TRUE(x.f.model.simpleMode);
    for (int32_t tab : {404, 405, 406}) EXPECT_FALSE(x.f.host.IsPartShown(tab)) << tab;
    x.f.Open(2);
    // Pages 3 to 5 are skipped while a set is worn, so the next page after 2 is 6.
    x.f.model.Command(0x101, ID_NEXT);
    EXPECT_EQ(x.f.model.page, 6);
}

TEST(LoadFlow, ALoadedChatSequenceScrollsToItsEndAndANewAvatarResetsTheBar) {
    FlowFixture x;
    LoadReply reply;
    reply.status = 0;
    for (int i = 0; i < 6; ++i) reply.chatEntries.push_back({Actions()[0].key, 2, u"row"});
    x.flow.ApplyLoadedAvatar(reply);
    x.f.Open(7);
    x.f.host.SetScrollPosition(SCROLL_CHAT, 2);
    EXPECT_EQ(x.f.host.ScrollPosition(SCROLL_CHAT), 2) << "rows 5 and 6 can be shown";
    ASSERT_TRUE(x.f.ClickChatRow(3));
    // The position of the bar is added to the row on screen: position 2 plus visible row 3 is
    // entry 5, the last of the six.
    EXPECT_EQ(x.f.model.chatRow, 5);
    x.flow.NewAvatar();
    // The position is held within the range of the bar. After a new avatar the range must be empty
    // again, so asking for 2 gives 0; a range left over from the loaded chat would show here.
    x.f.host.SetScrollPosition(SCROLL_CHAT, 2);
    EXPECT_EQ(x.f.host.ScrollPosition(SCROLL_CHAT), 0) << "the empty sequence does not scroll";
    // The profile panel's done question empties the sequence and goes back to the first page.
    x.flow.ApplyLoadedAvatar(reply);
    TheChatSequence().Clear();
    // Clear empties only the sequence. Going back to the first page is what has to bring the bar's
    // range in line with it.
    x.f.model.BackToFirstPage();
    x.f.host.SetScrollPosition(SCROLL_CHAT, 2);
    EXPECT_EQ(x.f.host.ScrollPosition(SCROLL_CHAT), 0) << "back on the first page";
}

TEST(LoadFlow, LoadedTextsTheBubbleCannotHoldAreCutToFit) {
    FlowFixture x;
    LoadReply reply;
    reply.status = 0;
    const std::u16string wide(60, u'w');
    // Twenty single units and ten characters of two units each make 40 units, so a cut at an
    // arbitrary unit could split a surrogate pair.
    std::u16string astral(20, u'a');
    for (int i = 0; i < 10; ++i) astral += u"\U0001F600";
    reply.chatEntries = {{Actions()[0].key, 2, u"hi"},
                         {Actions()[0].key, 2, wide},
                         {Actions()[0].key, 2, astral},
                         {Actions()[0].key, 2, u"two\r\nlines"}};
    x.flow.ApplyLoadedAvatar(reply);
    const ChatSequence& chat = TheChatSequence();
    ASSERT_EQ(chat.Size(), 4);
    EXPECT_EQ(chat.At(0).text, u"hi");
    // The line break of two characters becomes one blank, so this row is changed without being
    // cut.
    EXPECT_EQ(chat.At(3).text, u"two lines") << "the bubble breaks its lines itself";
    for (int32_t row : {1, 2}) {
        const std::u16string& kept = chat.At(row).text;
        const std::u16string& sent = reply.chatEntries[static_cast<size_t>(row)].text;
        EXPECT_FALSE(kept.empty()) << "row " << row;
        // The kept text must be the beginning of the text sent, and the two checks after it make
        // sure that the bubble accepts it and that it does not end in a high surrogate, D800 to
        // DBFF.
        EXPECT_EQ(sent.compare(0, kept.size(), kept), 0) << "row " << row << " keeps its start";
        EXPECT_TRUE(x.f.host.Actor()->Say(kept.c_str(), 0, 0)) << "row " << row;
        EXPECT_FALSE(kept.back() >= 0xD800 && kept.back() <= 0xDBFF) << "row " << row << " ends in half a pair";
    }
    EXPECT_LT(chat.At(1).text.size(), wide.size());
    x.f.Open(7);
    ASSERT_TRUE(x.f.ClickChatRow(0));
    ASSERT_TRUE(x.f.ClickChatRow(1));
    // The bubble splits the text over two lines, and joined together they must give the stored
    // text of row 1 without loss.
    EXPECT_EQ(x.f.host.Actor()->Line1() + x.f.host.Actor()->Line2(), chat.At(1).text) << "row 1's own bubble";
}

TEST(PublishFlow, AnOversizeSequenceFromALoadIsRefusedAsTooMuchText) {
    FlowFixture x;
    LoadReply reply;
    reply.status = 0;
    const int32_t oneFrame = FlowFixture::ActionWithFrames(1);
    // 130 entries of one frame are more than the 120 the form accepts. The shortcut does not stop
    // at that limit with 475; the request is refused later, when it is built, with 539.
    for (int i = 0; i < 130; ++i) reply.chatEntries.push_back({Actions()[oneFrame - 1].key, 2, u"hello there"});
    x.flow.ApplyLoadedAvatar(reply);
    x.flow.PublishShortcut(PUBLISH_TARGET_PLAYER);
    x.flow.OnDialogAnswer(1025, true, QUESTION_LOGIN_GIVEN);
    x.host.Take();
    x.flow.OnDialogAnswer(1025, false, 0);
    EXPECT_EQ(x.host.Take(), (Events{"message 539 mode 0"}));
    EXPECT_FALSE(x.f.model.busy);
}

TEST(PublishFlow, AShortcutWhileAPublishIsUnderWaySaysSoAndKeepsTheFirstTarget) {
    FlowFixture x;
    x.f.model.pendingDialog = PENDING_PRICE;
    x.flow.OnDialogAnswer(1025, false, 0);  // a publish from the form, under way
    ASSERT_TRUE(x.f.model.busy);
    x.host.Take();
    // Refused with 449, and it must not touch the target of the publish under way. The reply below
    // proves this: there is no "hand over" among its events, so the target is still the form.
    x.flow.PublishShortcut(PUBLISH_TARGET_PLAYER);
    const Events said = x.host.Take();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0], "message 449 mode 0");
    x.PublishedReply("http://127.0.0.1:9/?c=show&f=12,12,4");
    EXPECT_EQ(x.host.Take(), (Events{"profile opened", "profile front", "shutdown"})) << "no hand-over";
}

TEST(PublishFlow, TheProfilePanelSnapshotAndHandOverAreOfThePublishedAvatar) {
    FlowFixture x;
    const int32_t hair = paneltest::ListedItem(0, ITEM_KIND_SINGLE, 1);
    x.f.Choose(1, hair);
    x.f.Open(7);
    x.f.AddEntry(Actions()[1].key, u"sent");
    x.flow.PublishShortcut(PUBLISH_TARGET_PLAYER);
    x.flow.OnDialogAnswer(1025, true, QUESTION_LOGIN_GIVEN);
    x.flow.OnDialogAnswer(1025, false, 0);
    ASSERT_TRUE(x.f.model.busy);
    // The request as it was sent is the measure for everything below, since the model changes
    // before the reply arrives.
    const PublishRequest request = x.Sent();
    // While the reply is on its way the user starts a new avatar.
    x.flow.AskNewAvatar();
    ASSERT_TRUE(x.flow.OnDialogAnswer(1025, false, 0));
    // The new avatar has emptied the chat, and now the user name goes too. The panel and the
    // hand-over must still show "alice" and the text "sent", so the flow has to keep its own
    // picture of the avatar from the time of sending.
    x.f.host.SetPartText(ID_USER_NAME, u"");
    ASSERT_TRUE(TheChatSequence().Empty());
    x.host.Take();
    x.PublishedReply("http://127.0.0.1:9/?c=show&f=12,12,4");
    EXPECT_EQ(x.host.Take(), (Events{"profile opened", "hand over", "profile front", "shutdown"}));
    for (const SentAvatar* avatar : {&x.host.photographed, &x.host.handedOver}) {
        // Turns the kept outfit into the same service entries that the request uses, so the two
        // can be compared place by place.
        const auto entries = ServiceItemEntriesOf(avatar->outfit);
        for (size_t i = 0; i < SERVICE_ITEM_ENTRIES; ++i)
            EXPECT_EQ(entries[i].itemId, request.items[i].itemId) << "entry " << i;
        EXPECT_EQ(avatar->userName, u"alice");
    }
    EXPECT_EQ(x.host.fill.userName, u"alice");
    EXPECT_TRUE(x.host.photographed.hasChat);
    EXPECT_EQ(x.host.photographed.firstActionKey, static_cast<int32_t>(Actions()[1].key));
    EXPECT_EQ(x.host.photographed.firstText, u"sent");
}

TEST(PublishFlow, AGuestWithSomethingToPayIsToldWhereToGetAnAccount) {
    FlowFixture x;
    x.f.host.SetPartText(ID_USER_NAME, u"guest");
    x.f.Choose(2, paneltest::ListedItem(6, ITEM_KIND_SET_6_3_4));
    // The answer below depends on there being something to pay: a guest with a price of 0 would be
    // published by the same 1026, as the table of owned answers shows.
    ASSERT_GT(x.f.model.TotalPrice(), 0);
    x.f.Open(8);
    x.flow.PublishFromForm();
    EXPECT_EQ(x.host.Take(), (Events{"message 512 mode 2 owned 1"}));
    EXPECT_TRUE(x.flow.OnDialogAnswer(1026, true, QUESTION_GUEST));
    // The refusal to register does not publish here but leads on to question 4, which offers the
    // web site, and busy is never set.
    EXPECT_EQ(x.host.Take(), (Events{"message 457 mode 1 owned 4"}));
    EXPECT_FALSE(x.f.model.busy);
}

TEST(LoadFlow, OutOfRangeFieldsAndUnknownEntriesAreTakenSafely) {
    FlowFixture x;
    LoadReply reply;
    reply.status = 0;
    reply.direction = 9;
    reply.colourIndex = 250;         // not in the body palette
    reply.backdrop1 = 999999;        // not offered
    reply.items[0].itemId = 999999;  // not in its category's list
    reply.accessory = 999999;
    // The first entry has an action key that the catalogue does not know and is dropped, so only
    // "hey" remains.
    reply.chatEntries = {{9999, 2, u""}, {Actions()[0].key, 6, u"hey"}};
    // Gives the actor a colour beforehand, so the test can tell that an unknown colour index
    // leaves the actor as it was while the model notes -1 for no choice.
    x.f.host.Actor()->SetColourIndex(4);
    x.flow.ApplyLoadedAvatar(reply);
    EXPECT_EQ(x.f.model.direction, 0);
    EXPECT_EQ(x.f.model.bodyColour, -1);
    EXPECT_EQ(x.f.host.Actor()->GetColourIndex(), 4);
    EXPECT_EQ(x.f.model.backdropSel1, -1);
    EXPECT_EQ(x.f.model.categorySel[0], -1);
    EXPECT_EQ(x.f.model.chosen[ACCESSORY_CATEGORY].itemId, 0);
    for (int i = 0; i < ACCESSORY_SLOT_COUNT; ++i) EXPECT_FALSE(x.f.host.Actor()->GetAccessory(i).worn);
    ASSERT_EQ(TheChatSequence().Size(), 1);
    EXPECT_EQ(TheChatSequence().At(0).text, u"hey");
}

TEST(LoadFlow, AnythingChosenOrTypedIsAnAvatarBeingEdited) {
    // `change` makes one single edit to an otherwise new avatar. The lambdas capture nothing and
    // so convert to plain function pointers.
    struct Case {
        const char* name;
        void (*change)(paneltest::PanelFixture&);
    } cases[] = {
        {"first backdrop", [](paneltest::PanelFixture& f) { f.ClickBackdrop(1, 1); }},
        {"second backdrop", [](paneltest::PanelFixture& f) { f.ClickBackdrop(2, 1); }},
        {"body colour", [](paneltest::PanelFixture& f) { f.ClickPalette(3); }},
        {"hair", [](paneltest::PanelFixture& f) { f.Choose(1, paneltest::ListedItem(0)); }},
        {"top", [](paneltest::PanelFixture& f) { f.Choose(2, paneltest::ListedItem(6)); }},
        {"jacket", [](paneltest::PanelFixture& f) { f.Choose(3, paneltest::ListedItem(2)); }},
        {"trousers", [](paneltest::PanelFixture& f) { f.Choose(4, paneltest::ListedItem(3)); }},
        {"shoes", [](paneltest::PanelFixture& f) { f.Choose(5, paneltest::ListedItem(4)); }},
        {"accessory", [](paneltest::PanelFixture& f) { f.Choose(6, paneltest::AccessoryIn(8)); }},
        {"chat entry", [](paneltest::PanelFixture&) { TheChatSequence().Append(ChatEntry{1, u""}); }},
        {"nickname", [](paneltest::PanelFixture& f) { f.host.SetPartText(ID_NICKNAME, u"n"); }},
        {"signature", [](paneltest::PanelFixture& f) { f.host.SetPartText(ID_SIGNATURE, u"s"); }},
        {"third text", [](paneltest::PanelFixture& f) { f.host.SetPartText(ID_THIRD_TEXT, u"t"); }},
    };
    LoadReply reply;
    reply.status = 0;
    ASSERT_TRUE(reply.Build());
    for (const Case& c : cases) {
        FlowFixture x;
        // The fixture types a nickname, which by itself counts as an edit, so it is emptied first.
        // The user name stays filled in, so it does not count.
        x.f.host.SetPartText(ID_NICKNAME, u"");
        EXPECT_FALSE(x.flow.AvatarBeingEdited()) << c.name;
        c.change(x.f);
        EXPECT_TRUE(x.flow.AvatarBeingEdited()) << c.name;
        x.Reply(reply, true);
        EXPECT_EQ(x.host.Take(), (Events{"message 484 mode 1 owned 5", "shutdown"})) << c.name;
    }
}

TEST(LoadFlow, ALoadAsksBeforeReplacingAnAvatarBeingEdited) {
    FlowFixture x;
    x.f.host.SetPartText(ID_NICKNAME, u"");
    LoadReply reply;
    reply.status = 0;
    reply.direction = 4;
    ASSERT_TRUE(reply.Build());
    EXPECT_FALSE(x.flow.AvatarBeingEdited());
    x.Reply(reply, true);  // a new avatar is replaced without a question
    EXPECT_EQ(x.host.Take(), (Events{"shutdown"}));
    EXPECT_EQ(x.f.model.direction, 4);

    TheChatSequence().Append(ChatEntry{1, u"mine"});
    x.Reply(reply, true);
    EXPECT_EQ(x.host.Take(), (Events{"message 484 mode 1 owned 5", "shutdown"}));
    // Refusing is taken as well, but it throws the loaded avatar away and keeps the user's one
    // chat entry.
    EXPECT_TRUE(x.flow.OnDialogAnswer(1026, true, QUESTION_REPLACE_AVATAR));
    EXPECT_EQ(TheChatSequence().Size(), 1);
    // The reply is sent again because the refusal used the first one up. This time the answer is
    // 1025, and only then is the loaded avatar put in place and the open profile panel closed.
    x.Reply(reply, true);
    x.host.profileOpen = true;
    x.host.Take();
    EXPECT_TRUE(x.flow.OnDialogAnswer(1025, true, QUESTION_REPLACE_AVATAR));
    EXPECT_EQ(x.host.Take(), (Events{"profile closed"}));
    // The reply carries no chat, so the empty sequence shows that the loaded avatar has replaced
    // the user's own.
    EXPECT_TRUE(TheChatSequence().Empty());
    EXPECT_EQ(x.f.model.direction, 4);
}

TEST(NewAvatarFlow, TheQuestionWithoutOwnerStartsANewAvatarOnce) {
    FlowFixture x;
    TheChatSequence().Append(ChatEntry{1, u"mine"});
    x.f.model.page = 5;
    x.host.profileOpen = true;
    x.flow.AskNewAvatar();
    // This question has no owner, unlike the same message 484 after a load, so its answer arrives
    // in the same form as the one to the price question and is told apart by what is pending.
    EXPECT_EQ(x.host.Take(), (Events{"message 484 mode 1"}));
    EXPECT_TRUE(x.flow.OnDialogAnswer(1025, false, 0));
    EXPECT_EQ(x.host.Take(), (Events{"profile closed"}));
    EXPECT_EQ(x.f.model.page, 0);
    EXPECT_TRUE(TheChatSequence().Empty());
    // The first answer used the question up, so a repeated one is not taken and cannot discard the
    // avatar the user has begun since.
    EXPECT_FALSE(x.flow.OnDialogAnswer(1025, false, 0));
}

}  // namespace
