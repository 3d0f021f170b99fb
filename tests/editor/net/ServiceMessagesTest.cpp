// The service messages against byte vectors written out by hand from the message tables, and
// replies that lie about their counts, which must be refused whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/net/LoadMessages.h"
#include "editor/net/PublishMessages.h"
#include "editor/net/VersionMessages.h"
#include "tests/editor/net/HexBytes.h"

namespace {

// Checks the message classes in both directions: Build against bytes written by hand, and SetBytes
// followed by Parse on good, shortened and falsified packets. SetBytes checks the header and takes
// the packet, then Parse checks the type and reads the fields. A packet starts with a six-byte
// header whose first two bytes give the whole length, low byte first, and the number fields after
// it are low byte first too. A reply that Parse refuses must leave none of its values behind in
// the object.
template <typename Message>
std::vector<uint8_t> Built(Message& message) {
    EXPECT_TRUE(message.Build()) << message.GetError();
    return PacketBytes(message.GetPacket(), message.GetLength());
}

// Parse does not run when SetBytes refuses the bytes, and the result does not tell which of the
// two failed. Tests that need to know call them separately.
template <typename Message>
bool ParseBytes(Message& message, const std::vector<uint8_t>& bytes) {
    return message.SetBytes(bytes.data(), bytes.size()) && message.Parse();
}

TEST(ServiceMessages, VersionRequestIsTheHeaderAlone) {
    VersionRequest request;
    EXPECT_EQ(Built(request), HexBytes("06 00 03 01 00 00"));
}

TEST(ServiceMessages, LoadRequestCarriesLowThenHighHalf) {
    // 4294967298 is 2^32 + 2, so the low half is 2 and the high half 1. The length is 6 + 4 + 4 =
    // 14, or 0x0E.
    LoadRequest request(4294967298ull);
    EXPECT_EQ(Built(request), HexBytes("0E 00 05 01 00 00 | 02 00 00 00 | 01 00 00 00"));
    EXPECT_EQ(request.GetLength(), 14);

    LoadRequest back;
    // The low half has its top bit set and the halves differ, so sign extension while joining
    // them, or swapping them, would give another number.
    ASSERT_TRUE(ParseBytes(back, HexBytes("0E 00 05 01 00 00 FF FF FF FF 00 00 00 80")));
    EXPECT_EQ(back.avatarId, 0x80000000FFFFFFFFull);
}

TEST(ServiceMessages, PublishRequestWithOneEmptyChatEntryIs198Bytes) {
    PublishRequest request;
    request.AddChatEntry(1353, u"");
    const std::vector<uint8_t> bytes = Built(request);
    // A request without chat entries and with empty texts takes 188 bytes: 128 up to the chat
    // count, 4 for the count, 18 for three empty texts and 38 for the tail. The empty chat entry
    // adds 4 for the key, 4 for its byte count and 2 for the zero unit.
    ASSERT_EQ(bytes.size(), 198u);
    EXPECT_EQ(bytes[0], 198);
    EXPECT_EQ(bytes[1], 0);
    // Defaults: colour index 4, five empty item entries (id 0, colour 255).
    EXPECT_EQ(bytes[98], 4);
    // Five entries of five bytes, a four-byte id and a colour, fill offsets 99 to 123. The
    // accessory takes 124 to 127, which puts the chat count at 128.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 99, bytes.begin() + 124),
              HexBytes("00000000FF 00000000FF 00000000FF 00000000FF 00000000FF"));
    // The one chat entry: key 1353 (0x549), L = 2, one zero unit.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 128, bytes.begin() + 142),
              HexBytes("01000000 49050000 02000000 0000"));
}

