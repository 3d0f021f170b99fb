// The version decision, the installer chosen, its address, the status texts and the progress.
#include <gtest/gtest.h>

#include "update/plan/UpdatePlan.h"

namespace {

// Tables of cases pin down the decisions of an update. The first follows one chain: DecideUpdate
// compares two versions, InstallerStep turns them into a step, and the step alone selects the
// installer's address and both status texts. The others check the download base, the progress
// figures and, at the end, whether a signer's name and certificate digest match the expected
// publisher.
TEST(UpdatePlan, StepAndInstallerByVersions) {
    // A null text means that the row does not check it. An installer exists for a single step:
    // from 9 to 10 the step is 10 and the file 10.exe. A larger gap, such as 9 to 11, gives step
    // 0, which selects Brimset.exe and another wording of the downloading status. An equal or
    // lower new version is no update. The last row shows that the step is printed as an unsigned
    // number.
    const struct {
        uint32_t ver, newver;
        UpdateState state;
        uint32_t step;
        const char* address;
        const char16_t* downloading;
        const char16_t* updating;
    } cases[] = {
        {9, 9, UPDATE_NOTHING, 0, nullptr, nullptr, nullptr},
        {9, 8, UPDATE_NOTHING, 0, nullptr, nullptr, nullptr},
        {9, 10, UPDATE_AVAILABLE, 10, "http://127.0.0.1:8/dl/10.exe", u"Downloading file : 10.exe",
         u"Updating files : 10.exe"},
        {9, 11, UPDATE_AVAILABLE, 0, "http://127.0.0.1:8/dl/Brimset.exe",
         u"\u6B63\u5728\u4E0B\u8F09\u6587\u4EF6 : Brimset.exe", u"Updating files : Brimset.exe"},
        {9, 12, UPDATE_AVAILABLE, 0, "http://127.0.0.1:8/dl/Brimset.exe", nullptr, nullptr},
        {0, 0xFFFFFFFFu, UPDATE_AVAILABLE, 0, nullptr, nullptr, nullptr},
        {0xFFFFFFFEu, 0xFFFFFFFFu, UPDATE_AVAILABLE, 0xFFFFFFFFu, "http://127.0.0.1:8/dl/4294967295.exe",
         nullptr, nullptr},
    };
    for (const auto& one : cases) {
        const std::string name = std::to_string(one.ver) + " -> " + std::to_string(one.newver);
        EXPECT_EQ(DecideUpdate(one.ver, one.newver), one.state) << name;
        // Without an update there is no step to check.
        if (one.state != UPDATE_AVAILABLE) continue;
        const uint32_t step = InstallerStep(one.ver, one.newver);
        EXPECT_EQ(step, one.step) << name;
        if (one.address) {
            EXPECT_EQ(InstallerAddress("http://127.0.0.1:8/dl/", step), one.address) << name;
        }
        if (one.downloading) {
            EXPECT_EQ(DownloadingStatus(step), one.downloading) << name;
        }
        if (one.updating) {
            EXPECT_EQ(UpdatingStatus(step), one.updating) << name;
        }
    }
}

TEST(UpdatePlan, InstallerMustBringTheVersionItWasFetchedFor) {
    const struct {
        uint32_t ver, newver, version;
    } cases[] = {
        {9, 10, 10},                              // 10.exe brings 10
        {9, 12, 12},                              // Brimset brings the announced version
        {9, 11, 11},                              // Brimset for a jump of two
        {0, 0xFFFFFFFFu, 0xFFFFFFFFu},            // Brimset
        {0xFFFFFFFEu, 0xFFFFFFFFu, 0xFFFFFFFFu},  // the last step
    };
    for (const auto& one : cases) {
        EXPECT_EQ(ExpectedInstallerVersion(InstallerStep(one.ver, one.newver), one.newver), one.version)
            << one.ver << " -> " << one.newver;
    }
}

TEST(UpdatePlan, DownloadBaseMustBeAWebAddress) {
    const struct {
        std::string base;
        bool expected;
    } cases[] = {
        {"http://127.0.0.1:8080/download/", true},
        {"HTTPS://downloads.example/avatar/", true},
        {"file:///c:/temp/", false},
        {"\\\\server\\share\\", false},
        {"c:\\temp\\", false},
        {"http://", false},
        {"http:///x", false},
        {"http://a.b/\" /S", false},
        {"http://a.b/ x", false},
        {"http://a.b/\r\nHost: evil.example/", false},
        {"http://a.b/\n", false},
        {"http://a.b/\t/", false},
        {"http://a.b/\x01/", false},
        {"http://a.b/\x7F/", false},
        {"", false},
        {"http://a.b/" + std::string(500, 'x'), true},
        {"http://a.b/" + std::string(501, 'x'), false},
    };
    for (const auto& one : cases) EXPECT_EQ(IsDownloadBase(one.base), one.expected) << one.base;
}

TEST(UpdatePlan, ProgressAndAnimation) {
    // A maximum of 0 gives 0 percent instead of a division by zero. Fractions are cut off, so 2 of
    // 3 is 66, and progress beyond the maximum stays at 100. The two large rows need arithmetic
    // wider than 32 bits, since 0xFFFFFFFF times 100 would overflow there.
    const struct {
        uint32_t progress, progressMax;
        int percent;
    } cases[] = {
        {0, 0, 0},
        {5, 0, 0},
        {0, 100, 0},
        {1, 3, 33},
        {2, 3, 66},
        {3, 3, 100},
        {7, 3, 100},
        {0xFFFFFFFFu, 0xFFFFFFFFu, 100},
        {0x7FFFFFFFu, 0xFFFFFFFFu, 49},
    };
    for (const auto& one : cases) {
        EXPECT_EQ(ProgressPercent(one.progress, one.progressMax), one.percent)
            << one.progress << " of " << one.progressMax;
    }
    EXPECT_EQ(NextAnimationPosition(0), 1);
    EXPECT_EQ(NextAnimationPosition(98), 99);
    // Positions run from 0 to 99 and then start again; a value already past the end also returns
    // to 0.
    EXPECT_EQ(NextAnimationPosition(99), 0);
    EXPECT_EQ(NextAnimationPosition(100), 0);
}

}  // namespace

