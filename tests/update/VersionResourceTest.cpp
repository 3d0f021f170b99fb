// The installers' version resource read over its explicit length: the data version from the
// fixed file information, and every malformed or short block refused. Built blocks show each
// fault; the resource the build's resource compiler wrote for the sample installer shows that
// the reader and that writer agree.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "update/plan/VersionResource.h"

namespace {

using Bytes = std::vector<uint8_t>;

void Put16(Bytes* out, size_t at, uint16_t value) {
    (*out)[at] = static_cast<uint8_t>(value);
    (*out)[at + 1] = static_cast<uint8_t>(value >> 8);
}
void Put32(Bytes* out, size_t at, uint32_t value) {
    Put16(out, at, static_cast<uint16_t>(value));
    Put16(out, at + 2, static_cast<uint16_t>(value >> 16));
}

// A root block "VS_VERSION_INFO" with its fixed information (product version ms.ls) and a
// few bytes of children after it, as a resource compiler lays it out.
Bytes Block(uint32_t productMs, uint32_t productLs = 0) {
    Bytes out(40 + 52 + 8, 0);
    Put16(&out, 0, static_cast<uint16_t>(out.size()));
    Put16(&out, 2, 52);
    const char16_t key[] = u"VS_VERSION_INFO";
    for (size_t i = 0; i < 15; ++i) Put16(&out, 6 + 2 * i, key[i]);
    Put32(&out, 40, 0xFEEF04BD);
    Put32(&out, 44, 0x00010000);
    Put32(&out, 48, 0x00010000);  // file version 1.0.0.0: not what is compared
    Put32(&out, 56, productMs);
    Put32(&out, 60, productLs);
    return out;
}

TEST(VersionResource, DataVersionIsTheProductVersionsFirstTwoParts) {
    const struct {
        const char* name;
        uint32_t productMs, productLs, expected;
    } cases[] = {
        {"0.10.0.0", 10, 0, 10},
        {"0.12.3.4: the last two parts are the publisher's own", 12, 0x00030004, 12},
        {"1.2.0.0", 0x00010002, 0, 65538},
        {"65535.65535", 0xFFFFFFFF, 0, 0xFFFFFFFF},
        {"0.0.0.0", 0, 0, 0},
    };
    for (const auto& one : cases) {
        const Bytes block = Block(one.productMs, one.productLs);
        uint32_t version = 12345;
        ASSERT_TRUE(ReadDataVersion(block.data(), block.size(), &version)) << one.name;
        EXPECT_EQ(version, one.expected) << one.name;
    }
}

TEST(VersionResource, MalformedBlocksAreRefused) {
    const Bytes good = Block(10);
    struct Case {
        const char* name;
        Bytes bytes;
    };
    std::vector<Case> cases;
    auto changed = [&](const char* name, auto change) {
        Bytes bytes = good;
        change(&bytes);
        cases.push_back({name, bytes});
    };
    cases.push_back({"empty", {}});
    cases.push_back({"header only", Bytes(good.begin(), good.begin() + 6)});
    cases.push_back({"cut inside the fixed information", Bytes(good.begin(), good.begin() + 80)});
    changed("block longer than the bytes",
            [](Bytes* b) { Put16(b, 0, static_cast<uint16_t>(b->size() + 1)); });
    changed("block too short for its value", [](Bytes* b) { Put16(b, 0, 91); });
    changed("no fixed information", [](Bytes* b) { Put16(b, 2, 0); });
    changed("value of another size", [](Bytes* b) { Put16(b, 2, 48); });
    changed("another key", [](Bytes* b) { Put16(b, 6, u'X'); });
    changed("key without its NUL", [](Bytes* b) { Put16(b, 36, u'X'); });
    changed("wrong signature", [](Bytes* b) { Put32(b, 40, 0xFEEF04BC); });
    for (const Case& one : cases) {
        uint32_t version = 777;
        EXPECT_FALSE(ReadDataVersion(one.bytes.data(), one.bytes.size(), &version)) << one.name;
        EXPECT_EQ(version, 777u) << one.name << ": untouched";
    }
    uint32_t version = 0;
    EXPECT_FALSE(ReadDataVersion(nullptr, 100, &version));
}

TEST(VersionResource, ReadsWhatTheResourceCompilerWrote) {
    const char* source = std::getenv("PROJECT_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    std::string path = std::string(source) + "/tests/update/version-seeds/installer-10.bin";
#ifdef _WIN32
    path = "Z:" + path;
#endif
    std::ifstream file(path, std::ios::binary);
    ASSERT_TRUE(file) << path;
    const Bytes bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    uint32_t version = 0;
    ASSERT_TRUE(ReadDataVersion(bytes.data(), bytes.size(), &version));
    EXPECT_EQ(version, 10u);
}

}  // namespace
