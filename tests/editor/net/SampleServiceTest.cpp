// The service client under Wine against the sample service: each request type end to end,
// with the service's account check and its store.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <system_error>
#include <memory>
#include <string>

#include "editor/net/LoadMessages.h"
#include "editor/net/Md5.h"
#include "editor/net/PublishMessages.h"
#include "editor/net/ServiceClient.h"
#include "editor/net/VersionMessages.h"
#include "tests/editor/net/ClientWindowTest.h"
#include "tests/editor/net/SampleService.h"

namespace {

// A test-only account that this test writes into the service's fresh store.
const char* const TEST_USER = "tester";
// The password is hashed before use: the account file and the publish requests hold its MD5 digest
// in hex.
const char* const TEST_PASSWORD = "test-only-password";

// Shares one service process and one store between the tests of the suite, while each test gets
// its client and window from ClientWindowTest. What one test publishes stays in the store for the
// next, so a test must not count on receiving a particular avatar number.
class SampleServiceTest : public ClientWindowTest {
protected:
    static void SetUpTestSuite() {
        service = new SampleService;
        // The version test and the page address check compare against these values, so change them
        // together.
        started = service->Start("servicesim-store",
                                 "--version-number 10 --updater-argument http://127.0.0.1/dl/ "
                                 "--news-address http://127.0.0.1/news --web-base http://127.0.0.1/site/");
        if (!started) return;
        // The digest has the same form as the one Publish sends. The file can be written only
        // after Start, which chooses and creates the store folder.
        Md5Hex digest;
        digest.Hash(TEST_PASSWORD);
        std::ofstream accounts(service->StoreFolder() + "\\accounts.json");
        accounts << "{\"" << TEST_USER << "\": \"" << digest.GetHex() << "\"}\n";
    }
    static void TearDownTestSuite() {
        // Must be a copy: StoreFolder returns a reference to a member of the object deleted on the
        // next line.
        const std::string store = service->StoreFolder();
        delete service;  // removes the port file, which stops the service
        service = nullptr;
        // Gives the service time to stop before its store is removed. The error_code overload
        // keeps a failed removal from throwing.
        Sleep(300);
        std::error_code ignored;
        if (!store.empty()) std::filesystem::remove_all(store, ignored);
    }
    void SetUp() override {
        // A fatal failure here skips the test body, so a service that did not start is reported
        // with its error instead of each exchange waiting for its time-out.
        ASSERT_TRUE(started) << service->Error();
        ClientWindowTest::SetUp();
    }

    // Sends the built request and returns the reply's packet bytes (empty when none came).
    std::vector<uint8_t> Exchange(NetMessage& request, UINT expectedMessage) {
        // Drops the reply of an earlier exchange in the same test; otherwise the wait for one
        // reply would end at once with the old packet.
        window->replies.clear();
        // The checks are EXPECT because ASSERT needs a function that returns void; the code
        // therefore runs on after a failure and has to handle an empty reply list itself.
        EXPECT_TRUE(request.Build()) << request.GetError();
        // A connection carries one request, so each exchange connects anew, relying on the window
        // having shut down the previous connection when its reply arrived.
        EXPECT_TRUE(client->Connect("127.0.0.1", service->Port())) << client->GetLastError();
        EXPECT_TRUE(client->Send(&request)) << client->GetLastError();
        EXPECT_TRUE(window->WaitForReplies(1, 10000)) << "no reply to request type " << request.GetType();
        if (window->replies.empty()) return {};
        EXPECT_EQ(window->replies[0].message, expectedMessage);
        EXPECT_EQ(window->replies[0].length, window->replies[0].bytes.size());
        return window->replies[0].bytes;
    }

    static PublishRequest Publish(const char* user, const char* password) {
        PublishRequest request;
        // Widens each char to one UTF-16 unit, which is right for ASCII names only.
        request.userName = std::u16string(user, user + std::char_traits<char>::length(user));
        Md5Hex digest;
        digest.Hash(password);
        request.passwordDigest = digest.GetHex();
        return request;
    }

