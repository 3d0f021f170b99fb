// The service requests kept while another one waits for its reply, and the order they go in.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "editor/app/PendingRequests.h"
#include "editor/net/NetMessage.h"
#include "editor/net/PublishMessages.h"

namespace {

// Checks PendingRequests by keeping requests in it and then taking them out until nothing is left.
// Edit, VersionCheck and Publish build the requests, and Describe turns a request taken out into a
// short text, so the order can be compared as a list of strings. Keep is also told the type of the
// request that is open at the moment, because that decides whether a version check has to wait at
// all.
PendingRequest Edit(int64_t id) { return PendingRequest{NET_LOAD_REQUEST, id, NetMessage(NET_LOAD_REQUEST)}; }
PendingRequest VersionCheck() { return PendingRequest{NET_VERSION_REQUEST, 0, NetMessage(NET_VERSION_REQUEST)}; }
PendingRequest Publish() { return PendingRequest{NET_PUBLISH_REQUEST, 0, NetMessage(NET_PUBLISH_REQUEST)}; }

// A type without a case of its own is described as "version", so a further type needs its own case
// here or it passes for a version check.
std::string Describe(const PendingRequest& request) {
    switch (request.type) {
        case NET_LOAD_REQUEST: return "edit " + std::to_string(request.avatarId);
        case NET_PUBLISH_REQUEST: return "publish";
        default: return "version";
    }
}

// Empties the container it is given, which is why the caller can expect Empty() right afterwards.
std::vector<std::string> TakeAll(PendingRequests& pending) {
    std::vector<std::string> sent;
    while (const auto next = pending.TakeNext()) sent.push_back(Describe(*next));
    return sent;
}

TEST(PendingRequests, KeptRequestsGoInTheOrderTheyCame) {
    // An empty `sent` means that the request was dropped and never waits.
    const struct {
        const char* name;
        uint32_t waiting;  // the type of the request open meanwhile
        std::vector<PendingRequest> asked;
        std::vector<std::string> sent;
    } cases[] = {
        {"an edit during the version check", NET_VERSION_REQUEST, {Edit(5)}, {"edit 5"}},
        {"an edit during a publish", NET_PUBLISH_REQUEST, {Edit(5)}, {"edit 5"}},
        {"an edit during another edit", NET_LOAD_REQUEST, {Edit(5)}, {"edit 5"}},
        {"a version check, then an edit, during a publish", NET_PUBLISH_REQUEST, {VersionCheck(), Edit(7)},
         {"version", "edit 7"}},
        {"an edit, then a version check, during a load", NET_LOAD_REQUEST, {Edit(7), VersionCheck()},
         {"edit 7", "version"}},
        // The open version check answers the user's one, so it is not asked twice.
        {"a version check during the version check", NET_VERSION_REQUEST, {VersionCheck()}, {}},
        {"a version check asked twice during a publish", NET_PUBLISH_REQUEST, {VersionCheck(), VersionCheck()},
         {"version"}},
        {"the largest id", NET_VERSION_REQUEST, {Edit(INT64_MAX)}, {"edit 9223372036854775807"}},
        {"a publish during the version check", NET_VERSION_REQUEST, {Publish()}, {"publish"}},
        {"an edit, then a publish, during a load", NET_LOAD_REQUEST, {Edit(7), Publish()}, {"edit 7", "publish"}},
        {"a publish, then a version check, during a load", NET_LOAD_REQUEST, {Publish(), VersionCheck()},
         {"publish", "version"}},
    };
    for (const auto& c : cases) {
        PendingRequests pending;
        // All requests of a row are kept against the same open type, as if no reply came in
        // between.
        for (const PendingRequest& request : c.asked) pending.Keep(request, c.waiting);
        EXPECT_EQ(TakeAll(pending), c.sent) << c.name;
        EXPECT_TRUE(pending.Empty()) << c.name;
    }
}

// Each load replaces the avatar on screen, so of several edits that wait only the newest goes,
// in the place of the first.
TEST(PendingRequests, ANewerEditTakesTheOlderOnesPlace) {
    PendingRequests pending;
    EXPECT_EQ(pending.Keep(Edit(5), NET_PUBLISH_REQUEST), std::nullopt);
    pending.Keep(VersionCheck(), NET_PUBLISH_REQUEST);
    // Keep returns the id of the edit it pushed out. The queue was edit 5, version; edit 6 takes
    // the first place, so 5 comes back and the order becomes edit 6, version.
    EXPECT_EQ(pending.Keep(Edit(6), NET_PUBLISH_REQUEST), std::optional<int64_t>(5));
    EXPECT_EQ(pending.Keep(Edit(6), NET_PUBLISH_REQUEST), std::nullopt) << "the same avatar again replaces nothing";
    EXPECT_EQ(TakeAll(pending), (std::vector<std::string>{"edit 6", "version"}));
}

// A kept request goes as it was when it was asked for, whatever its source has become since.
TEST(PendingRequests, AKeptRequestGoesAsItWasBuilt) {
    PublishRequest publish;
    publish.nickname = u"as confirmed";
    ASSERT_TRUE(publish.Build());
    PendingRequests pending;
    // Build has written the first nickname into the packet by now. The second Build below changes
    // the source only, and the kept packet must not follow it.
    pending.Keep(PendingRequest{NET_PUBLISH_REQUEST, 0, publish}, NET_VERSION_REQUEST);
    publish.nickname = u"changed later";
    ASSERT_TRUE(publish.Build());
    const auto next = pending.TakeNext();
    ASSERT_TRUE(next.has_value());
    PublishRequest sent;
    // The nickname is read back from the kept bytes, and Parse runs only if SetBytes accepted
    // them.
    ASSERT_TRUE(sent.SetBytes(next->built.GetPacket(), next->built.GetLength()) && sent.Parse());
    EXPECT_EQ(sent.nickname, u"as confirmed");
}

TEST(PendingRequests, ClearDropsEverything) {
    PendingRequests pending;
    EXPECT_TRUE(pending.Empty());
    EXPECT_EQ(pending.TakeNext(), std::nullopt);
    pending.Keep(Edit(1), NET_VERSION_REQUEST);
    // A load is named as the open request here, since a version check kept during a version check
    // would be dropped and leave Clear less to do.
    pending.Keep(VersionCheck(), NET_LOAD_REQUEST);
    EXPECT_FALSE(pending.Empty());
    pending.Clear();
    EXPECT_TRUE(pending.Empty());
    EXPECT_EQ(pending.TakeNext(), std::nullopt);
}

}  // namespace
