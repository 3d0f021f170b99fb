// The Winsock client against servers on a test thread: the bytes on the wire, replies in
// pieces, a server that answers too late, a cancel that never closes a socket the worker did
// not open or closes one twice, and a stop that does not wait for a silent server.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <map>

#include "player/net/HttpPostRequest.h"
#include "player/net/HttpRequestBytes.h"
#include "player/net/ReportQueue.h"
#include "tests/player/net/HttpTestServer.h"

namespace {

// The length matches the five bytes of "1,2,3", so a client can finish without waiting for the
// server to close.
const char* const OK_REPLY = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\n1,2,3";

TEST(HttpPostRequest, SendsTheRequestBytesAndReadsTheReply) {
    HttpTestServer server({SendText(OK_REPLY)});
    HttpPostRequest request;
    request.SetOptions(true, 5000);
    // Base ends in a slash, so the path is added without one, yet goes out as
    // "/server/Key_Play.aspx".
    ASSERT_TRUE(request.Send(server.Base() + "server/Key_Play.aspx", "cid=12"));
    std::string body;
    ASSERT_TRUE(request.ReplyBody(body));
    EXPECT_EQ(body, "1,2,3");
    const auto received = server.WaitForConnections(1);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], BuildPostRequest("127.0.0.1", "/server/Key_Play.aspx", "cid=12"));
    EXPECT_EQ(request.LastUrl().port, std::stoi(server.Base().substr(17)));
}

TEST(HttpPostRequest, RepliesInPiecesAndRepliesThatAreRefused) {
    struct Case {
        const char* name;
        std::vector<HttpServerStep> script;
        bool sent;
        const char* body;  // null: no reply body
    } cases[] = {
        {"the body in a second packet",
         {SendText("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\n"), PauseFor(200), SendText("1,2,3")},
         true,
         "1,2,3"},
        {"chunked",
         {SendText("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\n1,\r\n"), PauseFor(100),
          SendText("3\r\n2,3\r\n0\r\n\r\n")},
         true,
         "1,2,3"},
        {"ended by the close", {SendText("HTTP/1.0 200 OK\r\n\r\n1,2"), CloseConnection()}, true, "1,2"},
        {"after an interim reply in a packet of its own",
         {SendText("HTTP/1.1 100 Continue\r\n\r\n"), PauseFor(100), SendText(OK_REPLY)},
         true,
         "1,2,3"},
        {"bare LF line ends",
         {SendText("HTTP/1.1 200 OK\nContent-Length: 4\n\nab\r\n\r\ncd"), CloseConnection()},
         false,
         nullptr},
        {"not found", {SendText("HTTP/1.1 404 Not Found\r\nContent-Length: 5\r\n\r\n1,2,3")}, false, nullptr},
        {"no blank line", {SendText("HTTP/1.1 200 OK\r\n1,2,3"), CloseConnection()}, false, nullptr},
        {"closed before the length",
         {SendText("HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\n1,2"), CloseConnection()},
         false,
         nullptr},
        {"too long",
         {SendText("HTTP/1.1 200 OK\r\n\r\n" + std::string(HTTP_MAX_REPLY_BYTES, 'x'))},
         false,
         nullptr},
    };
    for (const Case& c : cases) {
        HttpTestServer server(c.script);
        HttpPostRequest request;
        request.SetOptions(true, 5000);
        EXPECT_EQ(request.Send(server.Base() + "api/x.aspx?fid=1", ""), c.sent) << c.name;
        std::string body;
        EXPECT_EQ(request.ReplyBody(body), c.body != nullptr) << c.name;
        if (c.body) {
            EXPECT_EQ(body, c.body) << c.name;
        }
    }
}

