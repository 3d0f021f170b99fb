// The reply dispatcher and the records it keeps: users, friends, chat messages, chats, the user
// handle, the interface language and the last error.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/skypelink/LinkFixture.h"

namespace {

// Overrides every handler slot, notes which one ran, and runs the base.
class RecordingLink : public SkypeLink {
public:
    using SkypeLink::SkypeLink;
    // Names of the slots that ran, in call order. A name is pushed before the base handler runs,
    // so it stays noted even if that handler throws or returns false.
    std::vector<std::string> calls;
    // Makes OnUser throw once the base has stored its record. It stays set until a test clears it.
    bool throwInUser = false;

// #Slot turns the method name into the string that the test table compares with, so a slot and its
// recorded name cannot drift apart. The override passes the base's result on unchanged.
#define RECORD(Slot)                              \
    bool Slot(const SkypeReply& reply) override { \
        calls.push_back(#Slot);                   \
        return SkypeLink::Slot(reply);            \
    }
    RECORD(OnError)
    RECORD(OnCurrentUserHandle)
    RECORD(OnAvatar)
    RECORD(OnUsers)
    RECORD(OnUiLanguage)
    RECORD(OnMenuItem)
    RECORD(OnMessage)
    RECORD(OnCreateApplication)
    RECORD(OnDeleteApplication)
    RECORD(OnApplication)
    RECORD(OnChats)
    RECORD(OnChat)
    RECORD(OnNumberedReply)
#undef RECORD
    bool OnUser(const SkypeReply& reply) override {
        // Written out by hand instead of through RECORD, because this slot also has to be able to
        // throw.
        calls.push_back("OnUser");
        bool result = SkypeLink::OnUser(reply);
        // Throwing after the base call, not before it, lets a test check that changes made before
        // the exception are kept.
        if (throwInUser) throw std::runtime_error("handler failed");
        return result;
    }
};

using Dispatch = LinkFixtureOf<RecordingLink>;

// The match is on the whole first word and its case: "ERRORS 7" and "error 7 lower case" reach no
// handler. CREATE and DELETE also depend on the second word, so the MENU_ITEM forms run none.
TEST_F(Dispatch, FirstWordChoosesTheHandler) {
    const struct {
        const char* reply;
        const char* handler;  // empty: no handler
    } cases[] = {
        {"ERROR 7 Invalid", "OnError"},
        {"CURRENTUSERHANDLE bob", "OnCurrentUserHandle"},
        {"USER bob FULLNAME Bob", "OnUser"},
        {"UI_LANGUAGE en", "OnUiLanguage"},
        {"MENU_ITEM PimloIntro CLICKED bob", "OnMenuItem"},
        {"AVATAR 1 C:\\a.bmp", "OnAvatar"},
        {"USERS a, b", "OnUsers"},
        {"MESSAGE 5 STATUS SENT", "OnMessage"},
        {"CHATS #a/$b", "OnChats"},
        {"CHAT #a/$b TOPIC x", "OnChat"},
        {"CREATE APPLICATION Lunket", "OnCreateApplication"},
        {"DELETE APPLICATION Lunket", "OnDeleteApplication"},
        {"APPLICATION Lunket STREAMS", "OnApplication"},
        {"#12 ERROR 7 anything", "OnNumberedReply"},
        {"#", "OnNumberedReply"},
        {"CREATE MENU_ITEM PimloIntro", ""},
        {"DELETE MENU_ITEM PimloIntro", ""},
        {"error 7 lower case", ""},
        {"ERRORS 7", ""},
        {"PONG", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        // One link serves all the cases, so the names from the previous reply must go first.
        link->calls.clear();
        // A reply without a handler still has to give true, so this result alone does not tell
        // whether a handler ran.
        EXPECT_TRUE(Feed(c.reply)) << c.reply;
        std::vector<std::string> expected;
        if (*c.handler) expected.push_back(c.handler);
        // Comparing the whole list also catches a second handler running: "#12 ERROR 7 anything"
        // must give OnNumberedReply alone, without OnError.
        EXPECT_EQ(link->calls, expected) << "reply \"" << c.reply << "\"";
    }
}

TEST_F(Dispatch, EmptyReplyAndThrowingHandler) {
    SkypeReply empty;
    EXPECT_TRUE(link->OnCopyData(empty));
    EXPECT_TRUE(link->calls.empty());
    // A handler that throws ends that reply; what it changed stays, and the next reply is handled.
    link->throwInUser = true;
    // The exception must not leave OnCopyData, which still reports true.
    EXPECT_TRUE(link->OnCopyData(ReplyBytes("USER bob COUNTRY ch")));
    // Asserted, not expected, because the next line dereferences the optional.
    ASSERT_TRUE(link->FindUser("bob").has_value());
    EXPECT_EQ(link->FindUser("bob")->country, "ch");
    EXPECT_TRUE(Feed("UI_LANGUAGE ja"));
    EXPECT_EQ(link->GetUiLanguage(), "ja");
}

using Records = LinkFixture;

// Names are split at a comma followed by a blank, so "a,, b" gives "a," and "b": the first comma
// has no blank after it and stays in the name.
TEST_F(Records, FriendsAndChatLists) {
    const struct {
        const char* reply;
        std::vector<std::string> names;
    } cases[] = {
        {"USERS alice, bob, carol", {"alice", "bob", "carol"}},
        {"USERS alice", {"alice"}},
        {"USERS", {}},
        {"USERS ", {}},
        {"USERS a,, b", {"a,", "b"}},
    };
    for (const auto& c : cases) {
        // Filling the list first makes the empty cases meaningful: "USERS" has to replace these
        // two names with none, not merely leave an empty list empty.
        Feed("USERS old, list");
        Feed(c.reply);
        EXPECT_EQ(link->GetFriends(), c.names) << c.reply;
        // Skips the five letters of USERS and puts CHATS in their place, so both list replies are
        // held to the same splitting rules.
        Feed(std::string("CHATS") + (c.reply + 5));
        std::vector<std::string> chatNames;
        for (const SkypeChat& chat : link->GetChats()) {
            chatNames.push_back(chat.name);
            EXPECT_EQ(chat.owner, link.get());
        }
        EXPECT_EQ(chatNames, c.names) << c.reply;
    }
}

TEST_F(Records, ChatTopicsAndNames) {
    Feed("CHATS #a/$b;1, #a/$c;2");
    EXPECT_TRUE(Feed("CHAT #a/$c;2 TOPIC two words"));
    EXPECT_TRUE(Feed("CHAT #a/$b;1 FRIENDLYNAME Bob and me"));
    // The handler is called directly to see its own result. An unknown chat is refused and not
    // added, which the count of two below confirms.
    EXPECT_FALSE(link->OnChat(ReplyBytes("CHAT #nobody TOPIC x")));
    EXPECT_TRUE(link->OnChat(ReplyBytes("CHAT #a/$b;1 TOPIC")));  // the value is missing: empty
    std::vector<SkypeChat> chats = link->GetChats();
    ASSERT_EQ(chats.size(), 2u);
    EXPECT_EQ(chats[0].topic, "");
    EXPECT_EQ(chats[0].friendlyName, "Bob and me");
    EXPECT_EQ(chats[1].topic, "two words");
    // A new list drops the topics.
    Feed("CHATS #a/$c;2");
    // This chat was in the old list with the topic "two words", so an empty topic shows that its
    // record was made anew, not carried over by name.
    ASSERT_EQ(link->GetChats().size(), 1u);
    EXPECT_EQ(link->GetChats()[0].topic, "");
}

TEST_F(Records, MessageProperties) {
    EXPECT_TRUE(link->OnMessage(ReplyBytes("MESSAGE 12 BODY two words")));
    EXPECT_TRUE(link->OnMessage(ReplyBytes("MESSAGE 12 STATUS RECEIVED")));
    EXPECT_TRUE(link->OnMessage(ReplyBytes("MESSAGE 12 PARTNER_HANDLE bob")));
    // The value is the rest of the text after the third blank, so the double blank inside the name
    // survives.
    EXPECT_TRUE(link->OnMessage(ReplyBytes("MESSAGE 12 PARTNER_DISPNAME Bob  Builder")));
    EXPECT_TRUE(link->OnMessage(ReplyBytes("MESSAGE 12 TYPE SAID")));
    EXPECT_TRUE(link->OnMessage(ReplyBytes("MESSAGE 12 CHATNAME #bob/$me;1")));
    EXPECT_TRUE(link->OnMessage(ReplyBytes("MESSAGE 13 TIMESTAMP 100")));  // added all the same
    // An id must be a nonzero number. ParseReplyNumber gives 0 for text without leading digits and
    // for an empty word, so these three replies all lack a usable id.
    for (const char* ignored : {"MESSAGE 0 STATUS SENT", "MESSAGE x STATUS SENT", "MESSAGE"}) {
        EXPECT_FALSE(link->OnMessage(ReplyBytes(ignored))) << ignored;
    }
    std::vector<SkypeMessage> messages = link->GetMessages();
    // Six properties of message 12 share one record, and the refused replies added none.
    ASSERT_EQ(messages.size(), 2u);
    const SkypeMessage& m = messages[0];
    EXPECT_EQ(m.id, 12);
    EXPECT_EQ(m.body, "two words");
    EXPECT_EQ(m.status, "RECEIVED");
    EXPECT_EQ(m.partnerHandle, "bob");
    EXPECT_EQ(m.partnerDisplayName, "Bob  Builder");
    EXPECT_EQ(m.type, "SAID");
    EXPECT_EQ(m.chatName, "#bob/$me;1");
    EXPECT_EQ(m.owner, link.get());
    EXPECT_EQ(messages[1].id, 13);
    // A body with no value is empty, not the word BODY.
    Feed("MESSAGE 12 BODY");
    // "MESSAGE 12 BODY" has only two blanks, so nothing follows a third one. The empty value must
    // overwrite the earlier "two words".
    EXPECT_EQ(link->FindMessage(12)->body, "");
}

TEST_F(Records, UsersByHandle) {
    EXPECT_TRUE(link->OnUser(ReplyBytes("USER bob FULLNAME Bob Builder")));
    EXPECT_TRUE(link->OnUser(ReplyBytes("USER bob COUNTRY ch")));
    EXPECT_TRUE(link->OnUser(ReplyBytes("USER bob ONLINESTATUS ONLINE")));
    // BIRTHDAY fills none of the fields checked here, yet the reply still creates carol's record.
    EXPECT_TRUE(link->OnUser(ReplyBytes("USER carol BIRTHDAY 0")));
    EXPECT_FALSE(link->OnUser(ReplyBytes("USER")));
    std::map<std::string, SkypeUser> users = link->GetUsers();
    ASSERT_EQ(users.size(), 2u);
    // FULLNAME takes word 3 alone, unlike a message's PARTNER_DISPNAME, which keeps the rest of
    // the text.
    EXPECT_EQ(users["bob"].fullName, "Bob");  // one word only
    EXPECT_EQ(users["bob"].country, "ch");
    EXPECT_EQ(users["bob"].onlineStatus, "ONLINE");
    EXPECT_EQ(users["carol"].handle, "carol");
    EXPECT_EQ(users["carol"].fullName, "");
}

TEST_F(Records, UserHandleIsKeptAsReported) {
    // Whether a handle can name a file is for the code that makes a path of it to decide.
    const struct {
        const char* reply;
        const char* handle;
    } cases[] = {
        {"CURRENTUSERHANDLE bob", "bob"},
        {"CURRENTUSERHANDLE carol.d", "carol.d"},  // a second one replaces the first
        {"CURRENTUSERHANDLE live:bob", "live:bob"},
        {"CURRENTUSERHANDLE ..\\..\\evil", "..\\..\\evil"},
        {"CURRENTUSERHANDLE CON", "CON"},
        {"CURRENTUSERHANDLE", ""},
    };
    for (const auto& c : cases) {
        // The cases share one link and run in order, so the last one shows that a reply without a
        // handle clears the "CON" stored before it.
        EXPECT_TRUE(link->OnCurrentUserHandle(ReplyBytes(c.reply))) << c.reply;
        EXPECT_EQ(link->GetUserHandle(), c.handle) << c.reply;
    }
}

TEST_F(Records, LanguageAndError) {
    Feed("UI_LANGUAGE zh-Hant");
    EXPECT_EQ(link->GetUiLanguage(), "zh-Hant");
    Feed("ERROR 68 Access denied", true);
    EXPECT_EQ(link->GetLastErrorCode(), 68);
    // The text kept is the whole reply, its first word and code included, but not the terminating
    // zero.
    EXPECT_EQ(link->GetLastErrorText(), "ERROR 68 Access denied");
    Feed("ERROR nonsense");
    // A code that is not a number reads as 0 and replaces the earlier 68.
    EXPECT_EQ(link->GetLastErrorCode(), 0);
}

TEST_F(Records, RepliesEndAtTheirByteCountOrFirstZero) {
    // No terminator: the text is exactly cbData bytes (the sanitizer catches any read past them).
    EXPECT_TRUE(Feed("USERS alice, bob", false));
    EXPECT_EQ(link->GetFriends(), (std::vector<std::string>{"alice", "bob"}));
    // The count of 24 takes in the zero and the text behind it; a plain literal would stop at the
    // zero and leave nothing to cut off.
    EXPECT_TRUE(Feed(std::string("MESSAGE 3 BODY hi\0 there", 24)));
    EXPECT_EQ(link->FindMessage(3)->body, "hi");
    // The zero falls between the comma and its blank, so no separator is left and the comma stays
    // part of the name.
    EXPECT_TRUE(Feed(std::string("USERS a,\0 b", 11)));
    EXPECT_EQ(link->GetFriends(), (std::vector<std::string>{"a,"}));
}

}  // namespace
