// The application window: message routing to the top-level widgets as expected sequences,
// the widget list, the frame loop's exit and exception rules, and font file checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <stdexcept>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "framework/ui/Application.h"
#include "framework/platform/MessageBoxHook.h"
#include "framework/render/RenderOps.h"
#include "framework/render/RendererFactory.h"
#include "framework/render/direct3d8/D3DDevice.h"
#include "framework/text/FontCache.h"
#include "framework/text/GdiFont.h"
#include "framework/text/Text.h"
#include "framework/ui/Widget.h"
#include "tests/support/EndTestApplication.h"

// Deletes of watched blocks are counted and their memory kept, so a second delete of a
// widget shows as a count of 2 instead of a crash somewhere later.
namespace {
// A pointer and not a map object: it is null before any constructor runs, so operator delete can
// test it at any moment of the program, start and end included.
std::map<void*, int>* g_watchedDeletes = nullptr;
// The block must be the address that delete will later hand to operator delete, as the map is
// searched by it. Watching a block again sets its count back to 0.
void WatchDeletes(void* block) {
    if (!g_watchedDeletes) g_watchedDeletes = new std::map<void*, int>();
    (*g_watchedDeletes)[block] = 0;
}
// Throws std::out_of_range for a block that is not being watched.
int DeletesOf(void* block) { return g_watchedDeletes->at(block); }
// Ends the watch and frees the memory that operator delete held back. Call it after the counts
// have been read; the object's destructor has already run by then.
void ReleaseWatched(void* block) {
    g_watchedDeletes->erase(block);
    std::free(block);
}
}  // namespace

// Replaces the global operator for the whole program, so it must stand outside the unnamed
// namespace. Only delete is replaced, which relies on the library's operator new taking its memory
// from malloc.
void operator delete(void* block) noexcept {
    if (g_watchedDeletes) {
        const auto found = g_watchedDeletes->find(block);
        if (found != g_watchedDeletes->end()) {
            // The memory is kept, so no new object can get this address while it is watched, and a
            // second delete is sure to be counted against the same widget.
            ++found->second;
            return;
        }
    }
    std::free(block);
}
// Compilers may call the sized form where the size is known; without this one such deletes could
// go by uncounted.
void operator delete(void* block, size_t) noexcept { operator delete(block); }

namespace {

// One log for all probes, so that the order between widgets can be compared as well. Entries read
// "name:message number"; 256 is WM_KEYDOWN, 512 WM_MOUSEMOVE and 513 WM_LBUTTONDOWN.
std::vector<std::string> g_log;
std::vector<std::wstring> g_boxes;  // "title|text" of every message box shown

// Set as g_messageBoxFunction, so that no test stops to wait for a user. It answers as if OK had
// been pressed and writes a null title as "(none)".
int RecordBox(HWND, const wchar_t* text, const wchar_t* title, UINT) {
    g_boxes.push_back(std::wstring(title ? title : L"(none)") + L"|" + (text ? text : L""));
    return IDOK;
}

// A panel that logs every message offered to it and takes the messages it is told to.
class Probe : public Widget {
public:
    Probe(std::string name, std::vector<uint32_t> takes = {}) : name(std::move(name)), takes(std::move(takes)) {}
    ~Probe() override { g_log.push_back(name + " deleted"); }
    void OnCreate() override {}
    bool OnMessage(uint32_t message, MessageWParam wParam, MessageLParam lParam) override {
        g_log.push_back(name + ":" + std::to_string(message));
        // Runs before the probe decides whether to take the message, so a hook can close the panel
        // or throw from the middle of a dispatch.
        if (onMessage) onMessage(message);
        for (uint32_t m : takes)
            if (m == message) return true;
        return false;
    }
    void Draw() override { g_log.push_back(name + " drawn"); }

