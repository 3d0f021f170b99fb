// The link under Wine against the Skype simulator: attaching in each status, commands and
// replies, the chat message chain, the client's faults, its death and return, a restart, and
// two users exchanging datagrams.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "skypelink/SkypeLink.h"
#include "skypelink/SkypeWindowTransport.h"
#include "tests/skypelink/Simulator.h"

namespace {

using ::testing::internal::CaptureStdout;
using ::testing::internal::GetCapturedStdout;

// Short time-outs, so the faults below end quickly.
const SkypeWindowTimeouts TEST_TIMEOUTS{300, 1000};

// Keeps the replies that the base link does not keep.
class TestLink : public SkypeLink {
public:
    TestLink() : SkypeLink(CreateSkypeWindowTransport(TEST_TIMEOUTS)) {}
    // Disconnects here, while noted_ and lock_ still exist, because the link's thread may be
    // calling the overrides below until the disconnect returns.
    ~TestLink() override { Disconnect(); }
    // The three overrides note the reply first and then return the base link's result, so a noted
    // reply has arrived but has not necessarily been handled yet.
    bool OnMenuItem(const SkypeReply& reply) override {
        Note(reply);
        return SkypeLink::OnMenuItem(reply);
    }
    bool OnAvatar(const SkypeReply& reply) override {
        Note(reply);
        return SkypeLink::OnAvatar(reply);
    }
    bool OnNumberedReply(const SkypeReply& reply) override {
        Note(reply);
        return SkypeLink::OnNumberedReply(reply);
    }
    // Compares the whole reply text. The tests poll this from their own thread while replies are
    // noted on the link's thread, hence the lock.
    bool Noted(const std::string& text) {
        std::lock_guard<std::mutex> hold(lock_);
        for (const std::string& reply : noted_) {
            if (reply == text) return true;
        }
        return false;
    }

private:
    void Note(const SkypeReply& reply) {
        std::lock_guard<std::mutex> hold(lock_);
        noted_.emplace_back(ReplyText(reply));
    }
    std::mutex lock_;
    std::vector<std::string> noted_;
};

// Binary mode keeps the CR LF line ends, which the error log check below expects.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

// One simulator serves the whole suite, so its settings and transcript outlive each test. SetUp
// therefore puts the settings back and waits for old sessions to go before a test begins.
class SimulatorTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        sim = new Simulator;
        // A failed start is only remembered here; SetUp then fails each test with the simulator's
        // error text.
        started = sim->Start();
    }
    static void TearDownTestSuite() {
        delete sim;
        sim = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(started) << sim->Error();
        // Earlier tests may have left another attach mode or another user's route behind.
        sim->Ok("attach-mode ok");
        sim->Ok("route demo.a");
        // The programs of earlier tests have ended; the client notices within a moment.
        ASSERT_TRUE(WaitUntil([&] { return sim->AttachedSessions() == 0; })) << "programs of earlier tests";
        // The transcript runs on across tests. Taking its length last makes SawCommand look only
        // at what this test sends.
        since = sim->CommandCount();
    }
    // A link attached as user.
    std::unique_ptr<TestLink> Attach(const std::string& user = "demo.a") {
        // The route decides which user the next link attaches as, so it has to be set before
        // Connect.
        sim->Ok("route " + user);
        auto link = std::make_unique<TestLink>();
        EXPECT_TRUE(link->Connect());
        EXPECT_TRUE(WaitUntil([&] { return link->GetUserHandle() == user; })) << "no handle for " << user;
        return link;
    }
    // Waits for the command's transcript entry from this test on.
    bool SawCommand(const std::string& text, Simulator::Command* found = nullptr) {
        // Fetches the transcript anew on each poll and stops at the first entry whose text matches
        // in full; found is written only then.
        return WaitUntil([&] {
            for (const Simulator::Command& c : sim->Commands(since)) {
                if (c.text == text) {
                    if (found) *found = c;
                    return true;
                }
            }
            return false;
        });
    }

    // Static, since the suite's set-up runs before a fixture object exists and each test gets a
    // new object. The restart test also writes started.
    static Simulator* sim;
    static bool started;
    size_t since = 0;
};

Simulator* SimulatorTest::sim = nullptr;
bool SimulatorTest::started = false;