TEST(ServiceMessages, PublishRequestMatchesTheTableByteForByte) {
    PublishRequest request;
    request.userName = u"ab";
    request.passwordDigest = "0123456789abcdef0123456789abcdef";
    request.direction = 3;
    request.backdrop1 = 0x11223344;
    request.backdrop2 = 7;
    request.colourIndex = 2;
    request.items[0] = {0x01020304, 5};
    request.items[4] = {9, 0};
    request.accessory = 0xA0B0C0D0;
    request.AddChatEntry(1353, u"hi");
    request.nickname = u"N";
    request.signature = u"";
    request.thirdText = u"\u4E2D";
    request.profileList608 = 1;
    request.profileList609 = 2;
    request.publishType = 2;
    request.language = 4;
    request.publishDigest = "ffffffffffffffffffffffffffffffff";

    // Two characters and 44 zero bytes make 48; the "0000" added below completes the 50-byte name
    // field, so the digest starts at offset 56.
    const std::string userName = "6100 6200" + std::string(44 * 2, '0');
    // The digest travels as the ASCII codes of its 32 hex characters, not as 16 raw bytes, and a
    // zero byte follows it.
    const std::string digest = "30313233343536373839616263646566 30313233343536373839616263646566";
    // Text counts are in bytes and include the closing zero unit, so "hi" counts 6 and an empty
    // text 2. The total is 188 + 14 for the chat entry + 2 for "N" + 2 for U+4E2D = 206, or 0xCE.
    const std::vector<uint8_t> expected = HexBytes(
        "CE 00 01 01 00 00" + userName + "0000" + digest + "00 03 44332211 07000000 02" +
        "0403020105 00000000FF 00000000FF 00000000FF 0900000000" + "D0C0B0A0" +
        "01000000 49050000 06000000 6800 6900 0000" +  // chat entry "hi"
        "04000000 4E00 0000" +                         // nickname "N"
        "02000000 0000" +                              // empty signature
        "04000000 2D4E 0000" +                         // third text U+4E2D
        "01 02 02 04 00" + "6666666666666666666666666666666666666666666666666666666666666666 00");
    ASSERT_EQ(expected.size(), 0xCEu);
    EXPECT_EQ(Built(request), expected);

    // Parses the handwritten bytes rather than the built ones, so a mistake shared by Build and
    // Parse cannot cancel itself out.
    PublishRequest back;
    ASSERT_TRUE(ParseBytes(back, expected)) << back.GetError();
    EXPECT_EQ(back.userName, u"ab");
    EXPECT_EQ(back.passwordDigest, request.passwordDigest);
    EXPECT_EQ(back.accessory, 0xA0B0C0D0u);
    ASSERT_EQ(back.chatEntries.size(), 1u);
    // The count keeps the closing zero unit while the text drops it: 6 bytes, two characters.
    EXPECT_EQ(back.chatEntries[0].byteCount, 6u);
    EXPECT_EQ(back.chatEntries[0].text, u"hi");
    EXPECT_EQ(back.thirdText, u"\u4E2D");
    EXPECT_EQ(back.publishDigest, request.publishDigest);
}

TEST(ServiceMessages, PublishPasswordDigestIsZeroUnlessPublishTypeIs2) {
    for (uint8_t publishType : {0, 1, 3, 4}) {
        PublishRequest request;
        request.publishType = publishType;
        request.publishDigest = "ffffffffffffffffffffffffffffffff";
        const std::vector<uint8_t> bytes = Built(request);
        // The type is converted to int because a uint8_t would be printed as a character.
        ASSERT_EQ(bytes.size(), 188u) << "publish type " << int(publishType);
        // The digest field is the last 33 bytes of the packet, 32 characters and a zero.
        EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 33, bytes.end()), std::vector<uint8_t>(33, 0))
            << "publish type " << int(publishType);
    }
}

