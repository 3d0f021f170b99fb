// The service client with real Winsock against a scripted server on a test thread: every
// request type, replies split, concatenated or cut off, and a server that closes early,
// stalls or sends an impossible length. Replies must reach the window on its own thread.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/net/LoadMessages.h"
#include "editor/net/PublishMessages.h"
#include "editor/net/ServiceClient.h"
#include "editor/net/VersionMessages.h"
#include "tests/editor/net/ClientWindowTest.h"
#include "tests/editor/net/HexBytes.h"
#include "tests/editor/net/TestServer.h"
#include "tests/support/LoopbackSocket.h"

namespace {

// The first two bytes hold the total length, little-endian: 6 header bytes, 4, 4 + 1 and 4 + 2
// make 21 = 0x15. A change to the body has to be carried into that field, and into the count in
// front of a changed text.
const char* const VERSION_REPLY_HEX = "15 00 04 01 00 00 0A000000 01000000 75 02000000 6E 77";
const char* const PUBLISH_REPLY_HEX = "12 00 02 01 00 00 00 05000000 03000000 61 62 63";
const char* const LOAD_REPLY_HEX =
    "3C 00 06 01 00 00 00 02 01000000 02000000 03 0A00000001 00000000FF 00000000FF 00000000FF "
    "00000000FF 09000000 01000000 49050000 02000000 0000";

// Each test gets its own fixture object, so a time-out or a reply handler set in one test does not
// reach the next.
class NetClientTest : public ClientWindowTest {
protected:
    // Connects to the server and sends a version request.
    void SendVersionRequest(const TestServer& server) {
        // A failed ASSERT leaves only this helper, not the test that called it; the caller goes on
        // and then fails at its own wait for a reply.
        ASSERT_TRUE(client->Connect("127.0.0.1", server.Port())) << client->GetLastError();
        VersionRequest request;
        ASSERT_TRUE(request.Build());
        ASSERT_TRUE(client->Send(&request)) << client->GetLastError();
    }
};

TEST_F(NetClientTest, EachRequestTypeGetsItsReplyAsItsWindowMessage) {
    PublishRequest publish;
    publish.userName = u"tester";
    publish.passwordDigest = "5ebe2294ecd0e0f08eab7690d2a6ee69";
    publish.AddChatEntry(1353, u"hello");
    VersionRequest version;
    LoadRequest load(4294967298ull);
    struct Case {
        const char* name;
        NetMessage* request;
        const char* replyHex;
        UINT message;
    };
    const Case cases[] = {
        {"publish", &publish, PUBLISH_REPLY_HEX, MSG_PUBLISH_REPLY},
        {"version", &version, VERSION_REPLY_HEX, MSG_VERSION_REPLY},
        {"load", &load, LOAD_REPLY_HEX, MSG_LOAD_REPLY},
    };
    for (const Case& c : cases) {
        window->replies.clear();
        const std::vector<uint8_t> reply = HexBytes(c.replyHex);
        ASSERT_EQ(reply[0], reply.size()) << c.name;
        TestServer server({SendBytes(reply)});
        ASSERT_TRUE(c.request->Build()) << c.name;
        ASSERT_TRUE(client->Connect("127.0.0.1", server.Port())) << c.name << ": " << client->GetLastError();
        ASSERT_TRUE(client->Send(c.request)) << c.name << ": " << client->GetLastError();
        ASSERT_TRUE(window->WaitForReplies(1, 5000)) << c.name;
        window->Pump(50);
        ASSERT_EQ(window->replies.size(), 1u) << c.name;
        EXPECT_EQ(window->replies[0].message, c.message) << c.name;
        EXPECT_EQ(window->replies[0].length, reply.size()) << c.name;
        EXPECT_EQ(window->replies[0].bytes, reply) << c.name;
        EXPECT_EQ(window->replies[0].thread, GetCurrentThreadId()) << c.name << ": handled on the window's thread";
        client->Close();
        const auto requests = server.Requests();
        ASSERT_EQ(requests.size(), 1u) << c.name;
        EXPECT_EQ(requests[0], PacketBytes(c.request->GetPacket(), c.request->GetLength())) << c.name;
    }
}

TEST_F(NetClientTest, RepliesArriveWholeHoweverTheyAreCut) {
    const std::vector<uint8_t> reply = HexBytes(VERSION_REPLY_HEX);
    // The cut at 6 falls between header and body: the client then knows that 21 bytes are due but
    // has none of the 15 that follow.
    const std::vector<uint8_t> head(reply.begin(), reply.begin() + 6);
    const std::vector<uint8_t> tail(reply.begin() + 6, reply.end());
    const struct {
        const char* name;
        std::vector<ServerAction> script;
    } cases[] = {
        {"one byte per read", {SendOneByOne(reply)}},
        {"header, pause, body", {SendBytes(head), Pause(100), SendBytes(tail)}},
        {"length byte alone first", {SendBytes({reply[0]}), Pause(50), SendBytes({reply.begin() + 1, reply.end()})}},
        {"closed right after the reply", {SendBytes(reply), CloseNow()}},
        {"closed right after a reply sent byte by byte", {SendOneByOne(reply), CloseNow()}},
    };
    for (const auto& c : cases) {
        // The outcome may depend on how the threads interleave, above all when the close comes
        // right behind the reply, so every script runs several times.
        for (int round = 0; round < 5; ++round) {
            window->replies.clear();
            TestServer server(c.script);
            SendVersionRequest(server);
            ASSERT_TRUE(window->WaitForReplies(1, 5000)) << c.name << ", round " << round;
            window->Pump(30);
            ASSERT_EQ(window->replies.size(), 1u) << c.name << ", round " << round;
            EXPECT_EQ(window->replies[0].bytes, reply) << c.name << ", round " << round;
            client->Close();
        }
    }
}

// Which of two replies is queued when the dispatcher looks depends on the threads; the
// newest-first order itself is the queue's (RequestStateTest). Here: one of them, once.
TEST_F(NetClientTest, ConcatenatedRepliesAreDeliveredOnce) {
    const std::vector<uint8_t> first = HexBytes(VERSION_REPLY_HEX);
    // This reply has the same type byte as the first, so either one can answer the open version
    // request. Its length is 6 + 3 * 4 = 18 = 0x12.
    const std::vector<uint8_t> second = HexBytes("12 00 04 01 00 00 0B000000 00000000 00000000");
    std::vector<uint8_t> both = first;
    both.insert(both.end(), second.begin(), second.end());
    // With shutdown on reply switched off, it is left to the client itself to keep the second
    // reply and the server's close from causing another message.
    window->SetShutdownOnReply(false);
    TestServer server({SendBytes(both), CloseNow()});
    SendVersionRequest(server);
    ASSERT_TRUE(window->WaitForReplies(1, 5000));
    window->Pump(300);
    ASSERT_EQ(window->replies.size(), 1u) << "the request is answered once; no failure follows";
    EXPECT_TRUE(window->replies[0].bytes == first || window->replies[0].bytes == second);
}

TEST_F(NetClientTest, ARequestThatEndsWithoutItsReplyIsReportedOnce) {
    const std::vector<uint8_t> reply = HexBytes(VERSION_REPLY_HEX);
    // The nine bytes sent in two of the scripts are the header and three bytes of a 21-byte reply.
    // The bad lengths lie on both sides of the valid range: 88 13 is 0x1388 = 5000, above 4096,
    // and 3 is less than a header.
    const struct {
        const char* name;
        std::vector<ServerAction> script;
    } cases[] = {
        {"closed without a reply", {CloseNow()}},
        {"closed in the middle of the reply", {SendBytes({reply.begin(), reply.begin() + 9}), CloseNow()}},
        {"stalls past the time-out", {Pause(1500)}},
        {"stalls in the middle of the reply", {SendBytes({reply.begin(), reply.begin() + 9}), Pause(1500)}},
        {"length field 5000", {SendBytes(HexBytes("88 13 04 01 00 00 0A000000")), Pause(1500)}},
        {"length field 3", {SendBytes(HexBytes("03 00 04 01 00 00")), Pause(1500)}},
        {"a reply of the request's own type, dropped", {SendBytes(HexBytes("06 00 03 01 00 00")), CloseNow()}},
        {"a reply of another request, dropped", {SendBytes(HexBytes(PUBLISH_REPLY_HEX)), CloseNow()}},
    };
    // The time-out of 400 ms is well below the 1500 ms pauses, so in the stalling scripts the
    // client gives up while the server still holds the connection.
    client->SetReplyTimeout(400);
    for (const auto& c : cases) {
        window->replies.clear();
        TestServer server(c.script);
        const DWORD start = GetTickCount();
        SendVersionRequest(server);
        ASSERT_TRUE(window->WaitForReplies(1, 5000)) << c.name;
        // Elapsed time is taken before the extra pumping, which would otherwise add 200 ms to it.
        const DWORD elapsed = GetTickCount() - start;
        // A request can fail in two ways at nearly the same time, for example by a cut-off reply
        // and the close after it; the pause would bring a second report to light.
        window->Pump(200);
        // Exactly one message: the failure, as the version reply's message without a packet;
        // a reply of another type was not handed on.
        ASSERT_EQ(window->replies.size(), 1u) << c.name;
        EXPECT_EQ(window->replies[0].message, MSG_VERSION_REPLY) << c.name;
        EXPECT_EQ(window->replies[0].length, 0u) << c.name;
        EXPECT_TRUE(window->replies[0].bytes.empty()) << c.name;
        EXPECT_FALSE(client->GetLastError().empty()) << c.name;
        EXPECT_LT(elapsed, 3000u) << c.name << ": the time-out ends a stalled request";
        client->Close();
    }
}

TEST_F(NetClientTest, OneRequestAtATime) {
    const std::vector<uint8_t> reply = HexBytes(VERSION_REPLY_HEX);
    TestServer server({Pause(300), SendBytes(reply)}, 2);
    EXPECT_EQ(client->WaitingRequestType(), 0u) << "nothing sent yet";
    SendVersionRequest(server);
    EXPECT_EQ(client->WaitingRequestType(), NET_VERSION_REQUEST);

    VersionRequest second;
    ASSERT_TRUE(second.Build());
    EXPECT_FALSE(client->Send(&second)) << "a second request on the open connection";
    EXPECT_FALSE(client->GetLastError().empty());
    EXPECT_FALSE(client->Connect("127.0.0.1", server.Port())) << "a new connection while a request is open";
    EXPECT_FALSE(client->GetLastError().empty());

    ASSERT_TRUE(window->WaitForReplies(1, 5000));
    window->Pump(50);
    ASSERT_EQ(window->replies.size(), 1u);
    EXPECT_EQ(window->replies[0].bytes, reply) << "the first request's reply is untouched";
    EXPECT_EQ(client->WaitingRequestType(), 0u) << "answered";

    window->replies.clear();
    SendVersionRequest(server);
    ASSERT_TRUE(window->WaitForReplies(1, 5000)) << "after the reply the next request goes through";
    EXPECT_EQ(window->replies[0].bytes, reply);
    EXPECT_EQ(server.Requests().size(), 2u);
}

TEST_F(NetClientTest, RefusedSecondRequestDoesNotRestartTheTimeOut) {
    client->SetReplyTimeout(600);
    // The server stays silent for 2000 ms. If each refused Send restarted the 600 ms clock, the
    // failure could not come from the time-out and would appear only after the server's pause.
    TestServer server({Pause(2000)});
    SendVersionRequest(server);
    VersionRequest second;
    ASSERT_TRUE(second.Build());
    const DWORD start = GetTickCount();
    // A Send is tried about every 100 ms, so several refusals fall within the time-out. The limit
    // of 3000 ms keeps the loop from running on if no report comes.
    while (window->replies.empty() && GetTickCount() - start < 3000) {
        window->Pump(100);
        if (window->replies.empty()) EXPECT_FALSE(client->Send(&second));
    }
    ASSERT_EQ(window->replies.size(), 1u);
    EXPECT_EQ(window->replies[0].length, 0u) << "reported as failed";
    // The bound leaves 600 ms of slack for a slow machine and is still well below the server's
    // 2000 ms.
    EXPECT_LT(window->replies[0].tick - start, 1200u) << "the first request's clock kept running";
}

TEST_F(NetClientTest, ClosingInsideTheReplyHandlerReturnsAndTheNextRequestWorks) {
    const std::vector<uint8_t> reply = HexBytes(VERSION_REPLY_HEX);
    TestServer server({SendBytes(reply)}, 2);
    // Close now runs on the window's thread while the reply is being handled. If it waited for a
    // dispatcher that in turn waits for the handler to return, neither would go on.
    window->SetCloseOnReply(true);
    const DWORD start = GetTickCount();
    SendVersionRequest(server);
    ASSERT_TRUE(window->WaitForReplies(1, 5000));
    EXPECT_LT(GetTickCount() - start, 2000u) << "Close inside the handler must not wait for the dispatcher";
    EXPECT_EQ(window->replies[0].bytes, reply);

    window->SetCloseOnReply(false);
    window->replies.clear();
    // The same client is used again, which shows that a Close from inside the handler leaves it
    // fit for a new connection.
    SendVersionRequest(server);
    ASSERT_TRUE(window->WaitForReplies(1, 5000));
    EXPECT_EQ(window->replies[0].bytes, reply);
}

// The handler of a failure tries again at once (Connect and Send inside it), several times
// over: each retry is answered and nothing waits for the failing connection's threads.
TEST_F(NetClientTest, ARetryFromTheFailureHandlerGetsItsReply) {
    const std::vector<uint8_t> reply = HexBytes(VERSION_REPLY_HEX);
    // Each server accepts three connections, one per round: the first attempt goes to the failing
    // server and the retry to the answering one.
    TestServer failing({CloseNow()}, 3);
    TestServer answering({SendBytes(reply)}, 3);
    window->onReply = [&](const ReceivedReply& r) {
        // A length of 0 marks the failure report. Anything else is the answer to the retry, and
        // the connection is then shut down so that the next round can connect.
        if (r.length != 0) {
            client->Shutdown();
            return;
        }
        // For this to succeed, the failed request must already be closed when its report is
        // delivered; a client that still counted it as open would refuse the new connection.
        ASSERT_TRUE(client->Connect("127.0.0.1", answering.Port())) << client->GetLastError();
        VersionRequest retry;
        ASSERT_TRUE(retry.Build());
        ASSERT_TRUE(client->Send(&retry)) << client->GetLastError();
    };
    for (int round = 0; round < 3; ++round) {
        window->replies.clear();
        const DWORD start = GetTickCount();
        SendVersionRequest(failing);
        // Two messages are due per round: the failure first, then the reply to the retry sent from
        // its handler.
        ASSERT_TRUE(window->WaitForReplies(2, 8000)) << "round " << round;
        window->Pump(100);
        ASSERT_EQ(window->replies.size(), 2u) << "round " << round;
        EXPECT_EQ(window->replies[0].length, 0u) << "round " << round;
        EXPECT_EQ(window->replies[1].bytes, reply) << "round " << round;
        EXPECT_LT(GetTickCount() - start, 2000u) << "round " << round << ": no wait for the failed connection";
    }
    // The handler holds references to locals of this test, while the window lives on until
    // TearDown, so it is removed before they go out of scope.
    window->onReply = nullptr;
}

// A host that takes no connection (its backlog full, so the handshake is never answered):
// Connect gives up after its time-out instead of blocking the caller.
TEST_F(NetClientTest, ConnectGivesUpAfterItsTimeOut) {
    SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = inet_addr("127.0.0.1");
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 0), 0);
    int size = sizeof address;
    // The address was bound with port 0, which lets the system pick a free port; getsockname reads
    // back which one it was.
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
    // Fill the backlog with connections nobody accepts.
    std::vector<SOCKET> fillers;
    for (int i = 0; i < 8; ++i) {
        SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        u_long nonBlocking = 1;
        // Non-blocking sockets let connect return at once, so the loop does not hang on the
        // fillers that find the backlog full.
        ioctlsocket(s, FIONBIO, &nonBlocking);
        connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
        fillers.push_back(s);
    }
    fd_set first;
    FD_ZERO(&first);
    FD_SET(fillers[0], &first);
    timeval limit{1, 0};
    // A socket turns writable once its connection is established. Waiting for that makes sure the
    // backlog is taken before Connect is timed. Winsock ignores the first argument of select.
    ASSERT_EQ(select(0, nullptr, &first, nullptr, &limit), 1) << "the first filler is taken into the backlog";
    client->SetConnectTimeout(400);
    const DWORD start = GetTickCount();
    EXPECT_FALSE(client->Connect("127.0.0.1", ntohs(address.sin_port)));
    const DWORD elapsed = GetTickCount() - start;
    // The bound separates the client's own 400 ms limit from the system's much longer wait for an
    // unanswered handshake.
    EXPECT_LT(elapsed, 2000u) << client->GetLastError();
    EXPECT_FALSE(client->GetLastError().empty());
    for (SOCKET s : fillers) closesocket(s);
    closesocket(listener);
}

