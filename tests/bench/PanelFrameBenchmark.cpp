// Editor frame benchmark (a program, not a test): the editor's whole frame - title frame,
// editor panel and the dressed, speaking avatar - on each of the panel's nine pages, filled
// as a user fills them, drawn through the OpenGL renderer as the frame loop draws it. Prints
// the processor time per frame of the drawing thread and of the whole process, and the wall
// time, with the frame benchmark's method (GetThreadTimes and GetProcessTimes over warm
// frames).
//   wine panel_frame_benchmark.exe <stage folder> [frames]
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <memory>
#include <string>

#include "avatar/actor/ActorBaseInfo.h"
#include "avatar/actor/ActorTextFont_win.h"
#include "avatar/actor/BubbleRenderer.h"
#include "avatar/actor/WindowActorHost_win.h"
#include "avatar/catalogue/Catalogue.h"
#include "avatar/catalogue/ItemImage.h"
#include "editor/dialogs/TitleFrame.h"
#include "editor/panels/ActionSearch.h"
#include "editor/panels/ChatSequence.h"
#include "editor/panels/EditorPanel.h"
#include "editor/shell/EditorGlobals.h"
#include "editor/shell/EditorShell.h"
#include "framework/platform/Win32.h"
#include "framework/render/RenderOps.h"
#include "framework/render/RendererFactory.h"
#include "framework/skin/SkinStore.h"
#include "framework/ui/Application.h"
#include "tests/editor/shell/QuietShell.h"

namespace {

// Measures what drawing each editor page costs, in a real OpenGL window with the real widgets.
// After the window, data, fonts, avatar and widgets are set up, Fill prepares the panel's model
// for a page, untimed frames warm it up, and CpuNow and WallMs are read around a run of Frame
// calls. One BenchApp object serves as application, actor host and shell, so the widgets and the
// avatar share its window, bubble sprites and font.
class BenchApp : public Application, public WindowActorHost, public QuietShell {
public:
    HWND MainWindow() override { return window; }
    BubbleRenderer* Bubbles() override { return &bubbles; }
    ActorFont* BubbleFont() override { return &font; }
    void Render() override { DrawWidgets(); }

    BubbleRenderer bubbles;
    ActorTextFont font;
};

// Joins the two 32-bit halves into one count of 100 ns units; high 1 and low 0 make 4294967296
// units, about 429.5 seconds.
uint64_t Units(const FILETIME& t) {
    return (uint64_t(t.dwHighDateTime) << 32) | t.dwLowDateTime;
}

void CpuNow(uint64_t& thread, uint64_t& process) {
    FILETIME created, exited, kernel, user;
    // Zeroed first, so that a call that fails leaves 0 and not an indeterminate value.
    thread = process = 0;
    if (GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user))
        thread = Units(kernel) + Units(user);
    if (GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user))
        process = Units(kernel) + Units(user);
}

// Only the difference of two results means anything. At 10,000,000 ticks a second, 25,000 ticks
// are 2.5 ms.
double WallMs() {
    LARGE_INTEGER f, now;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&now);
    return 1000.0 * double(now.QuadPart) / double(f.QuadPart);
}

void Frame(BenchApp& app) {
    // Set before drawing, so that code reading frameTime during Render sees this frame's tick.
    // RenderPresent belongs to the frame, so time spent waiting there shows in the wall figure.
    app.frameTime = GetTickCount();
    RenderClear();
    RenderBeginFrame();
    app.Render();
    RenderPresent();
}