    static SampleService* service;
    static bool started;
};

SampleService* SampleServiceTest::service = nullptr;
bool SampleServiceTest::started = false;

TEST_F(SampleServiceTest, VersionReplyCarriesTheConfiguredValues) {
    VersionRequest request;
    const std::vector<uint8_t> bytes = Exchange(request, MSG_VERSION_REPLY);
    VersionReply reply;
    ASSERT_TRUE(reply.SetBytes(bytes.data(), bytes.size()) && reply.Parse()) << reply.GetError();
    EXPECT_EQ(reply.newestVersion, 10u);
    EXPECT_EQ(reply.updaterArgument, "http://127.0.0.1/dl/");
    EXPECT_EQ(reply.newsAddress, "http://127.0.0.1/news");
}

TEST_F(SampleServiceTest, PublishedAvatarLoadsBack) {
    PublishRequest publish = Publish(TEST_USER, TEST_PASSWORD);
    publish.direction = 6;
    publish.backdrop1 = 31;
    publish.backdrop2 = 32;
    publish.colourIndex = 2;
    // Entries 0 and 3 are set with a gap between them, so the load below also shows that entries
    // keep their positions and that entry 1 comes back with the empty colour 255.
    publish.items[0] = {1001, 3};
    publish.items[3] = {1004, 0};
    publish.accessory = 7001;
    publish.AddChatEntry(1353, u"\u4F60\u597D");
    publish.AddChatEntry(1360, u"");
    publish.nickname = u"Nick";
    // The publish digest is sent only with type 2; with another type it goes out as zeros.
    publish.publishType = 2;
    Md5Hex publishDigest;
    publishDigest.Hash("page password");
    publish.publishDigest = publishDigest.GetHex();
    std::vector<uint8_t> bytes = Exchange(publish, MSG_PUBLISH_REPLY);
    PublishReply published;
    ASSERT_TRUE(published.SetBytes(bytes.data(), bytes.size()) && published.Parse()) << published.GetError();
    ASSERT_EQ(published.status, 0);
    EXPECT_GT(published.number, 0u);
    const std::string prefix = "http://127.0.0.1/site/?c=show&f=" + std::to_string(published.number) + ",";
    EXPECT_EQ(published.pageAddress.compare(0, prefix.size(), prefix), 0) << published.pageAddress;

    LoadRequest load(published.number);
    bytes = Exchange(load, MSG_LOAD_REPLY);
    LoadReply loaded;
    ASSERT_TRUE(loaded.SetBytes(bytes.data(), bytes.size()) && loaded.Parse()) << loaded.GetError();
    ASSERT_EQ(loaded.status, 0);
    EXPECT_EQ(loaded.direction, 6);
    EXPECT_EQ(loaded.backdrop1, 31u);
    EXPECT_EQ(loaded.backdrop2, 32u);
    EXPECT_EQ(loaded.colourIndex, 2);
    EXPECT_EQ(loaded.items[0].itemId, 1001u);
    EXPECT_EQ(loaded.items[0].colour, 3);
    EXPECT_EQ(loaded.items[1].colour, 255);
    EXPECT_EQ(loaded.items[3].itemId, 1004u);
    EXPECT_EQ(loaded.accessory, 7001u);
    ASSERT_EQ(loaded.chatEntries.size(), 2u);
    EXPECT_EQ(loaded.chatEntries[0].actionKey, 1353u);
    EXPECT_EQ(loaded.chatEntries[0].text, u"\u4F60\u597D");
    EXPECT_EQ(loaded.chatEntries[1].actionKey, 1360u);
    EXPECT_EQ(loaded.chatEntries[1].text, u"");
}

TEST_F(SampleServiceTest, RefusalsArriveAsStatuses) {
    const struct {
        const char* name;
        const char* user;
        const char* password;
        uint8_t status;
    } publishes[] = {
        {"wrong password", TEST_USER, "not the password", 3},
        {"unknown account", "nobody", TEST_PASSWORD, 2},
    };
    for (const auto& c : publishes) {
        PublishRequest request = Publish(c.user, c.password);
        request.AddChatEntry(1353, u"");
        const std::vector<uint8_t> bytes = Exchange(request, MSG_PUBLISH_REPLY);
        PublishReply reply;
        ASSERT_TRUE(reply.SetBytes(bytes.data(), bytes.size()) && reply.Parse()) << c.name;
        EXPECT_EQ(reply.status, c.status) << c.name;
        // Six header bytes and the status: a refusal carries neither number nor address.
        EXPECT_EQ(bytes.size(), 7u) << c.name;
    }
    // This is 2^32 + 2, so a high half lost on the way would turn the request into one for avatar
    // 2.
    LoadRequest missing(4294967298ull);
    const std::vector<uint8_t> bytes = Exchange(missing, MSG_LOAD_REPLY);
    LoadReply reply;
    ASSERT_TRUE(reply.SetBytes(bytes.data(), bytes.size()) && reply.Parse());
    EXPECT_EQ(reply.status, 2) << "an avatar id that was never given out";
}

}  // namespace