TEST(ServiceMessages, PublishRequestRefusesWhatDoesNotFitInsteadOfCutting) {
    struct Case {
        const char* name;
        void (*fill)(PublishRequest&);
        bool builds;
        size_t length;
    };
    // The size cases sit on both sides of the 4096-byte limit. A chat text of 1949 characters
    // gives 188 + 8 + 1950 * 2 = 4096, and one more character gives 4098. The long signature would
    // need 188 + 80000 bytes, more than a 16-bit length can express.
    const Case cases[] = {
        {"user name of 23 characters", [](PublishRequest& r) { r.userName.assign(23, u'x'); }, true, 188},
        {"user name of 24 characters", [](PublishRequest& r) { r.userName.assign(24, u'x'); }, false, 0},
        {"digest of 33 characters", [](PublishRequest& r) { r.passwordDigest.assign(33, 'a'); }, false, 0},
        {"publish digest of 33", [](PublishRequest& r) { r.publishDigest.assign(33, 'a'); }, false, 0},
        {"exactly 4096 bytes", [](PublishRequest& r) { r.AddChatEntry(1, std::u16string(1949, u'x')); }, true,
         4096},
        {"4098 bytes", [](PublishRequest& r) { r.AddChatEntry(1, std::u16string(1950, u'x')); }, false, 0},
        {"texts beyond the 16-bit length", [](PublishRequest& r) { r.signature.assign(40000, u'x'); }, false,
         0},
        {"many small chat entries", [](PublishRequest& r) {
             // Each empty entry takes 10 bytes, so 188 + 5000 passes the limit although no single
             // text is long.
             for (int i = 0; i < 500; ++i) r.AddChatEntry(1, u"");
         }, false, 0},
    };
    for (const Case& c : cases) {
        PublishRequest request;
        c.fill(request);
        EXPECT_EQ(request.Build(), c.builds) << c.name;
        EXPECT_EQ(request.GetLength(), c.length) << c.name;
        // A failed Build leaves no packet and length 0, so a caller that ignores the result has no
        // partial request to send.
        if (!c.builds) {
            EXPECT_EQ(request.GetPacket(), nullptr) << c.name;
            EXPECT_FALSE(request.GetError().empty()) << c.name;
        }
    }
}

TEST(ServiceMessages, PublishReplies) {
    PublishReply refused;
    ASSERT_TRUE(ParseBytes(refused, HexBytes("07 00 02 01 00 00 01")));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.number, 0u);
    EXPECT_EQ(refused.pageAddress, "");

    PublishReply published;
    // The count of 4 covers all the text bytes, 68 74 00 70, but the address ends before the zero.
    // The length is 6 + 1 + 4 + 4 + 4 = 19, or 0x13.
    ASSERT_TRUE(ParseBytes(published, HexBytes("13 00 02 01 00 00 00 2A000000 04000000 68 74 00 70")));
    EXPECT_EQ(published.status, 0);
    EXPECT_EQ(published.number, 42u);
    EXPECT_EQ(published.pageAddress, "ht");  // cut at the first zero byte

    PublishReply built;
    built.status = 0;
    built.number = 7;
    built.pageAddress = "ab";
    // Unlike the chat texts, this text has no closing zero, neither in its bytes nor in its count
    // of 2.
    EXPECT_EQ(Built(built), HexBytes("11 00 02 01 00 00 00 07000000 02000000 61 62"));
    // The number and address are still set in the object, yet with a status other than 0 the
    // packet must end after the status byte.
    built.status = 3;
    EXPECT_EQ(Built(built), HexBytes("07 00 02 01 00 00 03"));
}

TEST(ServiceMessages, VersionReplyTextsAreCutAtTheirFirstZero) {
    VersionReply reply;
    // The first text starts at offset 14 and its count is 5, so the next count is at 19. Moving on
    // by the three characters that survive the cut would read it at 17, from the wrong bytes.
    ASSERT_TRUE(ParseBytes(reply, HexBytes("1B 00 04 01 00 00 | 0A000000 | 05000000 61 62 63 00 00 |"
                                           "04000000 6E 65 77 73")));
    EXPECT_EQ(reply.newestVersion, 10u);
    EXPECT_EQ(reply.updaterArgument, "abc");
    EXPECT_EQ(reply.newsAddress, "news");  // its count was read at offset 19

    VersionReply built;
    built.newestVersion = 9;
    built.updaterArgument = "u";
    built.newsAddress = "";
    // An empty text is a zero count with no bytes after it: 6 + 4 + 4 + 1 + 4 = 19, or 0x13.
    EXPECT_EQ(Built(built), HexBytes("13 00 04 01 00 00 09000000 01000000 75 00000000"));
}

