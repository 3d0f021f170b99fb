// MD5 against the test suite of RFC 1321 and the padding boundaries.
#include <gtest/gtest.h>

#include <string>

#include "editor/net/Md5.h"

namespace {

std::string HexOf(const std::string& text) {
    Md5Hex md5;
    // Hash takes a C string, so a text with a zero byte inside would be hashed only up to that
    // byte.
    EXPECT_TRUE(md5.Hash(text.c_str()));
    const char* hex = md5.GetHex();
    // A null result turns into an empty string, so the comparison fails with a message instead of
    // crashing.
    return hex ? std::string(hex) : std::string();
}

TEST(Md5, Rfc1321Suite) {
    struct Case {
        const char* text;
        const char* digest;
    };
    // The longer texts also reach the second block: 62 characters leave no room for the padding in
    // a block of 64, and 80 characters fill one block and start another.
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Case& c : cases) EXPECT_EQ(HexOf(c.text), c.digest) << '"' << c.text << '"';
}

TEST(Md5, PaddingBoundaries) {
    // 55 bytes still fit the bit count into the first block; 56 and 64 need a second one.
    const struct {
        size_t length;
        const char* digest;
    } cases[] = {
        {55, "ef1772b6dff9a122358552954ad0df65"},
        {56, "3b0c8ac703f828b04c6c197006d17218"},
        {63, "b06521f39153d618550606be297466d5"},
        {64, "014842d480b571495a4a0363793f7367"},
        {65, "c743a45e0d2e6a95cb859adae0248435"},
    };
    // At 64 bytes the data fills its block exactly and the padding gets a block to itself; 65
    // leaves one data byte for the second block.
    for (const auto& c : cases) EXPECT_EQ(HexOf(std::string(c.length, 'a')), c.digest) << c.length << " bytes";
}

TEST(Md5, UpdateInPiecesEqualsOneUpdate) {
    const std::string text(200, 'q');
    uint8_t whole[16];
    Md5 one;
    one.Update(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    one.Final(whole);
    // 200 bytes are three blocks of 64 and 8 more. Pieces of 63 and 65 move the block boundary
    // through the piece, while 64 never leaves a partial block until the end.
    for (size_t piece : {1u, 7u, 63u, 64u, 65u}) {
        Md5 parts;
        for (size_t at = 0; at < text.size(); at += piece) {
            // The last piece may be short: with pieces of 7, 28 of them make 196 and the last
            // takes 4.
            const size_t take = std::min(piece, text.size() - at);
            parts.Update(reinterpret_cast<const uint8_t*>(text.data()) + at, take);
        }
        uint8_t digest[16];
        parts.Final(digest);
        // The strings are built from pointer ranges, so zero bytes in a digest are compared like
        // the others.
        EXPECT_EQ(std::string(digest, digest + 16), std::string(whole, whole + 16)) << "pieces of " << piece;
    }
}

TEST(Md5, HexIsNullBeforeAnyHash) {
    Md5Hex md5;
    EXPECT_EQ(md5.GetHex(), nullptr);
    md5.Hash("abc");
    // The second Hash has to start afresh; otherwise the bytes of the first text would still count
    // in the digest.
    md5.Hash("");
    EXPECT_STREQ(md5.GetHex(), "d41d8cd98f00b204e9800998ecf8427e");
}

}  // namespace