    std::string name;
    std::vector<uint32_t> takes;
    std::function<void(uint32_t)> onMessage;
};

class TestApp : public Application {
public:
    void Render() override {
        // Counted before the hook is called, so onRender sees 1 on the first frame.
        ++frames;
        if (onRender) onRender(frames);
    }
    // The state has to be recorded at this moment, because after Run a test could no longer tell
    // which of the two came first.
    void OnExit() override { rendererGoneAtExit = g_renderer == nullptr; }
    int frames = 0;
    bool rendererGoneAtExit = false;
    std::function<void(int)> onRender;
};

LPARAM Point(int x, int y) { return MAKELPARAM(x, y); }

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_log.clear();
        g_boxes.clear();
        g_messageBoxFunction = RecordBox;
        // Held by a plain pointer because one test deletes the application itself and sets this to
        // null.
        app = new TestApp();
        app->SetSize(300, 200);
        ASSERT_TRUE(app->Create(RENDERER_TYPE_OPENGL));
        ASSERT_NE(app->GetWindow(), nullptr);
    }
    void TearDown() override {
        EndTestApplication(app);
        delete app;
        // A quit or posted message left in the thread's queue would reach the loop of the next
        // test.
        DropThreadMessages();
        g_messageBoxFunction = nullptr;
    }

    // Adds frame widget F over the whole client area, then panels A, B, C (C front-most).
    void AddFramePanels(bool frontModal = false) {
        const Rect whole{0, 0, 300, 200};
        frameW = Add(new Probe("F"), whole);
        a = Add(new Probe("A"), Rect{10, 10, 110, 110});
        // Overlaps A between 50 and 110 on both axes, so (60, 60) lies in both and (20, 20) in A
        // alone. C touches neither.
        b = Add(new Probe("B"), Rect{50, 50, 150, 150});
        c = Add(new Probe("C"), Rect{200, 10, 290, 90}, frontModal);
        g_log.clear();
    }
    Probe* Add(Probe* p, Rect r, bool modal = false) {
        app->AddWidget(nullptr, L"", &r, modal, p);
        return p;
    }
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        // The window belongs to this thread, so SendMessageW calls the window procedure directly
        // and the log is complete when it returns.
        return SendMessageW(app->GetWindow(), message, wParam, lParam);
    }
    std::vector<std::string> Order() {
        std::vector<std::string> names;
        // The list runs from back to front. The cast holds because the widgets that these tests
        // add are all probes.
        for (Widget* w : app->widgets) names.push_back(static_cast<Probe*>(w)->name);
        return names;
    }

    // Sends a message from another thread and returns once it waits in the window's queue,
    // so the loop's next peek runs it.
    std::thread SendFromAnotherThread(UINT message) {
        HWND window = app->GetWindow();
        // The sender stays blocked until this thread handles the message, so the caller has to run
        // the loop before it joins the thread; the other way round both would wait for ever.
        std::thread sender([window, message] { SendMessageW(window, message, 0, 0); });
        while (!(LOWORD(GetQueueStatus(QS_SENDMESSAGE)) & QS_SENDMESSAGE)) Sleep(1);
        return sender;
    }

    TestApp* app = nullptr;
    Probe *frameW = nullptr, *a = nullptr, *b = nullptr, *c = nullptr;
};

using Log = std::vector<std::string>;

TEST_F(ApplicationTest, FirstWidgetIsTheFrameAndNeverModal) {
    const Rect whole{0, 0, 300, 200};
    Probe* first = Add(new Probe("F"), whole, true);
    // Both widgets ask to be modal and only this one stays so. The widget added last becomes the
    // active one and stands at the end of the list.
    Probe* second = Add(new Probe("A"), Rect{0, 0, 10, 10}, true);
    EXPECT_EQ(app->frameWidget, first);
    EXPECT_EQ(first->modal, 0) << "the frame widget's modal flag is cleared";
    EXPECT_EQ(second->modal, 1);
    EXPECT_EQ(app->activeWidget, second);
    EXPECT_EQ(Order(), (Log{"F", "A"}));
}