TEST(ServiceMessages, LoadReplyFields) {
    // The fixed part, with the chat count, takes 50 bytes. The entries take 8 + 4 and 8 + 2, which
    // makes 72, or 0x48.
    const std::vector<uint8_t> found = HexBytes(
        "48 00 06 01 00 00 | 00 | 05 | 0B000000 | 0C000000 | 03 |"
        "6500000001 00000000FF 6600000002 00000000FF 67000000FF | 88130000 |"
        "02000000 | 49050000 04000000 4F00 0000 | 4A050000 02000000 0000");
    ASSERT_EQ(found.size(), 0x48u);
    LoadReply reply;
    ASSERT_TRUE(ParseBytes(reply, found)) << reply.GetError();
    EXPECT_EQ(reply.status, 0);
    EXPECT_EQ(reply.direction, 5);
    EXPECT_EQ(reply.backdrop1, 11u);
    EXPECT_EQ(reply.backdrop2, 12u);
    EXPECT_EQ(reply.colourIndex, 3);
    EXPECT_EQ(reply.items[0].itemId, 0x65u);
    EXPECT_EQ(reply.items[0].colour, 1);
    EXPECT_EQ(reply.items[1].colour, 255);
    EXPECT_EQ(reply.items[4].itemId, 0x67u);
    EXPECT_EQ(reply.items[4].colour, 255);
    EXPECT_EQ(reply.accessory, 5000u);
    ASSERT_EQ(reply.chatEntries.size(), 2u);
    EXPECT_EQ(reply.chatEntries[0].actionKey, 1353u);
    EXPECT_EQ(reply.chatEntries[0].byteCount, 4u);
    EXPECT_EQ(reply.chatEntries[0].text, u"O");
    EXPECT_EQ(reply.chatEntries[1].actionKey, 1354u);
    EXPECT_EQ(reply.chatEntries[1].text, u"");

    // Building from a copy of the parsed reply must give the same 72 bytes, so a field that Parse
    // or the copy lost would show here.
    LoadReply rebuilt = reply;
    EXPECT_EQ(Built(rebuilt), found);

    LoadReply missing;
    ASSERT_TRUE(ParseBytes(missing, HexBytes("07 00 06 01 00 00 02")));
    EXPECT_EQ(missing.status, 2);
    EXPECT_TRUE(missing.chatEntries.empty());
    // A reply without fields leaves the item entries at their default, where 255 marks an empty
    // one.
    EXPECT_EQ(missing.items[2].colour, 255);
}

// Every reply with status 0, cut short at any byte (its length field saying so), is refused
// whole: Parse fails and a fresh message keeps its defaults.
TEST(ServiceMessages, RepliesCutShortAreRefusedWhole) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"publish reply", HexBytes("13 00 02 01 00 00 00 2A000000 04000000 68 74 74 70")},
        {"version reply", HexBytes("1B 00 04 01 00 00 0A000000 05000000 61 62 63 00 00 04000000 6E 65 77 73")},
        {"load reply", HexBytes("3E 00 06 01 00 00 00 05 0B000000 0C000000 03 6500000001 00000000FF "
                                "00000000FF 00000000FF 00000000FF 88130000 01000000 49050000 04000000 4F00 "
                                "0000")},
    };
    for (const Case& c : cases) {
        // Starts at 7 so that a status of 0, which promises further fields, is still there in the
        // publish and load replies, and stops one byte before the complete packet.
        for (size_t cut = 7; cut < c.bytes.size(); ++cut) {
            std::vector<uint8_t> bytes(c.bytes.begin(), c.bytes.begin() + cut);
            // The length field must match the cut, or SetBytes would refuse the packet and Parse
            // would go untested. Patching the low byte is enough because the packets are shorter
            // than 256 bytes.
            bytes[0] = static_cast<uint8_t>(cut);
            PublishReply publish;
            VersionReply version;
            LoadReply load;
            // Byte 2 of the header tells the reply types apart. The two objects not chosen stay
            // fresh, so the default checks below hold for all three.
            NetMessage* message = c.bytes[2] == 2   ? static_cast<NetMessage*>(&publish)
                                  : c.bytes[2] == 4 ? static_cast<NetMessage*>(&version)
                                                    : static_cast<NetMessage*>(&load);
            ASSERT_TRUE(message->SetBytes(bytes.data(), bytes.size())) << c.name << " cut at " << cut;
            EXPECT_FALSE(message->Parse()) << c.name << " cut at " << cut;
            EXPECT_FALSE(message->GetError().empty()) << c.name << " cut at " << cut;
            // Values that arrived complete before the cut must not show either: a publish reply
            // cut at 15 still has its whole number, yet the object must keep 0.
            EXPECT_EQ(publish.number, 0u) << c.name << " cut at " << cut;
            EXPECT_EQ(version.newestVersion, 0u) << c.name << " cut at " << cut;
            EXPECT_EQ(version.updaterArgument, "") << c.name << " cut at " << cut;
            EXPECT_EQ(load.direction, 0) << c.name << " cut at " << cut;
            EXPECT_TRUE(load.chatEntries.empty()) << c.name << " cut at " << cut;
        }
    }
}

