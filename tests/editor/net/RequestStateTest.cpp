// The one request of a connection ends once, and the queue hands the newest message first.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "editor/net/ReplyQueue.h"
#include "editor/net/RequestState.h"

namespace {

// Drives RequestState and ReplyQueue directly, with no window or connection. The request tests
// check that an answer, a failure and a withdrawal compete to end an open request and that one
// call alone returns true, both in sequence and between threads. The queue test checks the size
// limit and the order of taking.
TEST(RequestState, EndsExactlyOnce) {
    using Step = bool (*)(RequestState&);
    const Step answer = [](RequestState& r) { return r.Answer(NET_VERSION_REPLY); };
    const Step fail = [](RequestState& r) { return r.Fail(); };
    const Step withdraw = [](RequestState& r) { return r.Withdraw(); };
    const struct {
        const char* name;
        Step first, second;
    } cases[] = {
        {"answered, then the time-out", answer, fail},
        {"answered, then a second reply", answer, answer},
        {"failed, then a reply queued meanwhile", fail, answer},
        {"failed, then the send error", fail, withdraw},
        {"withdrawn, then the connection's end", withdraw, fail},
    };
    for (const auto& c : cases) {
        RequestState request;
        EXPECT_FALSE(c.first(request)) << c.name << ": nothing is open before the request is sent";
        ASSERT_TRUE(request.Open(NET_VERSION_REQUEST)) << c.name;
        EXPECT_FALSE(request.Open(NET_VERSION_REQUEST)) << c.name << ": one request per connection";
        EXPECT_TRUE(c.first(request)) << c.name;
        EXPECT_FALSE(c.second(request)) << c.name;
        EXPECT_FALSE(request.IsOpen()) << c.name;
    }
}

TEST(RequestState, OnlyTheAnsweringTypeAnswers) {
    RequestState request;
    ASSERT_TRUE(request.Open(NET_VERSION_REQUEST));
    // The request's own type, two replies to other requests and zero must be turned down without
    // closing the request, so that the right reply still counts afterwards.
    for (uint32_t type : {NET_VERSION_REQUEST, NET_PUBLISH_REPLY, NET_LOAD_REPLY, 0u})
        EXPECT_FALSE(request.Answer(type)) << type;
    EXPECT_TRUE(request.IsOpen());
    EXPECT_TRUE(request.Answer(NET_VERSION_REPLY));
}

// The dispatcher's answer, the time-out, and the sender's withdrawal racing: one wins.
TEST(RequestState, ConcurrentEndsHaveOneWinner) {
    // One round may happen to run the threads one after another; repeating gives them more chances
    // to overlap.
    for (int round = 0; round < 200; ++round) {
        RequestState request;
        ASSERT_TRUE(request.Open(NET_LOAD_REQUEST));
        std::atomic<int> winners{0};
        std::vector<std::thread> threads;
        // Each result adds 0 or 1, so a sum of 2 would mean that two callers both believed they
        // had ended the request.
        threads.emplace_back([&] { winners += request.Answer(NET_LOAD_REPLY); });
        threads.emplace_back([&] { winners += request.Fail(); });
        threads.emplace_back([&] { winners += request.Withdraw(); });
        for (auto& t : threads) t.join();
        EXPECT_EQ(winners.load(), 1) << "round " << round;
    }
}

TEST(ReplyQueue, NewestFirstAndBounded) {
    ReplyQueue queue(2);
    // With room for two, types 1 and 2 go in and 3 is refused rather than pushing out an older
    // message, so taking yields 2, then 1, then nothing.
    for (uint32_t type : {1u, 2u, 3u}) {
        NetMessage m(type);
        const bool pushed = queue.Push(m);
        EXPECT_EQ(pushed, type < 3) << "type " << type << ": the third does not fit";
    }
    NetMessage taken;
    ASSERT_TRUE(queue.TakeNewest(taken));
    EXPECT_EQ(taken.GetType(), 2u);
    ASSERT_TRUE(queue.TakeNewest(taken));
    EXPECT_EQ(taken.GetType(), 1u);
    EXPECT_FALSE(queue.TakeNewest(taken));
}

}  // namespace