TEST_F(ApplicationTest, MessagesReachFrameThenActiveWidget) {
    AddFramePanels();
    Send(WM_KEYDOWN, 'X');
    EXPECT_EQ(g_log, (Log{"F:256", "C:256"})) << "numbers up to WM_USER go no further";

    g_log.clear();
    frameW->takes = {WM_KEYDOWN};
    // A message that a widget takes gives the result 1, and nobody after that widget is offered
    // it.
    EXPECT_EQ(Send(WM_KEYDOWN, 'X'), 1);
    EXPECT_EQ(g_log, (Log{"F:256"})) << "taken by the frame widget";

    g_log.clear();
    c->enabled = 0;
    frameW->takes.clear();
    Send(WM_KEYDOWN, 'X');
    EXPECT_EQ(g_log, (Log{"F:256"})) << "a disabled active widget is skipped";
}

TEST_F(ApplicationTest, NumbersAboveUserGoToEveryPanelFromTheFront) {
    AddFramePanels();
    // B still appears in the sequences below: the pass over the panels does not look at the
    // enabled flag.
    b->enabled = 0;
    const struct {
        const char* name;
        char taker;  // which panel takes message 1149, or 0
        Log expected;
        LRESULT result;
    } cases[] = {
        {"nobody takes it", 0, {"F:1149", "C:1149", "C:1149", "B:1149", "A:1149"}, 0},
        {"the disabled middle panel takes it", 'B', {"F:1149", "C:1149", "C:1149", "B:1149"}, 1},
        {"the back-most panel takes it", 'A', {"F:1149", "C:1149", "C:1149", "B:1149", "A:1149"}, 1},
    };
    for (const auto& one : cases) {
        g_log.clear();
        a->takes.clear();
        b->takes.clear();
        if (one.taker == 'A') a->takes = {1149};
        if (one.taker == 'B') b->takes = {1149};
        // 1149 is above WM_USER (1024), so after the frame and the active widget it goes to the
        // panels from front to back. C is both active and front-most and therefore sees it twice.
        // The pass stops at the first panel that takes it.
        EXPECT_EQ(Send(1149, 7, 0), one.result) << one.name;
        EXPECT_EQ(g_log, one.expected) << one.name;
    }
    g_log.clear();
    Send(WM_USER);
    EXPECT_EQ(g_log, (Log{"F:1024", "C:1024"})) << "WM_USER itself is not above WM_USER";
}

TEST_F(ApplicationTest, ClickOnABackPanelBringsItToTheFrontBeforeItHandlesIt) {
    AddFramePanels();
    // The point lies in A alone. After the frame and the active C, the message goes to the panel
    // under the mouse.
    Send(WM_MOUSEMOVE, 0, Point(20, 20));
    EXPECT_EQ(g_log, (Log{"F:512", "C:512", "A:512"}));
    EXPECT_EQ(Order(), (Log{"F", "A", "B", "C"})) << "a move never changes the order";

    g_log.clear();
    a->onMessage = [this](uint32_t m) {
        // Logged from inside the handler, because the log of messages alone would not show whether
        // A was raised before or after it got the click.
        if (m == WM_LBUTTONDOWN) g_log.push_back(app->activeWidget == a ? "A is active" : "A is not active");
    };
    Send(WM_LBUTTONDOWN, MK_LBUTTON, Point(20, 20));
    EXPECT_EQ(g_log, (Log{"F:513", "C:513", "A:513", "A is active"}));
    EXPECT_EQ(Order(), (Log{"F", "B", "C", "A"}));

    g_log.clear();
    // A is now the active panel and the one under the mouse, and must not get the click once for
    // each.
    Send(WM_LBUTTONDOWN, MK_LBUTTON, Point(20, 20));
    EXPECT_EQ(g_log, (Log{"F:513", "A:513", "A is active"}))
        << "a click inside the front-most panel is its own, offered once";

    g_log.clear();
    Send(WM_LBUTTONDOWN, MK_LBUTTON, Point(60, 60));
    EXPECT_EQ(g_log, (Log{"F:513", "A:513", "A is active"})) << "the front-most panel covers the one under it";

    g_log.clear();
    // A is hidden but still active, so it is offered the click first; the hit test then passes it
    // by and finds B, which is raised.
    a->visible = 0;
    Send(WM_LBUTTONDOWN, MK_LBUTTON, Point(60, 60));
    EXPECT_EQ(g_log, (Log{"F:513", "A:513", "A is active", "B:513"})) << "a hidden front panel covers nothing";
    EXPECT_EQ(Order(), (Log{"F", "C", "A", "B"}));
}