// What a reply handler sees for a failed request (the reply's message without a packet) or a
// malformed reply: Parse fails and the status is none a handler reads as success, also when
// the object held a good reply before.
TEST(ServiceMessages, FailedRequestsNeverReadAsSuccess) {
    // Both packets are good replies with status 0. They go into the reused objects first, so a
    // status left over from them would be noticed.
    const std::vector<uint8_t> publishedBytes = HexBytes("11 00 02 01 00 00 00 07000000 02000000 61 62");
    const std::vector<uint8_t> foundBytes = HexBytes(
        "3C 00 06 01 00 00 00 02 01000000 02000000 03 0A00000001 00000000FF 00000000FF 00000000FF "
        "00000000FF 09000000 01000000 49050000 02000000 0000");
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;  // empty: the failure message, lParam 0 and wParam 0
    } cases[] = {
        {"failure message", {}},
        {"status 0 with its fields cut", HexBytes("0B 00 02 01 00 00 00 07000000")},
        {"another type", HexBytes("06 00 04 01 00 00")},
        {"no status", HexBytes("06 00 02 01 00 00")},
    };
    for (const auto& c : cases) {
        PublishReply fresh, reused;
        LoadReply load, loadReused;
        ASSERT_TRUE(ParseBytes(reused, publishedBytes));
        ASSERT_TRUE(ParseBytes(loadReused, foundBytes));
        ASSERT_EQ(reused.status, 0);
        ASSERT_EQ(loadReused.status, 0);
        std::vector<uint8_t> loadBytes = c.bytes;
        // Only the publish type is changed; the case of another type keeps its 04, which is wrong
        // for a load reply as well.
        if (loadBytes.size() >= 3 && loadBytes[2] == 0x02) loadBytes[2] = 0x06;  // the same case as a load reply
        for (NetMessage* m : {static_cast<NetMessage*>(&fresh), static_cast<NetMessage*>(&reused)}) {
            // An empty case passes null, as a failed request does. SetBytes refuses it, and the
            // Parse after it must fail rather than read the earlier packet again.
            const bool set = m->SetBytes(c.bytes.empty() ? nullptr : c.bytes.data(), c.bytes.size());
            EXPECT_EQ(set, !c.bytes.empty()) << c.name;
            EXPECT_FALSE(m->Parse()) << c.name;
        }
        for (NetMessage* m : {static_cast<NetMessage*>(&load), static_cast<NetMessage*>(&loadReused)}) {
            m->SetBytes(loadBytes.empty() ? nullptr : loadBytes.data(), loadBytes.size());
            EXPECT_FALSE(m->Parse()) << c.name;
        }
        // A handler that looks at the status alone, without the result of Parse, must not find
        // success in a fresh or a reused object.
        for (uint8_t status : {fresh.status, reused.status, load.status, loadReused.status})
            EXPECT_EQ(status, NET_STATUS_NO_REPLY) << c.name;
    }
}