TEST(HttpPostRequest, ALateReplyIsNotStored) {
    // The script runs for each of the two connections, so both replies come after 600 ms: well
    // within the first limit of 5000 ms, but too late for the second of 150 ms.
    HttpTestServer server({PauseFor(600), SendText(OK_REPLY)}, 2);
    HttpPostRequest request;
    request.SetOptions(true, 5000);
    ASSERT_TRUE(request.Send(server.Base() + "a", ""));  // an earlier reply that must not linger
    request.SetOptions(true, 150);
    EXPECT_FALSE(request.Send(server.Base() + "b", ""));
    std::string body;
    EXPECT_FALSE(request.ReplyBody(body));
    server.WaitForConnections(2);  // the late reply has been sent and the connection is over
    EXPECT_FALSE(request.ReplyBody(body));
}

// Socket calls that record which thread opened, shut down and closed which socket.
struct SocketLog {
    struct Call {
        char what;  // 'o'pen, 's'hutdown, 'c'lose
        SOCKET socket;
        DWORD thread;
    };
    // Static, because SocketCalls takes plain function pointers, which cannot carry an object. The
    // lock is needed since the worker and the caller of Send both add records.
    static std::mutex lock;
    static std::vector<Call> calls;
    static void Add(char what, SOCKET s) {
        std::lock_guard<std::mutex> hold(lock);
        calls.push_back({what, s, GetCurrentThreadId()});
    }
    static SOCKET WSAAPI Open(int family, int type, int protocol) {
        const SOCKET s = socket(family, type, protocol);
        // Recorded after the call, as the socket's number is not known before. A failed open is
        // recorded as well.
        Add('o', s);
        return s;
    }
    static int WSAAPI Close(SOCKET s) {
        // Recorded before the close: once closed, the number may be given out again, and the
        // record could then land behind that of a new socket. It also makes sure the record is
        // there when the server sees the connection end.
        Add('c', s);
        return closesocket(s);
    }
    static int WSAAPI Shutdown(SOCKET s, int how) {
        Add('s', s);
        return shutdown(s, how);
    }
    // Hands over the records and leaves the list empty, so a test that calls this first does not
    // see the calls of earlier tests.
    static std::vector<Call> Take() {
        std::lock_guard<std::mutex> hold(lock);
        std::vector<Call> taken;
        taken.swap(calls);
        return taken;
    }
};
std::mutex SocketLog::lock;
std::vector<SocketLog::Call> SocketLog::calls;
const SocketCalls RECORDING_CALLS{&SocketLog::Open, &SocketLog::Close, &SocketLog::Shutdown};

TEST(HttpPostRequest, ACancelShutsTheWorkersSocketDownAndOnlyTheWorkerClosesIt) {
    SocketLog::Take();
    // The server holds its reply until Release, so the 200 ms limit below is sure to run out and
    // force the cancel.
    HttpTestServer server({WaitForRelease(), SendText(OK_REPLY)});
    HttpPostRequest request(RECORDING_CALLS);
    request.SetOptions(true, 200);
    const DWORD caller = GetCurrentThreadId();
    EXPECT_FALSE(request.Send(server.Base() + "held", ""));
    server.Release();
    server.WaitForConnections(1);  // the worker has closed its end

    const auto calls = SocketLog::Take();
    ASSERT_FALSE(calls.empty());
    // The first call has to be the open, because its socket and thread are the measure for all the
    // checks that follow.
    ASSERT_EQ(calls.front().what, 'o');
    const SOCKET opened = calls.front().socket;
    const DWORD worker = calls.front().thread;
    EXPECT_NE(worker, caller);
    std::map<char, int> byCaller;
    int closes = 0;
    bool closed = false;
    for (const auto& call : calls) {
        EXPECT_EQ(call.socket, opened) << call.what << ": only the worker's socket is touched";
        // Tested before closed is set below, so the close itself passes, while a second close or a
        // late shutdown fails.
        EXPECT_FALSE(closed) << call.what << " after the close";
        if (call.thread == caller) ++byCaller[call.what];
        if (call.what == 'c') {
            ++closes;
            closed = true;
            EXPECT_EQ(call.thread, worker) << "closed by the worker";
        }
    }
    EXPECT_EQ(closes, 1);
    // A kind of call that the caller did not make is absent from the map, and operator[] then
    // reads it as 0.
    EXPECT_EQ(byCaller['s'], 1) << "the cancel shuts the socket down";
    EXPECT_EQ(byCaller['c'], 0);
    EXPECT_EQ(
        std::count_if(calls.begin(), calls.end(), [](const SocketLog::Call& c) { return c.what == 'o'; }), 1);
}