TEST_F(ApplicationTest, ModalFrontPanelKeepsClicksFromOtherPanels) {
    AddFramePanels(true);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, Point(20, 20));
    EXPECT_EQ(g_log, (Log{"F:513", "C:513"})) << "outside the modal panel only the frame widget and it see it";
    EXPECT_EQ(Order(), (Log{"F", "A", "B", "C"}));
    // A does lie under this point, but a modal panel in front hides the others from the hit test.
    EXPECT_EQ(app->HitTestWidgets(20, 20), nullptr);

    g_log.clear();
    Send(WM_LBUTTONDOWN, MK_LBUTTON, Point(250, 50));
    EXPECT_EQ(g_log, (Log{"F:513", "C:513"})) << "inside it, the click is the modal panel's";
}

TEST_F(ApplicationTest, HitTestSkipsFrameDisabledAndHiddenOnes) {
    AddFramePanels();
    EXPECT_EQ(app->HitTestWidgets(60, 60), b) << "front-most under the point";
    b->enabled = 0;
    EXPECT_EQ(app->HitTestWidgets(60, 60), a);
    // Only the frame widget covers this corner.
    EXPECT_EQ(app->HitTestWidgets(5, 195), nullptr) << "the frame widget is never hit";
    a->visible = 0;
    EXPECT_EQ(app->HitTestWidgets(60, 60), nullptr) << "a hidden panel is not hit";
    b->id = 77;
    EXPECT_EQ(app->FindWidget(77), b);
    EXPECT_EQ(app->FindWidget(78), nullptr);
}

TEST_F(ApplicationTest, RemovingPanelsHandsTheFrontToTheOneBelow) {
    AddFramePanels();
    app->RemoveWidget(c);
    EXPECT_EQ(g_log, (Log{"C deleted"}));
    EXPECT_EQ(app->activeWidget, b);
    // c points to a deleted widget here, so RemoveWidget may look the address up in the list but
    // must not read through it.
    app->RemoveWidget(c);  // no longer listed: nothing
    app->RemoveWidget(nullptr);
    // The frame widget is first in the list, so B stays last and stays active.
    app->RemoveWidget(frameW);
    EXPECT_EQ(app->frameWidget, nullptr);
    EXPECT_EQ(app->activeWidget, b) << "the last widget of the list comes to the front";
    app->RemoveWidget(a);
    app->RemoveWidget(b);
    EXPECT_EQ(app->activeWidget, nullptr) << "removing the last leaves no active widget";
    EXPECT_TRUE(app->widgets.empty());
}

TEST_F(ApplicationTest, PanelClosedInsideItsOwnHandlerIsDeletedAfterTheDispatch) {
    AddFramePanels();
    c->onMessage = [this](uint32_t m) {
        if (m != 1200) return;
        // Close unlinks the panel but leaves the object alive until the dispatch is over;
        // otherwise the rest of this handler, which belongs to the panel, would run in freed
        // memory.
        c->Close();
        g_log.push_back(app->IsListed(c) ? "C still listed" : "C unlinked");
    };
    Send(1200);
    EXPECT_EQ(g_log, (Log{"F:1200", "C:1200", "C unlinked", "B:1200", "A:1200", "C deleted"}))
        << "unlinked at once, not offered again, deleted once the dispatch returned";
    EXPECT_EQ(app->activeWidget, b);
}

