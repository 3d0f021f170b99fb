// The reports' worker: posting never waits for the network, reports go out in order with the
// report options, a full queue drops the newest, and stopping drops what is left.
#include <gtest/gtest.h>

#include "player/net/ReportQueue.h"
#include "tests/player/net/FakeHttpClient.h"

namespace {

// Drives the queue with a fake client whose Hold keeps a request unfinished, which pins down what
// the worker is doing while the test posts more. The tests that hold follow one order: hold, post
// a report, wait until the client has seen it, post the others, then let go and wait for the queue
// to go idle or stop. The last test needs no hold, since its report is refused before it is
// queued.
TEST(ReportQueue, PostsReturnWhileTheServerStallsAndGoOutInOrder) {
    FakeHttpClient client;
    client.Hold(true);
    ReportQueue queue(client);
    ASSERT_TRUE(QueueAdvertiserReport(queue, "http://d/", DataServerReport::KEY_PLAY, u"7"));
    client.WaitForRequests(1);  // the first report is being sent and the server holds it
    ASSERT_TRUE(QueueAdvertiserReport(queue, "http://d/", DataServerReport::AD_PLAY, u"8"));
    ASSERT_TRUE(QueueAdvertiserReport(queue, "http://d/", DataServerReport::PULL_ON_CLOTHES, u"9"));
    EXPECT_EQ(client.Requests().size(), 1u) << "the later reports wait for the first";
    client.Hold(false);
    ASSERT_TRUE(queue.WaitUntilIdle(5000));
    const auto requests = client.Requests();
    ASSERT_EQ(requests.size(), 3u);
    const char* urls[] = {"http://d/server/key_play.aspx", "http://d/server/ad_play.aspx",
                          "http://d/server/pull_on_clothes.aspx"};
    const char* bodies[] = {"cid=7", "cid=8", "cid=9"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(requests[i].url, urls[i]) << i;
        EXPECT_EQ(requests[i].body, bodies[i]) << i;
        EXPECT_FALSE(requests[i].wantReply) << i;
        EXPECT_EQ(requests[i].timeoutMs, REPORT_TIMEOUT_MS) << i;
    }
}

TEST(ReportQueue, AFullQueueDropsTheNewest) {
    FakeHttpClient client;
    client.Hold(true);
    // The capacity counts waiting reports and not the one being sent: /1 is with the client, /2
    // and /3 fill the two places, and /4 is refused.
    ReportQueue queue(client, 2);
    ASSERT_TRUE(queue.Post("http://d/1", "cid=1"));
    // Without this wait /1 could still occupy a place, and /3 would be refused instead of /4.
    client.WaitForRequests(1);
    EXPECT_TRUE(queue.Post("http://d/2", "cid=2"));
    EXPECT_TRUE(queue.Post("http://d/3", "cid=3"));
    EXPECT_FALSE(queue.Post("http://d/4", "cid=4")) << "beyond the capacity";
    client.Hold(false);
    ASSERT_TRUE(queue.WaitUntilIdle(5000));
    const auto requests = client.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[2].url, "http://d/3");
}

TEST(ReportQueue, StopWaitsOnlyForTheReportBeingSent) {
    FakeHttpClient client;
    client.Hold(true);
    ReportQueue queue(client);
    ASSERT_TRUE(queue.Post("http://d/1", "cid=1"));
    client.WaitForRequests(1);
    ASSERT_TRUE(queue.Post("http://d/2", "cid=2"));
    // Stop blocks until the report in hand has finished, so it needs its own thread; called here,
    // it would never reach the line that ends the hold.
    std::thread stopper([&queue] { queue.Stop(); });
    while (!queue.Stopping()) std::this_thread::yield();
    // The hold ends only once Stopping is true. Earlier, the worker could finish /1 and take /2
    // before it learned of the stop, and two requests would be seen.
    client.Hold(false);
    stopper.join();
    EXPECT_EQ(client.Requests().size(), 1u);
    EXPECT_FALSE(queue.Post("http://d/5", "cid=5")) << "after Stop";
}

TEST(ReportQueue, AnIdThatCannotBeSentIsNotQueued) {
    FakeHttpClient client;
    ReportQueue queue(client);
    EXPECT_FALSE(
        QueueAdvertiserReport(queue, "http://d/", DataServerReport::KEY_PLAY, std::u16string(1, u'\xDC00')));
    // Waiting for idle first makes the empty list mean that nothing was sent, not that the worker
    // had yet to start.
    ASSERT_TRUE(queue.WaitUntilIdle(1000));
    EXPECT_TRUE(client.Requests().empty());
}

}  // namespace