TEST_F(NetClientTest, ConnectFailures) {
    // A port bound but not listening refuses connections; it stays bound through the cases,
    // so no other program on the machine can start listening on it meanwhile.
    int unusedPort = 0;
    const SOCKET probe = BindLoopbackSocket(unusedPort);

    const struct {
        const char* name;
        const char* host;
        int port;
    } cases[] = {
        {"nobody listening", "127.0.0.1", unusedPort},
        {"a name that does not resolve", "no-such-host.invalid", 1234},
        {"no host", nullptr, 1234},
        {"port 0", "127.0.0.1", 0},
        {"port 70000", "127.0.0.1", 70000},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(client->Connect(c.host, c.port)) << c.name;
        EXPECT_FALSE(client->GetLastError().empty()) << c.name;
        VersionRequest request;
        request.Build();
        EXPECT_FALSE(client->Send(&request)) << c.name << ": nothing to send on";
    }
    closesocket(probe);
    window->Pump(100);
    EXPECT_TRUE(window->replies.empty()) << "a failed connect sends nothing to the window";
}

TEST_F(NetClientTest, UnbuiltOrOversizedRequestsAreNotSent) {
    TestServer server({});
    ASSERT_TRUE(client->Connect("127.0.0.1", server.Port()));
    PublishRequest oversized;
    // 3000 UTF-16 units take 6000 bytes, more than a packet of 4096 can hold, so Build fails.
    oversized.AddChatEntry(1, std::u16string(3000, u'x'));
    EXPECT_FALSE(oversized.Build());
    EXPECT_FALSE(client->Send(&oversized));
    // The error must name the size limit, so that an oversized message can be told from one that
    // was never built.
    EXPECT_NE(client->GetLastError().find("4096"), std::string::npos) << client->GetLastError();
    PublishRequest unbuilt;
    EXPECT_FALSE(client->Send(&unbuilt));
    EXPECT_FALSE(client->Send(nullptr));
    client->Close();
    // The server records the connection even though nothing came over it, so one entry is expected
    // and it must be empty.
    const auto requests = server.WaitForRequests(1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].empty()) << "not a byte reached the server";
    window->Pump(100);
    EXPECT_TRUE(window->replies.empty()) << "no request was open, so no failure is reported";
}