TEST_F(ApplicationTest, DrawOrderIsBackToFrontThenActiveThenFrame) {
    AddFramePanels();
    // The order becomes F, B, C, A, with A active. B is hidden, so C is drawn first, then A, then
    // the frame.
    app->BringToFront(a);
    frameW->visible = 0;
    b->visible = 0;
    app->DrawWidgets();
    EXPECT_EQ(g_log, (Log{"C drawn", "A drawn", "F drawn"}))
        << "hidden panels are skipped but the frame widget is always drawn, last";
}

TEST_F(ApplicationTest, DeleteWidgetsKeepsOnlyTheFrameWidget) {
    AddFramePanels();
    app->DeleteWidgets();
    EXPECT_EQ(Order(), (Log{"F"}));
    // C was active and is deleted, so the pointer has to be cleared with it.
    EXPECT_EQ(app->activeWidget, nullptr);
    EXPECT_EQ(app->frameWidget, frameW);
}

TEST_F(ApplicationTest, SizeMessagesTrackTheClientAreaAndActivity) {
    const struct {
        WPARAM kind;
        bool active;
    } cases[] = {{SIZE_MINIMIZED, false}, {SIZE_RESTORED, true}, {SIZE_MAXHIDE, false}, {SIZE_MAXIMIZED, true}};
    for (const auto& c : cases) {
        // The procedure is called directly, so the flag follows the message's kind and not the
        // real state of the test window.
        app->WindowProc(app->GetWindow(), WM_SIZE, c.kind, MAKELPARAM(300, 200));
        EXPECT_EQ(app->active, c.active) << "WM_SIZE kind " << c.kind;
    }
    EXPECT_EQ(app->clientRect, (Rect{0, 0, 300, 200}));
}

TEST_F(ApplicationTest, LoopDrawsFramesAndEndsInOrder) {
    app->onRender = [](int frames) {
        // Posted from inside frame 3; the loop has to fetch it before it draws a fourth.
        if (frames == 3) PostQuitMessage(5);
    };
    EXPECT_EQ(app->Run(), 5);
    EXPECT_EQ(app->frames, 3);
    EXPECT_NE(app->frameTime, 0u);
    EXPECT_TRUE(app->rendererGoneAtExit) << "the renderer is destroyed before the exit hook";
    EXPECT_EQ(g_renderOps.FillRect, nullptr);
}

TEST_F(ApplicationTest, CloseMessageEndsTheLoopWithCodeZero) {
    PostMessageW(app->GetWindow(), WM_CLOSE, 0, 0);
    EXPECT_EQ(app->Run(), 0);
    // Read from the member itself, which still holds the old handle after the loop.
    EXPECT_FALSE(IsWindow(app->window)) << "WM_CLOSE also destroys the window";
}

TEST_F(ApplicationTest, StandardExceptionFromAHandlerEndsTheLoopWithItsText) {
    AddFramePanels();
    c->onMessage = [](uint32_t m) {
        if (m == 1300) throw std::runtime_error("handler broke");
    };
    PostMessageW(app->GetWindow(), 1300, 0, 0);
    try {
        app->Run();
        FAIL() << "Run returned";
    } catch (const char* text) {
        EXPECT_STREQ(text, "handler broke");
    }
}

TEST_F(ApplicationTest, StandardExceptionFromRenderEndsTheLoopWithItsText) {
    // Thrown from the frame and not from a message; it has to leave Run in the same way.
    app->onRender = [](int) { throw std::logic_error("render broke"); };
    try {
        app->Run();
        FAIL() << "Run returned";
    } catch (const char* text) {
        EXPECT_STREQ(text, "render broke");
    }
}