TEST_F(SimulatorTest, AttachLearnsTheUser) {
    auto link = std::make_unique<TestLink>();
    // The capture spans the wait for the handle, so the comparison below also shows that nothing
    // else was printed while attaching.
    CaptureStdout();
    EXPECT_TRUE(link->Connect());
    EXPECT_TRUE(WaitUntil([&] { return link->GetUserHandle() == "demo.a"; }));
    EXPECT_EQ(GetCapturedStdout(), "!!! Connected; to terminate issue #disconnect\n");
    EXPECT_TRUE(link->IsAttached());
    EXPECT_NE(link->GetOwnWindow(), 0u);
    EXPECT_TRUE(link->Disconnect());
    EXPECT_EQ(link->GetOwnWindow(), 0u);
    EXPECT_FALSE(link->IsAttached());
}

TEST_F(SimulatorTest, AttachStatusesOtherThanSuccess) {
    const struct {
        const char* mode;
        const char* line;
    } cases[] = {
        {"pending", "!!! Pending authorization\n"},
        {"refuse", "!!! Connection refused\n"},
        {"unavailable", "!!! Skype API not available\n"},
    };
    for (const auto& c : cases) {
        sim->Ok(std::string("attach-mode ") + c.mode);
        // Made anew in each round and destroyed at its end, so no link from one attach mode is
        // still connected in the next.
        TestLink link;
        CaptureStdout();
        link.Connect();  // the answer comes inside the broadcast
        EXPECT_EQ(GetCapturedStdout(), c.line) << c.mode;
        EXPECT_FALSE(link.IsAttached()) << c.mode;
        if (std::string(c.mode) == "pending") {
            // The grant attaches the waiting link without a second Connect.
            EXPECT_EQ(sim->Ok("grant"), "1");
            EXPECT_TRUE(WaitUntil([&] { return link.GetUserHandle() == "demo.a"; })) << "granted later";
        }
    }
}