// A reply already on its way to the window when Close starts is handled inside Close (which
// takes sent messages while it waits for the threads), also when this thread has looked at
// its queue since it came: whoever closes the client at exit must expect a handler to run then.
TEST_F(NetClientTest, AReplyOnItsWayIsHandledInsideClose) {
    TestServer server({SendBytes(HexBytes(VERSION_REPLY_HEX))});
    SendVersionRequest(server);
    const DWORD start = GetTickCount();
    while (!(HIWORD(GetQueueStatus(QS_SENDMESSAGE)) & QS_SENDMESSAGE) && GetTickCount() - start < 5000) Sleep(5);
    ASSERT_TRUE(window->replies.empty()) << "nothing handled before Close";
    bool closing = false;
    bool handledInClose = false;
    window->onReply = [&](const ReceivedReply&) { handledInClose = closing; };
    closing = true;
    client->Close();
    closing = false;
    window->onReply = nullptr;
    ASSERT_EQ(window->replies.size(), 1u);
    EXPECT_TRUE(handledInClose);
}

// A client of which one connection thread cannot be made.
class ThreadStarvedClient : public ServiceClient {
public:
    explicit ThreadStarvedClient(int failing) : failing_(failing) {}

protected:
    void* StartThread(ThreadProcedure procedure, void* start) override {
        return ++started_ == failing_ ? nullptr : ServiceClient::StartThread(procedure, start);
    }

private:
    int failing_;
    int started_ = 0;
};