TEST_F(ApplicationTest, OtherExceptionsAreIgnoredAndTheLoopGoesOn) {
    AddFramePanels();
    // Neither an int nor a text is a std::exception. Even a const char*, the type Run itself
    // throws, is dropped when it comes from a handler.
    c->onMessage = [](uint32_t m) {
        if (m == 1301) throw 42;
        if (m == 1302) throw "a thrown text";
    };
    app->onRender = [](int frames) {
        // A frame that throws is counted too, and the loop has to go on to frame 3 for the quit to
        // be posted.
        if (frames == 1) throw 7;
        if (frames == 3) PostQuitMessage(9);
    };
    PostMessageW(app->GetWindow(), 1301, 0, 0);
    PostMessageW(app->GetWindow(), 1302, 0, 0);
    EXPECT_EQ(app->Run(), 9);
    EXPECT_GE(app->frames, 3);
}

TEST_F(ApplicationTest, ExceptionInASentMessageWaitsForTheLoop) {
    AddFramePanels();
    c->onMessage = [](uint32_t m) {
        if (m == 1303) throw std::runtime_error("sent before the loop");
    };
    // No exception may unwind through the system code that calls a window procedure. The procedure
    // therefore catches it, returns 0 and keeps it until the loop can raise it.
    EXPECT_EQ(Send(1303), 0) << "the exception does not cross the window procedure";
    try {
        app->Run();
        FAIL() << "Run returned";
    } catch (const char* text) {
        EXPECT_STREQ(text, "sent before the loop");
    }
}

TEST_F(ApplicationTest, QuitFetchedWithAnExceptionFromASentMessageStillEndsTheLoop) {
    AddFramePanels();
    c->onMessage = [](uint32_t m) {
        if (m == 1304) throw 42;  // ignored by the loop
    };
    app->onRender = [](int frames) {
        // A way out if the quit is lost: the loop then ends at frame 50 with 99, and the test
        // fails instead of hanging.
        if (frames == 50) PostQuitMessage(99);
    };
    PostQuitMessage(7);
    // A peek first runs the messages sent by other threads and then fetches a posted one. With
    // both waiting, the loop's first peek brings the exception and the quit together.
    std::thread sender = SendFromAnotherThread(1304);
    EXPECT_EQ(app->Run(), 7) << "the quit fetched in the same peek is not lost";
    sender.join();
}

TEST_F(ApplicationTest, MessageFetchedWithAnExceptionFromASentMessageIsHandledFirst) {
    AddFramePanels();
    c->onMessage = [](uint32_t m) {
        if (m == 1305) throw std::runtime_error("sent from another thread");
    };
    // Posted before the send, so that the peek which runs 1305 also fetches this message. It is
    // already off the queue when the exception is found and would be lost if it were not
    // dispatched first.
    PostMessageW(app->GetWindow(), 1306, 0, 0);
    std::thread sender = SendFromAnotherThread(1305);
    try {
        app->Run();
        // Not FAIL, which would return before the join below; destroying a thread that is still
        // joinable ends the whole program.
        ADD_FAILURE() << "Run returned";
    } catch (const char* text) {
        EXPECT_STREQ(text, "sent from another thread");
    }
    sender.join();
    EXPECT_NE(std::find(g_log.begin(), g_log.end(), "C:1306"), g_log.end()) << "the fetched message was dispatched";
}

// A panel whose destructor closes another panel, as a panel closing its dialog does.
class ClosingProbe : public Probe {
public:
    using Probe::Probe;
    ~ClosingProbe() override {
        // Reaches the application through the global pointer, which therefore must still be set
        // while the application deletes its widgets.
        if (closes) g_application->RemoveWidget(closes);
    }
    Widget* closes = nullptr;
};

TEST_F(ApplicationTest, DestructorDeletesEveryWidgetOnceWhenOneRemovesAnother) {
    const Rect r{0, 0, 50, 50};
    Probe* f = new Probe("F");
    ClosingProbe* panel = new ClosingProbe("P");
    Probe* dialog = new Probe("D");
    Probe* last = new Probe("E");
    const std::pair<Probe*, const char*> all[] = {{f, "F"}, {panel, "P"}, {dialog, "D"}, {last, "E"}};
    for (const auto& [p, name] : all) {
        app->AddWidget(nullptr, L"", &r, false, p);
        WatchDeletes(p);
    }
    // The list is F, P, D, E. Deleting P removes D from it halfway through, so a walk that kept
    // its old view of the list could delete D twice or miss E.
    panel->closes = dialog;  // listed after the panel
    DestroyWindow(app->GetWindow());
    delete app;
    // Keeps TearDown from deleting the application a second time.
    app = nullptr;
    for (const auto& [p, name] : all) EXPECT_EQ(DeletesOf(p), 1) << name;
    // A second loop, so that the counts of all four are read before any watch ends.
    for (const auto& [p, name] : all) ReleaseWatched(p);
}

