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

// Drives PublishFlow with a host that does nothing but write each dialog, page or connection call
// as a line into `events`; comparing the whole list checks the calls and their order together. A
// test fills the form and the model through FlowFixture, starts a flow, answers a dialog or
// delivers a reply, and then takes the events. The chat sequence is reached through
// TheChatSequence() and not through the fixture, and the case loops count on a new FlowFixture
// starting with it empty.
class RecordingFlowHost : public PublishFlowHost {
public:
    void ShowMessage(uint32_t textId, int32_t mode, bool owned, int32_t value) override {
        // The value is written only for an owned message, where it names the question; for a
        // message without owner it goes unchecked.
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
    bool Send(const NetMessage& request) override {
        events.push_back("send");
        // Keeps the bytes for Sent() to parse later, and does so even when `sends` makes the call
        // report a failure.
        sent.assign(request.GetPacket(), request.GetPacket() + request.GetLength());
        return sends;
    }
    void Shutdown() override { events.push_back("shutdown"); }
    std::string AnsiOf(const std::u16string& text) override { return std::string(text.begin(), text.end()); }
    bool PasswordIsRememberedDigest() override { return rememberedDigest; }
    // Two different answers, so that the two list fields of the request cannot be swapped
    // unnoticed.
    int32_t ComboSelection(int32_t id) override { return id == ID_STYLE ? 2 : 3; }
    uint8_t Language() override { return 2; }
    void SaveOptions(bool remember, const std::u16string& userName, const std::string& digest) override {
        // The bool prints as 0 or 1. With nothing to remember, the name and the digest are empty
        // and the line is "options 0  ", with two blanks at its end.
        events.push_back("options " + std::to_string(remember) + " " +
                         std::string(userName.begin(), userName.end()) + " " + digest);
    }
    bool ProfilePanelOpen() override { return profileOpen; }
    void CloseProfilePanel() override {
        // Recorded only if the panel was open, so a test that expects this event has to set
        // `profileOpen` first.
        if (profileOpen) events.push_back("profile closed");
        profileOpen = false;
    }
    void BringProfilePanelToFront() override { events.push_back("profile front"); }
    void OpenProfilePanel(const ProfileFill& f) override {
        fill = f;
        // From here on the host reports the panel as open, which is what a second reply in the
        // same test comes upon.
        profileOpen = true;
        events.push_back("profile opened");
    }
    bool SetSkypePicture() override {
        events.push_back("skype picture");
        return skypeWorks;
    }
    bool HandOver() override {
        events.push_back("hand over");
        return handOverWorks;
    }
    Events Take() {
        Events out;
        // The swap leaves `events` empty, so the next Take returns only what has happened since
        // this one.
        out.swap(events);
        return out;
    }

    Events events;
    std::vector<uint8_t> sent;
    ProfileFill fill;
    // What the host answers to the flow; a test changes these to make a step fail.
    bool connects = true, sends = true, rememberedDigest = false, profileOpen = false;
    bool skypeWorks = true, handOverWorks = true;
};

struct FlowFixture {
    FlowFixture() : flow(f.model, host) {
        f.host.SetPartText(ID_NICKNAME, u"Nick");
        f.host.SetPartText(ID_USER_NAME, u"alice");
        f.host.SetPartText(ID_PASSWORD, u"secret");
    }
    // The index + 1 of the first action of the catalogue with `frames` frames.
    static int32_t ActionWithFrames(int32_t frames) {
        // Loads the sample itself, since it is called before a fixture exists.
        paneltest::LoadSample();
        const auto& actions = Actions();
        for (size_t i = 0; i < actions.size(); ++i)
            if (actions[i].frameCount == frames) return static_cast<int32_t>(i + 1);
        ADD_FAILURE() << "the sample has no action of " << frames << " frames";
        return 1;
    }
    // Parses what reached Send, so the checks run on the bytes that would go out. If nothing was
    // sent or it does not parse, the test fails but still gets a request back.
    PublishRequest Sent() const {
        PublishRequest request;
        EXPECT_TRUE(request.SetBytes(host.sent.data(), host.sent.size()) && request.Parse());
        return request;
    }
    void Reply(const NetMessage& message, bool load = false) {
        // Only the length and the packet are passed on, as they would come from the network, so
        // the caller must have built the message; a field changed after Build would not arrive.
        NetMessage copy = message;
        if (load) {
            flow.OnLoadReply(copy.GetLength(), copy.GetPacket());
        } else {
            flow.OnPublishReply(copy.GetLength(), copy.GetPacket());
        }
    }
    void PublishedReply(const std::string& address, uint32_t number = 12) {
        PublishReply reply;
        // Status 0 is success; the other values are covered by the table of reply statuses.
        reply.status = 0;
        reply.number = number;
        reply.pageAddress = address;
        ASSERT_TRUE(reply.Build());
        Reply(reply);
    }

