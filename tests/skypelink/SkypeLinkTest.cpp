// The link's attach statuses, SendCommand with its rediscovery and retry, and the command texts,
// on a transport without windows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skypelink/SkypeLink.h"
#include "tests/skypelink/FakeTransport.h"
#include "tests/skypelink/LinkFixture.h"

namespace {

using ::testing::internal::CaptureStdout;
using ::testing::internal::GetCapturedStdout;

// A link that has connected but has had no attach status yet. Connect's own broadcast is checked
// here, so the counts in the tests start from 1. A fatal failure in SetUp keeps the test body from
// running on a link that did not connect.
class UnattachedLink : public ::testing::Test {
protected:
    void SetUp() override {
        link = std::make_unique<SkypeLink>(std::make_unique<FakeTransport>(skype));
        ASSERT_TRUE(link->Connect());
        ASSERT_EQ(skype.broadcasts, 1);
    }
    // Declared before link and therefore destroyed after it, because the transport inside the link
    // works on this state.
    FakeTransport::State skype;
    std::unique_ptr<SkypeLink> link;
};

// Connect can fail at two steps. When the start fails there is no broadcast at all; when the start
// works, the result of the broadcast decides.
TEST_F(UnattachedLink, ConnectFailsWhenTheWindowOrTheBroadcastFails) {
    FakeTransport::State noWindow;
    noWindow.startResult = false;
    SkypeLink first(std::make_unique<FakeTransport>(noWindow));
    EXPECT_FALSE(first.Connect());
    EXPECT_EQ(noWindow.broadcasts, 0);

    FakeTransport::State undelivered;
    // Results are used up one per broadcast. With none queued, as in SetUp, a broadcast counts as
    // delivered.
    undelivered.broadcastResults = {false};
    SkypeLink second(std::make_unique<FakeTransport>(undelivered));
    EXPECT_FALSE(second.Connect());
}

TEST_F(UnattachedLink, AttachStatusesWriteTheirLines) {
    const struct {
        uint32_t status;
        const char* line;
    } cases[] = {
        {1, "!!! Pending authorization\n"},
        {2, "!!! Connection refused\n"},
        {3, "!!! Skype API not available\n"},
        {0x8001, "!!! Try connect now (API available); issue #connect\n"},
        {4, ""},
        {0x8002, ""},
    };
    // None of these statuses attaches the link, whether it has a line or not, so status 0 below
    // still meets an unattached link.
    for (const auto& c : cases) {
        CaptureStdout();
        skype.events->OnAttachStatus(FakeTransport::SKYPE_WINDOW, c.status);
        EXPECT_EQ(GetCapturedStdout(), c.line) << "status " << c.status;
        EXPECT_FALSE(link->IsAttached()) << "status " << c.status;
    }
    CaptureStdout();
    // Status 0 is the attach, and the window it came from becomes the link's Skype window.
    skype.events->OnAttachStatus(FakeTransport::SKYPE_WINDOW, 0);
    EXPECT_EQ(GetCapturedStdout(), "!!! Connected; to terminate issue #disconnect\n");
    EXPECT_EQ(link->GetSkypeWindow(), FakeTransport::SKYPE_WINDOW);
    // A second attach replaces the window.
    skype.events->OnAttachStatus(0x300, 0);
    EXPECT_EQ(link->GetSkypeWindow(), 0x300u);
}

TEST_F(UnattachedLink, AttachFromAWindowThatDoesNotExistIsIgnored) {
    CaptureStdout();
    // Status 0 would attach, but window 0 is no window, so neither the line nor the state may
    // change.
    skype.events->OnAttachStatus(0, 0);
    EXPECT_EQ(GetCapturedStdout(), "");
    EXPECT_FALSE(link->IsAttached());
}

TEST_F(UnattachedLink, RepliesBeforeTheAttachAreNotTaken) {
    // The sender is the window that a later attach would name, so the missing attach alone makes
    // the link refuse the reply.
    EXPECT_FALSE(
        skype.events->OnCopyDataFrom(FakeTransport::SKYPE_WINDOW, ReplyBytes("CURRENTUSERHANDLE bob")));
    EXPECT_EQ(link->GetUserHandle(), "");
}

TEST_F(UnattachedLink, CommandWithoutSkypeDiscoversFirst) {
    // Nobody answers the broadcast, but it is delivered: both tries go nowhere.
    CaptureStdout();
    EXPECT_FALSE(link->SendCommand("SEARCH FRIENDS"));
    EXPECT_EQ(GetCapturedStdout(), "!!! Disconnected\n");
    // Connect's broadcast plus one discover for each of the two tries: 1 + 2 = 3. No window became
    // known, so nothing could be sent.
    EXPECT_EQ(skype.broadcasts, 3);
    EXPECT_TRUE(skype.sent.empty());

    // An undelivered broadcast ends the command at once, without the line.
    skype.broadcastResults = {false};
    CaptureStdout();
    EXPECT_FALSE(link->SendCommand("SEARCH FRIENDS"));
    EXPECT_EQ(GetCapturedStdout(), "");
    // Only one more than before: the first discover failed, so there was no second try.
    EXPECT_EQ(skype.broadcasts, 4);
}

TEST_F(UnattachedLink, AnAttachDuringTheDiscoverIsUsed) {
    // The hook attaches the link while SendCommand is still running, so the window is known when
    // the command is sent in that same call.
    skype.onBroadcast = [&] { skype.events->OnAttachStatus(FakeTransport::SKYPE_WINDOW, 0); };
    EXPECT_TRUE(link->SendCommand("PING"));
    ASSERT_EQ(skype.sent.size(), 1u);
    EXPECT_EQ(skype.sent[0].target, FakeTransport::SKYPE_WINDOW);
}

using AttachedLink = LinkFixture;

TEST_F(AttachedLink, CommandGoesWithItsZeroByte) {
    EXPECT_TRUE(link->SendCommand("SEARCH FRIENDS"));
    ASSERT_EQ(skype.sent.size(), 1u);
    EXPECT_EQ(skype.sent[0].target, FakeTransport::SKYPE_WINDOW);
    EXPECT_EQ(skype.sent[0].dwData, 1u);
    // The length is given because a plain C string would stop at the zero: 14 characters and the
    // zero byte make 15.
    EXPECT_EQ(skype.sent[0].bytes, std::string("SEARCH FRIENDS\0", 15));
    EXPECT_EQ(skype.broadcasts, 1);  // only Connect's
}

TEST_F(AttachedLink, EmptyCommandSendsNothing) {
    CaptureStdout();
    // The link is attached, so the refusal comes from the empty text. It does not count as a lost
    // connection: no line is written.
    EXPECT_FALSE(link->SendCommand(""));
    EXPECT_EQ(GetCapturedStdout(), "");
    EXPECT_TRUE(skype.sent.empty());
}

TEST_F(AttachedLink, RefusedCommandIsRetriedOnceAfterADiscover) {
    // Skype came back with another window, which the discover brings.
    skype.sendResults = {false};
    skype.onBroadcast = [&] { skype.events->OnAttachStatus(0x300, 0); };
    EXPECT_TRUE(link->SendCommand("PING"));
    ASSERT_EQ(skype.sent.size(), 2u);
    EXPECT_EQ(skype.sent[0].target, FakeTransport::SKYPE_WINDOW);
    EXPECT_EQ(skype.sent[1].target, 0x300u);
    // Connect's broadcast and the one discover between the two sends. The second send went to
    // 0x300, so the retry reads the window again instead of reusing the first target.
    EXPECT_EQ(skype.broadcasts, 2);
}

TEST_F(AttachedLink, CommandLostTwiceDisconnects) {
    const struct {
        std::deque<bool> sends;
        std::deque<bool> broadcasts;
        size_t tries;
    } cases[] = {
        {{false, false}, {}, 2},  // the retry is refused too
        {{false}, {false}, 1},    // the discover before the retry is not delivered
    };
    for (const auto& c : cases) {
        // The case before left the link disconnected, so it is attached again. This happens before
        // the capture starts, which keeps the attach line out of the compared text.
        skype.events->OnAttachStatus(FakeTransport::SKYPE_WINDOW, 0);
        skype.sent.clear();
        skype.sendResults = c.sends;
        skype.broadcastResults = c.broadcasts;
        CaptureStdout();
        EXPECT_FALSE(link->SendCommand("PING"));
        // Both ways of losing the command end in the same line. An undelivered discover is silent
        // only when it comes before the first try, as in CommandWithoutSkypeDiscoversFirst; here a
        // send had already been refused.
        EXPECT_EQ(GetCapturedStdout(), "!!! Disconnected\n") << "tries " << c.tries;
        EXPECT_EQ(skype.sent.size(), c.tries);
        EXPECT_FALSE(link->IsAttached());
    }
}

TEST_F(AttachedLink, RepliesFromAnotherWindowAreNotTaken) {
    EXPECT_FALSE(skype.events->OnCopyDataFrom(0x999, ReplyBytes("CURRENTUSERHANDLE mallory")));
    EXPECT_EQ(link->GetUserHandle(), "");
    // The same kind of reply is taken from the attached window, so the sender made the difference
    // above.
    EXPECT_TRUE(Feed("CURRENTUSERHANDLE bob"));
    EXPECT_EQ(link->GetUserHandle(), "bob");
}

// Disconnect undoes both halves: the Skype window is forgotten, and the transport stops, which
// leaves the link without a window of its own.
TEST_F(AttachedLink, DisconnectStopsAndForgets) {
    EXPECT_TRUE(link->Disconnect());
    EXPECT_FALSE(link->IsAttached());
    EXPECT_FALSE(skype.running);
    EXPECT_EQ(link->GetOwnWindow(), 0u);
}

// Pins the exact bytes of the commands. Quotes inside a caption go out unescaped, an empty icon
// path drops the ICON word as well, and UTF-16 chat text is sent as UTF-8, so U+00E9 becomes the
// two bytes c3 a9.
TEST_F(AttachedLink, CommandTexts) {
    SkypeMessage message;
    message.id = 42;
    // A record sends through its owner, so one built by hand needs it set before a request can
    // work.
    message.owner = link.get();
    SkypeApplication application(link.get(), "Lunket");
    const struct {
        std::function<bool()> send;
        std::string text;
    } cases[] = {
        {[&] { return link->SetAvatar("C:\\My Pictures\\tessu_1.bmp"); },
         "SET AVATAR 1 C:\\My Pictures\\tessu_1.bmp"},
        {[&] { return link->SearchFriends(); }, "SEARCH FRIENDS"},
        {[&] { return link->RequestUiLanguage(); }, "GET UI_LANGUAGE"},
        {[&] { return link->CreateMenuItem("PimloIntro", "chat", "Say \"hi\"", "C:\\d\\invite.png", true); },
         "CREATE MENU_ITEM PimloIntro CONTEXT chat CAPTION \"Say \"hi\"\" ICON C:\\d\\invite.png ENABLED "
         "true"},
        {[&] { return link->CreateMenuItem("PimloIntro", "chat", "Go", "", false); },
         "CREATE MENU_ITEM PimloIntro CONTEXT chat CAPTION \"Go\" ENABLED false"},
        {[&] { return link->DeleteMenuItem("PimloIntro"); }, "DELETE MENU_ITEM PimloIntro"},
        {[&] { return link->SendChatMessage(u"bob", u"h\u00e9 there"); }, "MESSAGE bob h\xc3\xa9 there"},
        {[&] { return link->CreateApplication("Lunket"); }, "CREATE APPLICATION Lunket"},
        {[&] { return link->OpenContacts(); }, "OPEN CONTACTS"},
        {[&] { return link->OpenIm("bob"); }, "OPEN IM bob"},
        {[&] { return message.RequestPartnerDisplayName(); }, "GET MESSAGE 42 PARTNER_DISPNAME"},
        {[&] { return message.RequestPartnerHandle(); }, "GET MESSAGE 42 PARTNER_HANDLE"},
        {[&] { return message.RequestBody(); }, "GET MESSAGE 42 BODY"},
        {[&] { return application.ConnectUser("bob"); }, "ALTER APPLICATION Lunket CONNECT bob"},
        {[&] { return application.SendDatagram("bob:3", "CONFIGTIME:0"); },
         "ALTER APPLICATION Lunket DATAGRAM bob:3 CONFIGTIME:0"},
        {[&] { return application.RequestConnectable(); }, "GET APPLICATION Lunket CONNECTABLE"},
        {[&] { return application.RequestStreams(); }, "GET APPLICATION Lunket STREAMS"},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so the size check below proves that one call sends exactly one
        // command.
        skype.sent.clear();
        EXPECT_TRUE(c.send()) << c.text;
        ASSERT_EQ(skype.sent.size(), 1u) << c.text;
        EXPECT_EQ(skype.sent[0].bytes, c.text + '\0');
    }
    // Records without an owner send nothing.
    EXPECT_FALSE(SkypeMessage{}.RequestBody());
    EXPECT_FALSE(SkypeApplication{}.RequestStreams());
}

}  // namespace