TEST_F(ApplicationTest, FontFileMustExistInTheFontsFolder) {
    EXPECT_EQ(app->GetFontName(), L"mingliu.ttc");
    Text made;  // a text made before the change follows the new face
    ASSERT_TRUE(made.SetFont(g_renderer, app->GetFontName(), 12));
    EXPECT_TRUE(app->SetFontFile(L"MSGOTHIC.TTC"));
    EXPECT_EQ(app->GetFontName(), L"MSGOTHIC.TTC");
    EXPECT_EQ(FontCache().at(12).face, L"MSGOTHIC.TTC");
    EXPECT_TRUE(g_boxes.empty());

    EXPECT_FALSE(app->SetFontFile(L"nothere.ttf"));
    EXPECT_EQ(app->GetFontName(), L"MSGOTHIC.TTC") << "the font name stays";
    EXPECT_EQ(FontCache().at(12).face, L"MSGOTHIC.TTC") << "and so does the texts' face";
    made.ReleaseFont();
    ASSERT_EQ(g_boxes.size(), 1u);
    const std::wstring& box = g_boxes[0];
    // Only the end of the text is compared, because the path of the Windows folder in front of it
    // depends on the machine.
    const std::wstring tail = L"\\Fonts\\nothere.ttf\nFont does not exist";
    EXPECT_EQ(box.rfind(L"(none)|", 0), 0u) << "no title";
    ASSERT_GE(box.size(), tail.size());
    EXPECT_EQ(box.substr(box.size() - tail.size()), tail);
}

TEST(ApplicationCreate, RendererTypesChooseTheirInterfaceAndOthersPreferDirect3D) {
    const struct {
        const char* name;
        int32_t type;
        int32_t mode;
    } cases[] = {{"type 1: Direct3D 8 only", RENDERER_TYPE_DIRECT3D8, RENDER_MODE_DIRECT3D8},
                 {"type 2: OpenGL only", RENDERER_TYPE_OPENGL, RENDER_MODE_OPENGL},
                 {"any other type: Direct3D 8 first", 0, RENDER_MODE_DIRECT3D8}};
    for (const auto& c : cases) {
        TestApp app;
        ASSERT_TRUE(app.Create(c.type)) << c.name;
        EXPECT_EQ(g_renderer->mode, c.mode) << c.name;
        // Ends this application before the next round creates another, since the renderer and the
        // window class are shared by the process.
        EndTestApplication(&app);
    }
}

TEST(ApplicationCreate, WithoutDirect3DTypeOneFailsAndOthersFallBackToOpenGl) {
    g_boxes.clear();
    g_messageBoxFunction = RecordBox;
    // The faults are global and outlast this test, so the flag is cleared again at the end.
    D3DFaults().failCreate = true;  // as on a machine without Direct3D 8
    {
        TestApp app;
        EXPECT_FALSE(app.Create(RENDERER_TYPE_DIRECT3D8));
        EXPECT_EQ(g_boxes, (std::vector<std::wstring>{L"Error|Initial device failed"}));
        EXPECT_EQ(g_renderer, nullptr);
        EndTestApplication(&app);
    }
    g_boxes.clear();
    {
        TestApp app;
        EXPECT_TRUE(app.Create(0)) << "any other type falls back to OpenGL";
        EXPECT_EQ(g_renderer->mode, RENDER_MODE_OPENGL);
        EXPECT_TRUE(g_boxes.empty()) << "the test display's OpenGL has large textures";
        EndTestApplication(&app);
    }
    D3DFaults().failCreate = false;
    g_messageBoxFunction = nullptr;
}