    // `f` and `host` must stay declared before `flow`: members are built in this order, and the
    // flow is given both. This `f` has a host of its own, which holds the form's parts and the
    // actor; the one below records.
    paneltest::PanelFixture f;
    RecordingFlowHost host;
    PublishFlow flow;
};

// The checks run in the order busy, nickname, frame limit, guest, user name. The nickname row also
// has 121 frames, which shows the nickname is looked at first, and the guest rows with 120 frames
// show that 120 is still allowed. The guest name is compared with its case, so "Guest" passes on
// to the price.
TEST(PublishFlow, PageEightChecksInTheirOrder) {
    const int32_t one = FlowFixture::ActionWithFrames(1);
    struct Case {
        const char* name;
        const char16_t* nickname;
        const char16_t* user;
        // The number of entries to append; each uses an action of one frame, so it is the total of
        // frames as well.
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
        for (int32_t i = 0; i < c.frames; ++i) TheChatSequence().Append(ChatEntry{one, u""});
        x.f.model.busy = c.busy;
        // Starts with another target, so that the change to PUBLISH_TARGET_FORM can be seen.
        x.f.model.publishTarget = PUBLISH_TARGET_PLAYER;
        x.flow.PublishFromForm();
        EXPECT_EQ(x.host.Take(), c.expected) << c.name;
        // The target must already be set when the guest or login question comes up, because the
        // answer to it carries the publishing on. Rows stopped earlier are not checked for it.
        if (!c.busy && c.nickname[0] && c.frames <= 120)
            EXPECT_EQ(x.f.model.publishTarget, PUBLISH_TARGET_FORM) << c.name;
        // Two events, price and options, mark the one row that gets as far as the price question;
        // only there may an answer be pending.
        EXPECT_EQ(x.f.model.pendingDialog, c.expected.size() == 2 ? PENDING_PRICE : PENDING_NONE) << c.name;
    }
}

TEST(PublishFlow, PriceConfirmedPublishesOnceAndALaterAnswerWithoutOwnerDoesNot) {
    FlowFixture x;
    // Ticked, so the options carry the user name and the MD5 digest of the fixture's password
    // "secret" and not empty texts.
    x.f.host.parts[ID_REMEMBER].checked = true;
    x.flow.PublishFromForm();
    EXPECT_EQ(x.host.Take(),
              (Events{"price 0", "options 1 alice " + std::string("5ebe2294ecd0e0f08eab7690d2a6ee69")}));
    // An answer without owner does not say what it is for; only the model's pendingDialog tells.
    // The first answer uses that up, which is why the same 1025 does nothing further down.
    EXPECT_TRUE(x.flow.OnDialogAnswer(1025, false, 0));
    EXPECT_TRUE(x.f.model.busy);
    EXPECT_EQ(x.host.Take(), (Events{"connect", "send"}));
    // The connection fails later: 455 with OK. Its answer must not publish again.
    x.f.model.busy = false;
    EXPECT_FALSE(x.flow.OnDialogAnswer(1025, false, 0));
    EXPECT_TRUE(x.host.Take().empty());
    // A cancelled confirmation is used up as well.
    x.flow.PublishFromForm();
    // Drops the price and options events of the second round, so the last check sees only what the
    // answers cause.
    x.host.Take();
    EXPECT_FALSE(x.flow.OnDialogAnswer(1026, false, 0));
    EXPECT_FALSE(x.flow.OnDialogAnswer(1025, false, 0));
    EXPECT_TRUE(x.host.Take().empty());
}

// Here the value names the question, so no pendingDialog is needed. The result says whether the
// flow knew the pair of answer and value: 99 is no question, and 1026 means something for the
// guest question, where it publishes at once, but nothing for the web site question.
TEST(PublishFlow, OwnedAnswersTable) {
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

TEST(PublishFlow, PublishAtOnceDoesNothingWhileBusy) {
    FlowFixture x;
    // Set by hand to skip the form, so that `busy` is the only thing left that can stop the
    // publishing.
    x.f.model.pendingDialog = PENDING_PRICE;
    x.f.model.busy = true;
    x.flow.OnDialogAnswer(1025, false, 0);
    EXPECT_TRUE(x.host.Take().empty());
}

TEST(PublishFlow, RequestCarriesTheFormTheAvatarAndNeverThePassword) {
    FlowFixture x;
    const std::string typed = "a-typed-password-of-forty-characters-xx";
    x.f.host.SetPartText(ID_PASSWORD, std::u16string(typed.begin(), typed.end()));
    x.f.host.SetPartText(ID_PUBLISH_PASSWORD, u"pw");
    x.f.host.SetPartText(ID_SIGNATURE, u"sig");
    x.f.host.parts[ID_PRIVATE].checked = true;
    x.f.model.direction = 3;
    TheChatSequence().Append(ChatEntry{2, u"hello"});
    // The shortcut asks for the login although a user name is already in the form. The price
    // question follows once the login is given, and only its answer sends the request.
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
    // Follows from the Skype target: the request says only that the avatar is handed over.
    EXPECT_EQ(r.publishType, PUBLISH_HANDED_OVER);
    EXPECT_EQ(r.profileList608, 2);
    EXPECT_EQ(r.profileList609, 3);
    EXPECT_EQ(r.language, 2);
    EXPECT_EQ(r.signature, u"sig");
    ASSERT_EQ(r.chatEntries.size(), 1u);
    // Chat entries number the actions from 1, so entry 2 is Actions()[1]; the request carries the
    // action's key in place of that number.
    EXPECT_EQ(r.chatEntries[0].actionKey, Actions()[1].key);
    EXPECT_EQ(r.chatEntries[0].text, u"hello");
    const std::string bytes(x.host.sent.begin(), x.host.sent.end());
    // Searches the whole packet and not single fields, so the typed text would be found wherever
    // it had slipped in.
    EXPECT_EQ(bytes.find(typed), std::string::npos);

    // A remembered digest shown unedited goes as it is.
    FlowFixture y;
    y.f.host.SetPartText(ID_PASSWORD, u"0123456789abcdef0123456789abcdef");
    // The host tells the flow that the field shows the remembered digest. Hashing it again would
    // send the digest of a digest, which would not match the account.
    y.host.rememberedDigest = true;
    y.f.model.pendingDialog = PENDING_PRICE;
    y.flow.OnDialogAnswer(1025, false, 0);
    EXPECT_EQ(y.Sent().passwordDigest, "0123456789abcdef0123456789abcdef");
}

// The first two rows are refused while the request is being made, so "connect" is missing from
// their events; the other two fail at the connection and share message 455. Whatever the reason,
// `busy` must be cleared again, since a publish that finds it set does nothing.
TEST(PublishFlow, RefusalsBeforeAndAtConnectingClearBusy) {
    struct Case {
        const char* name;
        // 2100 units at two bytes each are 4200 bytes, over the limit of 4096 by the text alone.
        int32_t textUnits;  // of one chat entry
        // 24 is the first length that is refused; the other rows use 5, so the name does not get
        // in their way.
        size_t userNameUnits;
        bool connects, sends;
        Events expected;
    } cases[] = {
        {"over 4096 bytes", 2100, 5, true, true, {"message 475 mode 0"}},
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
        EXPECT_FALSE(x.f.model.busy) << c.name;
    }
}

// The connection is shut down and `busy` cleared for each status, including 9, which has no
// message. Statuses 2 and 3 ask an owned question whose value, 4 or 2, comes back with the answer.
TEST(PublishFlow, ReplyStatusesAndAReplyThatNeverCame) {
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
            // There is no packet to read, so the flow has to look at the length before it touches
            // the pointer.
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

// The panel is opened first and brought to the front after the messages. The form target does
// nothing more, the player target hands over, and the Skype target sets the picture before that. A
// failed step shows message 502 but does not stop the steps after it.
TEST(PublishFlow, PublishedOpensTheProfilePanelFilledAndHandsOverByTarget) {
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
    // The blank in the name has to become %20 in the addresses but stays as typed in the panel's
    // own text.
    x.PublishedReply("http://127.0.0.1:9/?c=show&f=12,12,4", 4294967295u);
    EXPECT_EQ(x.host.fill.userName, u"a b");
    EXPECT_EQ(x.host.fill.miniPageSnippet.find(u"src=\"http://127.0.0.1:9/MiniPimlo/default_a%20b.aspx\""),
              8u);  // after "<iframe "
    EXPECT_NE(x.host.fill.embedSnippet.find(u"src=\"http://api.local/a%20b/recent.pimlo\""),
              std::u16string::npos);
    // The 12 comes out of the page address, f=12,12,4, and not from the reply's number, which
    // differs here.
    EXPECT_EQ(x.host.fill.cardLink, "http://127.0.0.1:9/Validation/LoginToCard.aspx?fid=12");
    EXPECT_EQ(x.host.fill.pageAddress, "http://127.0.0.1:9/?c=show&f=12,12,4");
    // The number is shown signed: 4294967295 has all 32 bits set, which reads as -1.
    EXPECT_EQ(x.host.fill.number, u"-1");
    // A second success while the panel is open only brings it to the front.
    x.f.model.publishTarget = PUBLISH_TARGET_PLAYER;
    x.host.Take();
    // The target is the player, yet nothing is handed over: the hand-over belongs to opening the
    // panel, and it is open already.
    x.PublishedReply("http://other.host/?c=show&f=1,1,1");
    EXPECT_EQ(x.host.Take(), (Events{"profile front", "shutdown"}));
}

TEST(PublishFlow, AnAddressOfAnotherSiteGivesNoCardLinkOrPage) {
    FlowFixture x;
    // Begins like the address accepted above, so the right start is not enough: the quote and the
    // option after it make both texts stay empty.
    x.PublishedReply("http://127.0.0.1:9/?c=show&f=12,12,4\" --evil");
    EXPECT_TRUE(x.host.fill.cardLink.empty());
    EXPECT_TRUE(x.host.fill.pageAddress.empty());
}

// Like the publish replies, but status 2 gives a plain message here and not a question. An unknown
// status such as 7 shows nothing and still shuts the connection down.
TEST(LoadFlow, RefusalsAndAMissingReply) {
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

// Dresses the panel's avatar with the first entry of categories 0, 2, 3, 4 and the first
// accessory, both backdrops, body colour 5 and two chat entries, as the pages would.
void Dress(FlowFixture& x) {
    auto& m = x.f.model;
    G_Actor* actor = x.f.host.Actor();
    m.backdropSel1 = 0;
    // The model keeps the position in its list, the actor takes the backdrop's id; the two are not
    // interchangeable.
    actor->SetBackdrop(BACKDROP_SLOT_A, m.backdropList1[0].backdropId);
    m.backdropSel2 = 0;
    actor->SetBackdrop(BACKDROP_SLOT_B, m.backdropList2[0].backdropId);
    m.bodyColour = 5;
    actor->SetColourIndex(5);
    for (int32_t c : {0, 2, 3, 4, 5}) {
        // Refills the one itemList with the entries of this category, so what was chosen has to be
        // copied out before the next round.
        m.FillItemList(c);
        // Guards the access to itemList[0]. A failure leaves Dress only, with the avatar half
        // dressed, and the calling test goes on.
        ASSERT_FALSE(m.itemList.empty()) << "category " << c;
        m.categorySel[c] = 0;
        m.chosen[c] = m.itemList[0].CopyWithoutTexture();
        if (c == ACCESSORY_CATEGORY) {
            actor->SetAccessory(m.chosen[c].itemId);
        } else {
            // An item with colour -1 keeps it; the others get 7, so that a colour other than the
            // list's own has to survive the way there and back.
            if (m.chosen[c].colour != -1) m.chosen[c].colour = 7;
            actor->WearItem(static_cast<uint32_t>(m.chosen[c].slot), m.chosen[c].itemId, m.chosen[c].colour);
        }
    }
    m.direction = 6;
    TheChatSequence().Append(ChatEntry{1, u"first"});
    // A character outside ASCII, so that a text narrowed to bytes on the way would show.
    TheChatSequence().Append(ChatEntry{3, u"\u4e2d"});
}

// The load reply the service would send for a request.
LoadReply LoadReplyOf(const PublishRequest& r) {
    LoadReply reply;
    // Only the look and the chat are copied over; the user name, the digest and the signature of
    // the request have no part in a loaded avatar.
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

// Fills a request from a dressed avatar, applies it as a load reply to a fresh panel and fills a
// second request from there. If loading lost or changed something, the two requests would differ.
TEST(LoadFlow, AnAvatarLoadedBackPublishesTheSameOutfitAndChat) {
    FlowFixture first;
    Dress(first);
    PublishRequest published;
    first.flow.FillRequest(published);

    // Made only after `published` is filled, because both fixtures work on the one chat sequence.
    FlowFixture x;
    x.flow.ApplyLoadedAvatar(LoadReplyOf(published));
    EXPECT_EQ(x.f.model.page, 0);
    EXPECT_EQ(x.f.model.direction, 6);
    EXPECT_EQ(x.f.model.bodyColour, 5);
    // The reply names the backdrop and not its place in the list; index 0 has to be found again by
    // looking it up.
    EXPECT_EQ(x.f.model.backdropSel1, 0);
    EXPECT_EQ(TheChatSequence().Size(), 2);
    PublishRequest again;
    x.flow.FillRequest(again);
    EXPECT_EQ(again.direction, published.direction);
    EXPECT_EQ(again.backdrop1, published.backdrop1);
    EXPECT_EQ(again.backdrop2, published.backdrop2);
    EXPECT_EQ(again.colourIndex, published.colourIndex);
    for (size_t i = 0; i < SERVICE_ITEM_ENTRIES; ++i) {
        EXPECT_EQ(again.items[i].itemId, published.items[i].itemId) << "entry " << i;
        EXPECT_EQ(again.items[i].colour, published.items[i].colour) << "entry " << i;
    }
    EXPECT_EQ(again.accessory, published.accessory);
    // Fatal, since the loop below reads two entries.
    ASSERT_EQ(again.chatEntries.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(again.chatEntries[i].actionKey, published.chatEntries[i].actionKey);
        EXPECT_EQ(again.chatEntries[i].text, published.chatEntries[i].text);
    }
}

// Each bad field is settled by itself and does not make the load fail: the direction falls back to
// 0, selections become -1, and an accessory that is not known leaves none worn.
TEST(LoadFlow, OutOfRangeFieldsAndUnknownEntriesAreTakenSafely) {
    FlowFixture x;
    LoadReply reply;
    reply.status = 0;
    reply.direction = 9;
    reply.colourIndex = 250;         // not in the body palette
    reply.backdrop1 = 999999;        // not offered
    reply.items[0].itemId = 999999;  // not in its category's list
    reply.accessory = 999999;
    // Entries are matched by their action's key. 9999 belongs to none and is dropped, while the
    // good entry after it is kept, so one entry remains.
    reply.chatEntries = {{9999, 2, u""}, {Actions()[0].key, 6, u"hey"}};
    // Set beforehand to tell "left alone" from "reset": the model's bodyColour becomes -1, but the
    // actor must keep its 4.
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

TEST(LoadFlow, ALoadAsksBeforeReplacingAnAvatarBeingEdited) {
    FlowFixture x;
    // Takes out the fixture's "Nick", so that nothing entered is left and the avatar counts as a
    // new one.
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
    // The connection is shut down while the question is still open, so the flow must hold on to
    // the loaded avatar until the answer comes.
    EXPECT_EQ(x.host.Take(), (Events{"message 484 mode 1 owned 5", "shutdown"}));
    // The answer counts as taken although nothing is replaced; the user's own entry has to be
    // still there.
    EXPECT_TRUE(x.flow.OnDialogAnswer(1026, true, QUESTION_REPLACE_AVATAR));
    EXPECT_EQ(TheChatSequence().Size(), 1);
    x.Reply(reply, true);
    // Needed for the "profile closed" event, which the host records only for an open panel.
    x.host.profileOpen = true;
    x.host.Take();
    EXPECT_TRUE(x.flow.OnDialogAnswer(1025, true, QUESTION_REPLACE_AVATAR));
    EXPECT_EQ(x.host.Take(), (Events{"profile closed"}));
    // The reply has no chat entries, so an empty sequence shows that the edited avatar has been
    // replaced.
    EXPECT_TRUE(TheChatSequence().Empty());
    EXPECT_EQ(x.f.model.direction, 4);
}

// The same message 484 as for a load, but without owner, so a pending question and not a value
// tells what the answer is for. It is used up by the first answer, and the second 1025 is not
// taken.
TEST(NewAvatarFlow, TheQuestionWithoutOwnerStartsANewAvatarOnce) {
    FlowFixture x;
    TheChatSequence().Append(ChatEntry{1, u"mine"});
    // Page 5, the chat entry and the open panel are there so that starting anew has something to
    // reset.
    x.f.model.page = 5;
    x.host.profileOpen = true;
    x.flow.AskNewAvatar();
    EXPECT_EQ(x.host.Take(), (Events{"message 484 mode 1"}));
    EXPECT_TRUE(x.flow.OnDialogAnswer(1025, false, 0));
    EXPECT_EQ(x.host.Take(), (Events{"profile closed"}));
    EXPECT_EQ(x.f.model.page, 0);
    EXPECT_TRUE(TheChatSequence().Empty());
    EXPECT_FALSE(x.flow.OnDialogAnswer(1025, false, 0));
}

}  // namespace