TEST_F(SimulatorTest, AnAttachNamingAWindowThatIsGoneIsIgnored) {
    // The client answers nothing; the attach statuses below come from this test.
    sim->Ok("attach-mode unavailable");
    TestLink link;
    link.Connect();
    ASSERT_FALSE(link.IsAttached());
    const UINT attach = RegisterWindowMessageA("SkypeControlAPIAttach");
    const HWND own = reinterpret_cast<HWND>(link.GetOwnWindow());
    HWND gone = CreateWindowExW(0, L"STATIC", L"gone", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    HWND live = CreateWindowExW(0, L"STATIC", L"live", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(gone && live);
    DestroyWindow(gone);
    EXPECT_EQ(SendMessageW(own, attach, reinterpret_cast<WPARAM>(gone), 0), 1);
    EXPECT_FALSE(link.IsAttached()) << "a window that no longer exists cannot be attached";
    EXPECT_EQ(SendMessageW(own, attach, reinterpret_cast<WPARAM>(live), 0), 1);
    EXPECT_EQ(link.GetSkypeWindow(), reinterpret_cast<SkypeWindow>(live));
    link.Disconnect();
    DestroyWindow(live);
}

TEST_F(SimulatorTest, CommandsAndRepliesRoundTrip) {
    auto link = Attach();
    EXPECT_TRUE(link->SearchFriends());
    // The command returns before its reply has been handled, so results are polled for and not
    // read straight away.
    EXPECT_TRUE(WaitUntil([&] { return link->GetFriends() == std::vector<std::string>{"demo.b"}; }));
    Simulator::Command command;
    ASSERT_TRUE(SawCommand("SEARCH FRIENDS", &command));
    // 14 characters and the terminating zero.
    EXPECT_EQ(command.cbData, 15u);
    EXPECT_EQ(command.dwData, 1u);
    EXPECT_EQ(command.user, "demo.a");

    EXPECT_TRUE(link->RequestUiLanguage());
    EXPECT_TRUE(WaitUntil([&] { return link->GetUiLanguage() == "en"; }));
    EXPECT_TRUE(link->SendCommand("GET USER demo.b FULLNAME"));
    EXPECT_TRUE(WaitUntil(
        [&] { return link->FindUser("demo.b") && link->FindUser("demo.b")->fullName == "demo.b"; }));

    // A picture path with a blank goes as it stands.
    char here[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, here);
    const std::string picture = std::string(here) + "\\tessu 1.bmp";
    { std::ofstream(picture) << "BM"; }
    EXPECT_TRUE(link->SetAvatar(picture));
    EXPECT_TRUE(WaitUntil([&] { return link->Noted("AVATAR 1 " + picture); }));
    ASSERT_TRUE(SawCommand("SET AVATAR 1 " + picture, &command));
    // "SET AVATAR 1 " has 13 characters, and the terminating zero makes 14.
    EXPECT_EQ(command.cbData, picture.size() + 14);

    EXPECT_TRUE(link->CreateApplication("Lunket"));
    EXPECT_TRUE(WaitUntil([&] { return link->FindApplication("Lunket").has_value(); }));
    // The quotes inside the caption are sent unescaped between the outer ones, as the expected
    // command shows.
    EXPECT_TRUE(link->CreateMenuItem("PimloIntro", "chat", "Invite \"friends\"", picture, true));
    ASSERT_TRUE(SawCommand("CREATE MENU_ITEM PimloIntro CONTEXT chat CAPTION \"Invite \"friends\"\" ICON " +
                           picture + " ENABLED true"));
    // The click comes after the command was seen in the transcript, so the menu item is known to
    // the client by then.
    EXPECT_EQ(sim->Ok("user demo.a clicks PimloIntro with demo.b"), "1");
    EXPECT_TRUE(WaitUntil([&] { return link->Noted("MENU_ITEM PimloIntro CLICKED demo.b CONTEXT chat"); }));
}

TEST_F(SimulatorTest, ChatMessageChain) {
    auto link = Attach();
    // The two blanks in the text check that the body is not split or squeezed. The answer is the
    // new message's number.
    const int id = std::stoi(sim->Ok("user demo.b sends " + Simulator::Quote("hello  there") + " to demo.a"));
    ASSERT_TRUE(
        WaitUntil([&] { return link->FindMessage(id) && link->FindMessage(id)->status == "RECEIVED"; }));
    SkypeMessage message = *link->FindMessage(id);
    EXPECT_TRUE(message.RequestPartnerHandle());
    EXPECT_TRUE(message.RequestPartnerDisplayName());
    EXPECT_TRUE(message.RequestBody());
    // The body was requested last and replies arrive in order, so once it is there the handle and
    // the display name are too.
    EXPECT_TRUE(WaitUntil([&] { return link->FindMessage(id)->body == "hello  there"; }));
    // The earlier object is a copy and does not show replies that came after it was taken, so the
    // message is read again.
    message = *link->FindMessage(id);
    EXPECT_EQ(message.partnerHandle, "demo.b");
    EXPECT_EQ(message.partnerDisplayName, "demo.b Sim");

    // A message the user sends is reported SENDING, then SENT.
    EXPECT_TRUE(link->SendChatMessage(u"demo.b", u"gr\u00fc\u00dfe"));
    // The UTF-16 text goes out as UTF-8. The literal is split because "\x9fe" would be read as one
    // hex escape that swallows the e.
    ASSERT_TRUE(
        SawCommand("MESSAGE demo.b gr\xc3\xbc\xc3\x9f"
                   "e"));
    // The simulator numbers messages in sequence, so the one just sent follows the one received
    // above.
    EXPECT_TRUE(
        WaitUntil([&] { return link->FindMessage(id + 1) && link->FindMessage(id + 1)->status == "SENT"; }));
}

TEST_F(SimulatorTest, FaultyRepliesAreBoundedOrIgnored) {
    auto link = Attach();
    // Each fault is followed by a marker; replies arrive in order, so the fault was handled.
    int marker = 0;
    auto Deliver = [&](const std::string& options, const std::string& text) {
        EXPECT_EQ(sim->Ok("notify demo.a " + options + " " + Simulator::Quote(text)), "1")
            << text.substr(0, 40);
        const std::string language = "m" + std::to_string(++marker);
        sim->Ok("notify demo.a 'UI_LANGUAGE " + language + "'");
        EXPECT_TRUE(WaitUntil([&] { return link->GetUiLanguage() == language; })) << text.substr(0, 40);
    };
    Deliver("nozero", "USERS x.1, y.2");
    EXPECT_EQ(link->GetFriends(), (std::vector<std::string>{"x.1", "y.2"}));
    Deliver("", std::string("MESSAGE 9 BODY cut\0here", 23));
    EXPECT_EQ(link->FindMessage(9)->body, "cut");
    Deliver("foreign", "CURRENTUSERHANDLE mallory");
    EXPECT_EQ(link->GetUserHandle(), "demo.a");
    Deliver("", "MESSAGE 10 BODY \xc3\x28 not UTF-8");  // kept as bytes: the link converts nothing
    EXPECT_EQ(link->FindMessage(10)->body, "\xc3\x28 not UTF-8");
    Deliver("", "CURRENTUSERHANDLE \xc3\x28");
    EXPECT_EQ(link->GetUserHandle(), "\xc3\x28") << "kept as it came: what it can name is for others";

    // An ERROR over 16 KB is logged whole.
    const std::string longError = "ERROR 99 " + std::string(20000, 'x');
    Deliver("dwdata=7", longError);
    EXPECT_EQ(link->GetLastErrorCode(), 99);
    EXPECT_EQ(link->GetLastErrorText(), longError);
    EXPECT_NE(ReadFile("error_log.txt").find("Skype(7): " + longError + "\r\n"), std::string::npos);
}

TEST_F(SimulatorTest, RefusedCommandIsRetriedOnce) {
    auto link = Attach();
    sim->Ok("fail-sends 1");
    EXPECT_TRUE(link->SendCommand("PING"));
    std::vector<Simulator::Command> commands = sim->Commands(since);
    // The refused try and its retry are the only entries since SetUp, so attaching itself adds
    // none.
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].result, "refused");
    EXPECT_EQ(commands[1].result, "ok");

    // The discover before the retry attaches the link anew; the retry is refused all the same.
    sim->Ok("fail-sends 2");
    CaptureStdout();
    EXPECT_FALSE(link->SendCommand("PING"));
    EXPECT_EQ(GetCapturedStdout(), "!!! Connected; to terminate issue #disconnect\n!!! Disconnected\n");
    EXPECT_FALSE(link->IsAttached());
    // The next command discovers the client again.
    EXPECT_TRUE(link->SendCommand("PING"));
    EXPECT_TRUE(link->IsAttached());
}