// A lost device: the frame loop calls the fonts' lost-device handling, the renderer's reset,
// then the fonts' reset-device handling, after every failed present until the device is back.
TEST(ApplicationLoop, LostDeviceRecoveryNotifiesTheFontsAroundTheReset) {
    D3DFaults() = D3DDeviceFaults{};
    TestApp app;
    ASSERT_TRUE(app.Create(RENDERER_TYPE_DIRECT3D8));
    auto* device = static_cast<D3DDevice*>(g_renderer->device);
    {
        Text label;
        ASSERT_TRUE(label.SetFont(g_renderer, L"SSERIFE.FON", 12));
        label.SetText(L"lost and found");
        // Frame 1's present is lost and the device cannot be reset yet; frame 2's is lost and
        // then it can be; frame 3 presents.
        D3DFaults().present = {D3DERR_DEVICELOST, D3DERR_DEVICELOST};
        D3DFaults().cooperativeLevel = {D3DERR_DEVICELOST, D3DERR_DEVICENOTRESET};
        std::vector<uint64_t> paintedAtStart;
        std::vector<int> resetsAtStart;
        app.onRender = [&](int frames) {
            paintedAtStart.push_back(label.GetGdiFont()->PaintedTexts());
            resetsAtStart.push_back(device->GetResetCount());
            label.Draw(10, 30, Colour::FromArgb(0xFFFFFFFF));
            if (frames == 4) PostQuitMessage(0);
        };
        EXPECT_EQ(app.Run(), 0);
        ASSERT_GE(paintedAtStart.size(), 4u);
        EXPECT_EQ(paintedAtStart[0], 0u);
        EXPECT_EQ(paintedAtStart[1], 1u) << "painted in frame 1";
        EXPECT_EQ(paintedAtStart[2], 1u) << "kept through frame 1's lost present";
        EXPECT_EQ(paintedAtStart[3], 1u) << "and through frame 2's, and the reset after it";
        EXPECT_EQ(resetsAtStart[1], 0) << "not reset while it cannot be";
        EXPECT_EQ(resetsAtStart[2], 1) << "reset once it can be";
        EXPECT_EQ(resetsAtStart[3], 1);
        label.ReleaseFont();
    }
    EXPECT_TRUE(FontCache().empty());
    UnregisterClassW(g_windowClassName, GetModuleHandleW(nullptr));
    D3DFaults() = D3DDeviceFaults{};
}

TEST(ApplicationCreate, WindowIsTheOstrelClassWithTheRequestedClientSize) {
    TestApp app;
    app.SetSize(654, 537);
    ASSERT_TRUE(app.Create(RENDERER_TYPE_OPENGL));
    // The class and title the editor's second instance and the updater look the window up by.
    // Asked of this window itself: a search of the desktop may find another test program's.
    wchar_t className[16] = {}, title[16] = {};
    GetClassNameW(app.GetWindow(), className, 16);
    GetWindowTextW(app.GetWindow(), title, 16);
    EXPECT_STREQ(className, L"Ostrel");
    EXPECT_STREQ(title, L"Ostrel");
    RECT client = {};
    GetClientRect(app.GetWindow(), &client);
    EXPECT_EQ(client.right, 654);
    EXPECT_EQ(client.bottom, 537);
    EXPECT_EQ(static_cast<uint32_t>(GetWindowLongW(app.GetWindow(), GWL_STYLE)) & (WS_POPUP | WS_MINIMIZEBOX),
              static_cast<uint32_t>(WS_POPUP | WS_MINIMIZEBOX));
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    ASSERT_TRUE(GetClassInfoExW(GetModuleHandleW(nullptr), L"Ostrel", &wc));
    EXPECT_EQ(wc.style, APPLICATION_CLASS_STYLE);
    EndTestApplication(&app);
}

}  // namespace