#include "update/plan/PublisherPin.h"

namespace {

TEST(PublisherPin, NameAndThumbprintBothDecide) {
    const std::string pin = "89295F3AF8BF56C536D47BF02835806FEA33F5F90C391F99CDDCBF7CA22886FF";
    // The same 32 bytes as pin, in lower case and with mixed separators; other differs from pin
    // only in its first byte.
    const std::string pinWritten =
        "89:29:5f:3a:f8:bf:56:c5:36:d4:7b:f0:28:35:80:6f ea 33 f5 f9 0c 39 1f 99 cd dc bf 7c a2 28 86 ff";
    const std::string other = "00295F3AF8BF56C536D47BF02835806FEA33F5F90C391F99CDDCBF7CA22886FF";
    // The name must match exactly, including case. A pin that is empty or blank leaves the
    // decision to the name, but a malformed or short one matches nothing and does not fall back to
    // the name, even if the thumbprint is the same short text. An empty expected name is refused
    // even when the signer's name is empty too.
    const struct {
        const char* name;
        ExpectedPublisher expected;
        std::u16string signer;
        std::string thumbprint;
        bool matches;
    } cases[] = {
        {"same certificate", {u"Tessu", pin}, u"Tessu", pin, true},
        {"pin written with colons and blanks", {u"Tessu", pinWritten}, u"Tessu", pin, true},
        {"same name, another key", {u"Tessu", pin}, u"Tessu", other, false},
        {"another name, same digest", {u"Tessu", pin}, u"Someone Else", pin, false},
        {"name differs in case", {u"Tessu", pin}, u"tessu", pin, false},
        {"no pin: the name decides", {u"Tessu", ""}, u"Tessu", other, true},
        {"no pin, another name", {u"Tessu", " "}, u"Someone", other, false},
        {"malformed pin matches nothing", {u"Tessu", "89295F3AZZ"}, u"Tessu", pin, false},
        {"short pin matches nothing", {u"Tessu", "8929"}, u"Tessu", "8929", false},
        {"no expected name matches nothing", {u"", pin}, u"", pin, false},
    };
    for (const auto& one : cases) {
        EXPECT_EQ(PublisherMatches(one.expected, one.signer, one.thumbprint), one.matches) << one.name;
    }
    // The zero byte checks that each byte keeps two digits; the letters come out in upper case, as
    // in pin.
    const uint8_t bytes[] = {0x00, 0x9F, 0xA0, 0xFF};
    EXPECT_EQ(HexDigits(bytes, 4), "009FA0FF");
}

}  // namespace