// Connect fails, and the connection it made is let go: the server sees it closed.
TEST_F(NetClientTest, AConnectionWhoseThreadCannotStartIsLetGo) {
    for (int failing : {1, 2}) {
        TestServer server({});
        ThreadStarvedClient starved(failing);
        starved.SetMainWindow(window->Handle());
        EXPECT_FALSE(starved.Connect("127.0.0.1", server.Port())) << "thread " << failing;
        EXPECT_FALSE(starved.GetLastError().empty()) << "thread " << failing;
        EXPECT_EQ(starved.WaitingRequestType(), 0u) << "thread " << failing;
        const auto requests = server.WaitForRequests(1, 3000);
        ASSERT_EQ(requests.size(), 1u) << "thread " << failing << ": the connection stays open";
        EXPECT_TRUE(requests[0].empty()) << "thread " << failing;
    }
}

TEST_F(NetClientTest, DestroyingTheClientEndsItsThreads) {
    // The pause is longer than the 2000 ms bound below, so the destructor cannot pass merely
    // because the server hung up first.
    TestServer server({Pause(3000)});
    auto temporary = std::make_unique<ServiceClient>();
    temporary->SetMainWindow(window->Handle());
    ASSERT_TRUE(temporary->Connect("127.0.0.1", server.Port()));
    VersionRequest request;
    request.Build();
    ASSERT_TRUE(temporary->Send(&request));
    const DWORD start = GetTickCount();
    // The client is destroyed with its request still open, which in a running client would end in
    // a failure report; here the window must get none.
    temporary.reset();
    EXPECT_LT(GetTickCount() - start, 2000u);
    window->Pump(100);
    EXPECT_TRUE(window->replies.empty()) << "a closing client reports nothing";
}

}  // namespace