// The end of the program: a request that waits for a silent server ends at once, long before
// its time-out, and no request goes out after it.
TEST(HttpPostRequest, StopEndsTheRequestUnderWayAtOnceAndRefusesTheNextOnes) {
    HttpTestServer server({WaitForRelease(), SendText(OK_REPLY)}, 2);
    HttpPostRequest request;
    request.SetOptions(true, 60000);
    auto sent = std::async(std::launch::async, [&] { return request.Send(server.Base() + "held", ""); });
    ASSERT_TRUE(server.WaitForRequest());
    request.Stop();
    const bool ended = sent.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    server.Release();  // lets a Send that did not stop end, so that the test can
    EXPECT_TRUE(ended) << "the request waited for the server after the stop";
    EXPECT_FALSE(sent.get());
    std::string body;
    EXPECT_FALSE(request.ReplyBody(body));
    EXPECT_FALSE(request.Send(server.Base() + "after", ""));
    EXPECT_EQ(server.WaitForConnections(1).size(), 1u) << "nothing more reached the server";
}

TEST(HttpPostRequest, AddressesItCannotServeAreRefusedWithoutASocket) {
    SocketLog::Take();
    HttpPostRequest request(RECORDING_CALLS);
    request.SetOptions(false, 1000);
    const std::string refused[] = {
        "https://127.0.0.1/x",
        "ftp://127.0.0.1/x",
        "http://127.0.0.1:0/x",
        "http://127.0.0.1:70000/x",
        "http://user@127.0.0.1/x",
        "http://127.0.0.1:80x/",
        "http://127.0.0.1/a b",
        "http://127.0.0.1/a\r\nX: 1",
        "http:///x",
        "http://127.0.0.1/" + std::string(URL_PATH_FIELD, 'p'),
    };
    for (const std::string& url : refused) EXPECT_FALSE(request.Send(url, "cid=1")) << url;
    EXPECT_TRUE(SocketLog::Take().empty());
}

TEST(HttpPostRequest, ANameThatCannotBeResolvedOrAClosedPortFails) {
    HttpPostRequest request;
    request.SetOptions(false, 3000);
    EXPECT_FALSE(request.Send("http://no-such-host.invalid/x", "cid=1"));
    const RefusingPort closed;
    EXPECT_FALSE(request.Send(closed.Base() + "x", "cid=1"));
}

TEST(ReportQueue, PostingDoesNotWaitForAStalledServer) {
    HttpTestServer server({WaitForRelease(), SendText("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nOK")}, 2);
    // Declared before the queue that uses it, so it is destroyed after the queue.
    HttpPostRequest client;
    ReportQueue reports(client);
    ASSERT_TRUE(QueueAdvertiserReport(reports, server.Base(), DataServerReport::KEY_PLAY, u"7"));
    ASSERT_TRUE(QueueAdvertiserReport(reports, server.Base(), DataServerReport::AD_PLAY, u"8"));
    // Both posts returned while the server still holds the first report.
    EXPECT_TRUE(server.WaitForConnections(0).empty());
    // Without this the wait for two finished connections below would not end.
    server.Release();
    const auto received = server.WaitForConnections(2);
    ASSERT_EQ(received.size(), 2u);
    // The reports arrive in the order they were posted, each with its id as cid.
    EXPECT_EQ(received[0], BuildPostRequest("127.0.0.1", "/server/key_play.aspx", "cid=7"));
    EXPECT_EQ(received[1], BuildPostRequest("127.0.0.1", "/server/ad_play.aspx", "cid=8"));
}

}  // namespace
