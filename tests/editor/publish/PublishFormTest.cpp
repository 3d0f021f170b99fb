// The publish request as the form fills it, the publish type and the password rule.
#include <gtest/gtest.h>

#include <string>

#include "editor/publish/PasswordRule.h"
#include "editor/publish/PublishForm.h"

namespace {

// Both digests are fixed values in lower-case hex, so the hashing is checked against figures the
// tested code did not produce.
const char* const MD5_EMPTY = "d41d8cd98f00b204e9800998ecf8427e";
const char* const MD5_ABC = "900150983cd24fb0d6963f7d28e17f72";

TEST(PublishType, TargetFirstThenThePrivacyBoxes) {
    struct Case {
        uint8_t target;
        bool privateBox, friends, members;
        uint8_t type;
    } cases[] = {
        {PUBLISH_TARGET_PLAYER, true, true, false, 4}, {PUBLISH_TARGET_SKYPE, false, false, false, 4},
        {PUBLISH_TARGET_FORM, false, true, true, 0},   {PUBLISH_TARGET_FORM, true, true, false, 1},
        {PUBLISH_TARGET_FORM, true, false, true, 3},   {PUBLISH_TARGET_FORM, true, false, false, 2},
    };
    // A player or Skype target gives 4 whatever the boxes say. For the form target, an unticked
    // private box gives 0 even with friends and members ticked. Once it is ticked, friends gives
    // 1, members 3 and neither of them 2.
    for (const Case& c : cases)
        EXPECT_EQ(PublishTypeOf(c.target, c.privateBox, c.friends, c.members), c.type)
            << "target " << int(c.target) << " private " << c.privateBox << " friends " << c.friends
            << " members " << c.members;
}

// A text goes out unhashed only if it is flagged as remembered and is also 32 lower-case hex
// digits. Either condition alone is not enough: a typed text of that shape is hashed, and so is a
// flagged abc.
TEST(PasswordRule, TypedTextIsAlwaysHashedAndOnlyAnUneditedRememberedDigestGoesAsItIs) {
    const std::string digest = "0123456789abcdef0123456789abcdef";
    const std::string longTyped(40, 'x');
    struct Case {
        const char* name;
        std::string text;
        bool remembered;
        bool unchanged;
    } cases[] = {
        {"typed short", "abc", false, false},
        {"typed 31 characters", std::string(31, 'p'), false, false},
        {"typed 40 characters", longTyped, false, false},
        {"typed text that looks like a digest", digest, false, false},
        {"remembered digest unedited", digest, true, true},
        {"flag on a text that is no digest", "abc", true, false},
        {"flag on an upper-case digest", "0123456789ABCDEF0123456789ABCDEF", true, false},
    };
    for (const Case& c : cases) {
        const std::string sent = PasswordDigestFor(c.text, c.remembered);
        // This holds for both kinds of case: whatever the input, the result has the shape of a
        // digest.
        EXPECT_TRUE(IsHexDigest(sent)) << c.name;
        if (c.unchanged) {
            EXPECT_EQ(sent, c.text) << c.name;
        } else {
            // An unchanged text here would mean that the input had been taken for a digest and
            // sent as typed.
            EXPECT_NE(sent, c.text) << c.name;
        }
    }
    // The loop shows only that typed text changes. These two lines pin the result to plain MD5 of
    // the text, with an empty password hashed like any other.
    EXPECT_EQ(PasswordDigestFor("abc", false), MD5_ABC);
    EXPECT_EQ(PasswordDigestFor("", false), MD5_EMPTY);
}

TEST(PublishForm, FillsEveryFieldAndTheBuiltRequestReadsBack) {
    ItemRecord hat;
    hat.id = 42, hat.slot = 0;
    ActorOutfit outfit;
    outfit.slots[0] = OutfitSlot{&hat, 3, true};
    // A backdrop slot carries its id in the colour field. Neither an item nor the worn mark is set
    // here, and the ids must still reach the request.
    outfit.slots[BACKDROP_SLOT_A].colour = 11;
    outfit.slots[BACKDROP_SLOT_B].colour = 12;
    outfit.colourIndex = 9;

    PublishForm form;
    form.userName = u"alice";
    // The account password is handed over already hashed, whereas publishPasswordAnsi below is
    // plain text that is hashed while the request is filled.
    form.passwordDigest = PasswordDigestFor("abc", false);
    form.direction = 5;
    form.accessoryId = 77;
    // The second entry has no text. It must still travel as an entry of its own and keep its place
    // after the first.
    form.chat = {{1354, u"hi"}, {1355, u""}};
    form.nickname = u"Ali";
    form.signature = u"sig";
    form.thirdText = u"third";
    form.list608 = 2;
    form.list609 = 3;
    form.publishType = PUBLISH_PASSWORD;
    form.language = 4;
    form.publishPasswordAnsi = "abc";

    PublishRequest request;
    FillPublishRequest(form, outfit, request);
    ASSERT_TRUE(request.Build()) << request.GetError();
    PublishRequest back;
    // A second request parses the bytes, so the checks below see only what the packet carried. A
    // field that was filled but not written would show here.
    ASSERT_TRUE(back.SetBytes(request.GetPacket(), request.GetLength()) && back.Parse());
    EXPECT_EQ(back.userName, u"alice");
    EXPECT_EQ(back.passwordDigest, MD5_ABC);
    EXPECT_EQ(back.direction, 5);
    EXPECT_EQ(back.backdrop1, 11u);
    EXPECT_EQ(back.backdrop2, 12u);
    EXPECT_EQ(back.colourIndex, 9);
    EXPECT_EQ(back.items[0].itemId, 42u);
    EXPECT_EQ(back.items[0].colour, 3);
    // Only slot 0 is worn, so place 1 is empty and is sent with colour 255.
    EXPECT_EQ(back.items[1].colour, 255);
    EXPECT_EQ(back.accessory, 77u);
    ASSERT_EQ(back.chatEntries.size(), 2u);
    EXPECT_EQ(back.chatEntries[0].actionKey, 1354u);
    EXPECT_EQ(back.chatEntries[0].text, u"hi");
    EXPECT_EQ(back.chatEntries[1].actionKey, 1355u);
    EXPECT_EQ(back.nickname, u"Ali");
    EXPECT_EQ(back.signature, u"sig");
    EXPECT_EQ(back.thirdText, u"third");
    EXPECT_EQ(back.profileList608, 2);
    EXPECT_EQ(back.profileList609, 3);
    EXPECT_EQ(back.publishType, PUBLISH_PASSWORD);
    EXPECT_EQ(back.language, 4);
    // The publish password went in as abc and comes back as its digest.
    EXPECT_EQ(back.publishDigest, MD5_ABC);
}

TEST(PublishForm, AnEmptySequenceGoesAsOneStandingEntryAndTheRequestIs198Bytes) {
    PublishForm form;
    form.passwordDigest = MD5_EMPTY;
    PublishRequest request;
    request.AddChatEntry(1, u"left from before");
    FillPublishRequest(form, ActorOutfit(), request);
    ASSERT_EQ(request.chatEntries.size(), 1u);
    EXPECT_EQ(request.chatEntries[0].actionKey, static_cast<uint32_t>(DEFAULT_BASE_ACTION));
    EXPECT_EQ(request.chatEntries[0].text, u"");
    // The publish password is hashed even when the type does not carry it.
    EXPECT_EQ(request.publishDigest, MD5_EMPTY);
    ASSERT_TRUE(request.Build());
    EXPECT_EQ(request.GetLength(), 198);
}

}  // namespace