TEST_F(SimulatorTest, HungClientDoesNotStopTheCaller) {
    auto link = Attach();
    sim->Ok("hang 6000");
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(link->SendCommand("PING"));
    auto waited =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    // The limit lies below the 6000 ms hang, so a command that sat out the hang would fail here,
    // while the short test time-outs leave ample room.
    EXPECT_LT(waited.count(), 5000) << "the command waited for the hung client";
    // Let the client finish what it was given before the next test.
    EXPECT_EQ(sim->Ok("ping"), "pong");
}

TEST_F(SimulatorTest, ClientDiesAndComesBack) {
    auto link = Attach();
    const SkypeWindow before = link->GetSkypeWindow();
    // Only the client goes; the control line keeps working, which is how it can be told to come
    // back.
    sim->Ok("die");
    CaptureStdout();
    EXPECT_FALSE(link->SendCommand("PING"));
    EXPECT_EQ(GetCapturedStdout(), "!!! Disconnected\n");
    // Started before the request, because the link prints its line while the simulator is still
    // busy with it, before the answer arrives.
    CaptureStdout();
    sim->Ok("come back");
    EXPECT_EQ(GetCapturedStdout(), "!!! Try connect now (API available); issue #connect\n");
    // No Connect is needed: the command finds the returned client by itself and attaches to its
    // new window.
    EXPECT_TRUE(link->SendCommand("PING"));
    EXPECT_NE(link->GetSkypeWindow(), before);
    EXPECT_TRUE(WaitUntil([&] { return link->GetUserHandle() == "demo.a"; }));
}

TEST_F(SimulatorTest, SimulatorRestartsWithAnotherWindow) {
    auto link = Attach();
    const SkypeWindow before = link->GetSkypeWindow();
    sim->Stop();
    // Stored in the suite's flag, so if the restart fails, later tests stop in SetUp instead of
    // talking to a dead simulator.
    started = sim->Start();
    ASSERT_TRUE(started) << sim->Error();
    // The old window is gone: the first try fails, the discover finds the new client.
    EXPECT_TRUE(link->SendCommand("PING"));
    EXPECT_NE(link->GetSkypeWindow(), before);
    EXPECT_TRUE(WaitUntil([&] { return link->GetUserHandle() == "demo.a"; }));
}

// A handler that waits for the UI thread (as the player's chat message does) while the UI
// thread disconnects: the disconnect handles the handler's message, so both finish.
class WaitingLink : public TestLink {
public:
    HWND uiWindow = nullptr;
    // A manual-reset event stays set once the handler has run, so the test may begin waiting
    // before or after that.
    HANDLE sending = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    // Written on the link's thread and read by the test only after Disconnect has ended that
    // thread, so it needs no lock.
    LRESULT answer = 0;
    ~WaitingLink() override {
        // The base destructor would disconnect too late: the event would be closed already, and
        // this class's handler could no longer be called.
        Disconnect();
        CloseHandle(sending);
    }
    bool OnUiLanguage(const SkypeReply& reply) override {
        // Signals first, since the next call blocks until the window's own thread handles the
        // message.
        SetEvent(sending);
        answer = SendMessageW(uiWindow, WM_USER, 0, 0);
        return SkypeLink::OnUiLanguage(reply);
    }
};