// Each page as a user leaves it: choices made, the chat sequence of four entries.
void Fill(EditorPanel& panel, int32_t page) {
    EditorPanelModel& model = panel.model;
    // Starts one page short and lets NextPage make the change, so that its own work is done too.
    // Page 0 is entered from 8, the last page, and not from -1. The selections come afterwards, so
    // a reset in NextPage could not undo them.
    model.page = page - 1;
    if (page == 0) model.page = 8;
    model.NextPage();
    if (page == 0) {
        model.backdropSel1 = 1;
        model.backdropSel2 = 3;
        model.bodyColour = 20;
        model.backdropHover1 = 4;
    } else if (page <= 6) {
        model.itemSel = 1;
        model.colourSel = page <= 5 ? 7 : -1;
        model.itemHover = 4;
    } else if (page == 7) {
        // The sequence outlives this call; clearing it keeps the entries at four however often the
        // page is filled.
        ChatSequence& chat = TheChatSequence();
        chat.Clear();
        // An entry holds the action's index plus one: index 0 is stored as 1.
        for (int32_t key : {1354, 1355, 1357, 1371})
            chat.Append({ActionIndexOfKey(key) + 1, u"Hello, \u4f60\u597d, \u3053\u3093\u306b\u3061\u306f"});
        model.chatRow = 1;
        model.actionSel = 2;
        model.actionHover = 5;
    }
    if (g_actor) g_actor->Say(u"Hello \u4f60\u597d", 0, 1000000);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: panel_frame_benchmark <stage folder> [frames]\n");
        return 2;
    }
    // atoi gives 0 for text that is no number; the lower limit of 1 keeps the divisions by frames
    // valid.
    const int frames = argc > 2 ? std::max(1, std::atoi(argv[2])) : 300;
    BenchApp app;
    SetShell(&app);
    app.folder = argv[1];
    app.folderW = std::wstring(app.folder.begin(), app.folder.end());
    std::wcscpy(g_windowClassName, L"PanelFrameBenchmark");
    app.SetSize(654, 537);
    if (!app.Create(RENDERER_TYPE_OPENGL) || !g_skinStore.Load(app.folder)) {
        std::fprintf(stderr, "panel_frame_benchmark: no OpenGL window or no UI images in %s\n", argv[1]);
        return 1;
    }
    ShowWindow(app.GetWindow(), SW_SHOW);
    InitImageLock();
    if (!LoadAvatarData(app.folder, "avatar.dat", true) ||
        !app.strings.Load(app.folder + "\\data\\lang.bin")) {
        std::fprintf(stderr, "panel_frame_benchmark: no sample data in %s\n", argv[1]);
        return 1;
    }
    app.strings.SetLanguage(STRING_LANGUAGE_ENGLISH);
    LoadBadgeImages();
    app.bubbles.LoadBubbleSprites(true);
    // Ownership of these fonts passes to the bubble renderer, by size. The font opened below is a
    // separate one, which BubbleFont hands out and main closes itself.
    for (int32_t size : {11, 12, 13}) {
        auto font = std::make_unique<ActorTextFont>();
        font->Open(g_renderer, app.GetFontName(), size);
        app.bubbles.SetTextObject(size, std::move(font));
    }
    app.font.Open(g_renderer, app.GetFontName(), 12);
    boost::shared_ptr<ActorBaseInfo> info(new ActorBaseInfo());
    info->SetBaseAction(DEFAULT_BASE_ACTION);
    info->SetColourIndex(4);
    g_actor.reset(new G_Actor(&app, ActorPolicy::Editor()));
    g_actor->SetInfo(info);
    g_actor->LoadFromInfo(true);
    g_actor->SetBackdrop(7, 2);
    g_actor->SetBackdrop(8, 2);
    for (int32_t item : {1, 18, 8, 10, 13}) {
        if (const ItemRecord* record = FindItem(item)) g_actor->WearItem(record->slot, item, record->colour);
    }
    g_actor->SetAccessory(4);
    g_actor->PlayAction(DEFAULT_BASE_ACTION, 0, true);

    const Rect whole{0, 0, 654, 537};
    app.AddWidget(nullptr, L"", &whole, false, new TitleFrame());
    auto* panel = static_cast<EditorPanel*>(app.AddWidget(nullptr, L"", &whole, false, new EditorPanel()));

    std::printf("editor frame, OpenGL, %d frames a page: ms per frame (UI thread CPU, process CPU, wall)\n",
                frames);
    double busiest = 0;
    int busiestPage = -1;
    for (int32_t page = 0; page < 9; ++page) {
        Fill(*panel, page);
        for (int i = 0; i < 30; ++i) Frame(app);  // thumbnails made, glyphs cached
        uint64_t t0, p0, t1, p1;
        CpuNow(t0, p0);
        const double w0 = WallMs();
        for (int i = 0; i < frames; ++i) Frame(app);
        const double wall = WallMs() - w0;
        CpuNow(t1, p1);
        // From 100 ns units to milliseconds, then per frame: 15,000,000 units over 300 frames are
        // 1500 ms, or 5 ms each. The process figure also counts threads other than this one.
        const double thread = (t1 - t0) / 1e4 / frames, process = (p1 - p0) / 1e4 / frames;
        std::printf("  page %d: %7.3f %7.3f %7.3f\n", page, thread, process, wall / frames);
        // A tie keeps the earlier page. If no page shows any thread time, the page printed stays
        // -1.
        if (thread > busiest) busiest = thread, busiestPage = page;
    }
    std::printf("busiest: page %d, %.3f ms of UI-thread CPU per frame (the frame period is 20 ms)\n",
                busiestPage, busiest);
    // The widgets and the avatar go before the sprites and fonts they draw with, and the avatar
    // before app, whose address it was given.
    app.DeleteWidgets();
    g_actor.reset();
    app.bubbles.Release();
    app.font.Close();
    g_skinStore.ClearCache();
    return 0;
}