TEST(ServiceMessages, CountsFromTheWireAreNotTrusted) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // The large counts catch checks that add before comparing: the first text would start at
    // offset 15, and 15 + 0xFFFFFFFF wraps to 14 in 32 bits, which looks as if it ended inside the
    // packet. The others claim a little more than is there, such as 3 bytes where 2 follow.
    const Case cases[] = {
        {"text count 0xFFFFFFFF", HexBytes("0F 00 02 01 00 00 00 01000000 FFFFFFFF")},
        {"text count one past the end", HexBytes("11 00 02 01 00 00 00 01000000 03000000 61 62")},
        {"second text count past the end", HexBytes("13 00 04 01 00 00 09000000 01000000 61 FFFFFF7F")},
        {"chat count 0xFFFFFFFF", HexBytes("32 00 06 01 00 00 00 00 00000000 00000000 00 0000000000 "
                                           "0000000000 0000000000 0000000000 0000000000 00000000 FFFFFFFF")},
        {"chat count of two with one entry",
         HexBytes("3C 00 06 01 00 00 00 00 00000000 00000000 00 0000000000 0000000000 0000000000 "
                  "0000000000 0000000000 00000000 02000000 01000000 02000000 0000")},
        {"chat text count past the end",
         HexBytes("3A 00 06 01 00 00 00 00 00000000 00000000 00 0000000000 0000000000 0000000000 "
                  "0000000000 0000000000 00000000 01000000 01000000 00010000")},
    };
    for (const Case& c : cases) {
        PublishReply publish;
        VersionReply version;
        LoadReply load;
        NetMessage* message = c.bytes[2] == 2   ? static_cast<NetMessage*>(&publish)
                              : c.bytes[2] == 4 ? static_cast<NetMessage*>(&version)
                                                : static_cast<NetMessage*>(&load);
        // Guards the table itself: with a wrong length byte the packet could be refused for that
        // reason and the count never be reached.
        ASSERT_EQ(c.bytes[0], c.bytes.size()) << c.name;
        ASSERT_TRUE(message->SetBytes(c.bytes.data(), c.bytes.size())) << c.name;
        EXPECT_FALSE(message->Parse()) << c.name;
        // In the case of two announced entries the first is complete, but it must not be kept when
        // the second is missing.
        EXPECT_TRUE(load.chatEntries.empty()) << c.name;
    }
}

TEST(ServiceMessages, SetBytesChecksTheHeader) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool accepted;
        uint16_t length;
    };
    // The smallest length accepted is the header's 6. A length below the number of bytes given is
    // fine: with 7 of 9, the two trailing EE bytes are not part of the packet.
    const Case cases[] = {
        {"five bytes", HexBytes("05 00 02 01 00"), false, 0},
        {"length field 5", HexBytes("05 00 02 01 00 00 01"), false, 0},
        {"length field beyond the bytes", HexBytes("08 00 02 01 00 00 01"), false, 0},
        {"length field above 4096", HexBytes("01 10 02 01 00 00 01"), false, 0},
        {"shorter length field", HexBytes("07 00 02 01 00 00 01 EE EE"), true, 7},
        {"header alone", HexBytes("06 00 03 01 00 00"), true, 6},
    };
    for (const Case& c : cases) {
        NetMessage message;
        EXPECT_EQ(message.SetBytes(c.bytes.data(), c.bytes.size()), c.accepted) << c.name;
        EXPECT_EQ(message.GetLength(), c.length) << c.name;
        EXPECT_EQ(message.GetPacket() != nullptr, c.accepted) << c.name;
    }
    NetMessage none;
    // A null pointer is refused whatever size comes with it.
    EXPECT_FALSE(none.SetBytes(nullptr, 100));
    PublishReply reply;
    EXPECT_FALSE(reply.Parse()) << "no packet";
}

TEST(ServiceMessages, ReplyOfAnotherTypeIsRefused) {
    const std::vector<uint8_t> version = HexBytes("12 00 04 01 00 00 09000000 00000000 00000000");
    PublishReply publish;
    // SetBytes looks at the header's length and does not compare the type with the class, so it
    // accepts this packet; the refusal comes from Parse. The same bytes parse as a version reply
    // below, which leaves the type as the only reason.
    ASSERT_TRUE(publish.SetBytes(version.data(), version.size()));
    EXPECT_FALSE(publish.Parse());
    VersionReply asVersion;
    EXPECT_TRUE(ParseBytes(asVersion, version));
}

TEST(ServiceMessages, CopiesOwnTheirPacket) {
    VersionRequest request;
    ASSERT_TRUE(request.Build());
    // The copy needs a buffer of its own with equal bytes, so that rebuilding or destroying one
    // message leaves the other's packet intact.
    VersionRequest copy = request;
    ASSERT_NE(copy.GetPacket(), nullptr);
    EXPECT_NE(copy.GetPacket(), request.GetPacket());
    EXPECT_EQ(PacketBytes(copy.GetPacket(), copy.GetLength()), HexBytes("06 00 03 01 00 00"));
}

}  // namespace