LRESULT CALLBACK AnswerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // 42 can be told from the 0 that answer starts with and that the default procedure returns for
    // WM_USER.
    return message == WM_USER ? 42 : DefWindowProcW(window, message, wParam, lParam);
}

TEST_F(SimulatorTest, DisconnectWhileAHandlerWaitsForTheUiThread) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = AnswerWindowProc;
    windowClass.lpszClassName = L"SkypeLinkTestUiWindow";
    RegisterClassW(&windowClass);
    // The window belongs to the test's thread, so a message sent from the link's thread is handled
    // only when the test's thread lets sent messages in.
    HWND uiWindow = CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                    nullptr, nullptr);
    ASSERT_NE(uiWindow, nullptr);
    WaitingLink link;
    // Set before Connect, because the handler may use it as soon as replies come in.
    link.uiWindow = uiWindow;
    link.Connect();
    ASSERT_TRUE(WaitUntil([&] { return link.GetUserHandle() == "demo.a"; }));
    sim->Ok("user demo.a language fr");
    // This wait does not handle sent messages, so the handler is still blocked, or about to block,
    // when Disconnect begins.
    ASSERT_EQ(WaitForSingleObject(link.sending, 10000), WAIT_OBJECT_0);
    EXPECT_TRUE(link.Disconnect());  // returns once the link thread has ended
    // Shows that the window procedure answered during the disconnect, the one step after the
    // signal in which this thread handled sent messages.
    EXPECT_EQ(link.answer, 42);
    EXPECT_EQ(link.GetOwnWindow(), 0u);
    DestroyWindow(uiWindow);
}

TEST_F(SimulatorTest, TwoUsersExchangeDatagrams) {
    auto a = Attach("demo.a");
    // Attach waits for the user handle, so the first link is settled as demo.a before the route
    // changes to demo.b.
    auto b = Attach("demo.b");
    EXPECT_TRUE(a->CreateApplication("Lunket"));
    EXPECT_TRUE(b->CreateApplication("Lunket"));
    ASSERT_TRUE(WaitUntil([&] { return a->FindApplication("Lunket") && b->FindApplication("Lunket"); }));
    EXPECT_TRUE(a->FindApplication("Lunket")->RequestConnectable());
    ASSERT_TRUE(WaitUntil([&] { return a->FindApplication("Lunket")->peers.count("demo.b") == 1; }));
    EXPECT_TRUE(a->FindApplication("Lunket")->ConnectUser("demo.b"));
    // Gives the stream to a user, or an empty string while the user is unknown or not yet
    // connected. It reads the application without a check, so it may run only after the wait above
    // has found both.
    auto Stream = [](TestLink& link, const std::string& user) {
        std::optional<SkypeApplication> application = link.FindApplication("Lunket");
        auto it = application->peers.find(user);
        return it == application->peers.end() || it->second.state != "CONNECTED" ? std::string()
                                                                                 : it->second.stream;
    };
    // Both ends are awaited, because each program sends on the stream name from its own peer
    // table.
    ASSERT_TRUE(WaitUntil([&] { return !Stream(*a, "demo.b").empty() && !Stream(*b, "demo.a").empty(); }));
    EXPECT_TRUE(a->FindApplication("Lunket")->SendDatagram(Stream(*a, "demo.b"), "QUERYCONFIGTIME:"));
    EXPECT_TRUE(WaitUntil(
        [&] { return b->FindApplication("Lunket")->peers["demo.a"].datagram == "QUERYCONFIGTIME:"; }));
    EXPECT_TRUE(b->FindApplication("Lunket")->SendDatagram(Stream(*b, "demo.a"), "CONFIGTIME:0 and more"));
    EXPECT_TRUE(WaitUntil(
        [&] { return a->FindApplication("Lunket")->peers["demo.b"].datagram == "CONFIGTIME:0 and more"; }));
    // When one program ends, the other hears that the stream closed and the user left.
    b.reset();
    // An empty table means more than a closed stream: a user who was still connectable would keep
    // an entry.
    EXPECT_TRUE(WaitUntil([&] { return a->FindApplication("Lunket")->peers.empty(); }));
}

}  // namespace
