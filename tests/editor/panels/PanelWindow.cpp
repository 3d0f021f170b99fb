// The editor panel's window test bed.
#include "tests/editor/panels/PanelWindow.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "avatar/actor/ActorBaseInfo.h"
#include "avatar/catalogue/Catalogue.h"
#include "avatar/catalogue/ItemImage.h"
#include "editor/panels/ChatSequence.h"
#include "editor/shell/EditorGlobals.h"
#include "framework/render/RenderOps.h"
#include "framework/render/RendererFactory.h"
#include "framework/skin/SkinStore.h"
#include "framework/ui/Control.h"
#include "tests/support/EndTestApplication.h"

namespace panelwindow {

// Builds a live application window for each test, with skin, catalogue, strings and an avatar, and
// takes it down afterwards. SetUp loads the data first, then makes the avatar, and adds the panel
// last, over a frame widget. The avatar's clock and the application's frame time both follow the
// fixture's now, which Frames moves on before each draw.
int32_t FakeFont::GetWidthOfFirst(int32_t count) const {
    int32_t w = 0;
    for (int32_t i = 0; i < count && i < static_cast<int32_t>(text.size()); ++i) {
        const char16_t c = text[static_cast<size_t>(i)];
        const bool narrow = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
        w += narrow ? 6 : (c == u' ' ? 4 : 12);
    }
    return w;
}

void PanelWindowTest::SetUp() {
    g_focusedControl = nullptr;
    const char* stage = std::getenv("STAGE_DIR");
    ASSERT_TRUE(stage) << "STAGE_DIR is not set";
    app = new TestApp();
    SetShell(app);
    app->folder = stage;
    // Widens byte by byte, which gives the right name for ASCII paths.
    app->folderW = std::wstring(app->folder.begin(), app->folder.end());
    app->endpoints.webBase = "http://127.0.0.1/";
    std::wcscpy(g_windowClassName, L"PanelTestWindow");
    std::wcscpy(g_windowTitle, L"PanelTestWindow");
    app->SetSize(654, 537);
    ASSERT_TRUE(app->Create(RENDERER_TYPE_OPENGL));
    ASSERT_TRUE(g_skinStore.Load(stage)) << g_skinStore.Error();
    // Static, so the catalogue and image lock are set up once per program, while the rest is built
    // anew for each test. The flag is set after the load, so a failed load is tried again by the
    // next test.
    static bool catalogue = false;
    if (!catalogue) {
        InitImageLock();
        ASSERT_TRUE(LoadAvatarData(stage, "avatar.dat", true)) << LastCatalogueError();
        catalogue = true;
    }
    ASSERT_TRUE(app->strings.Load(app->folder + "\\data\\lang.bin")) << app->strings.Error();
    app->strings.SetLanguage(STRING_LANGUAGE_ENGLISH);

    boost::shared_ptr<ActorBaseInfo> info(new ActorBaseInfo());
    info->SetBaseAction(DEFAULT_BASE_ACTION);
    info->SetColourIndex(4);
    g_actor.reset(new G_Actor(app, ActorPolicy::Editor()));
    g_actor->SetInfo(info);
    // The lambda reads now through this, so the avatar must go before the fixture does; TearDown
    // resets it.
    g_actor->SetClock([this] { return now; });
    g_actor->LoadFromInfo(true);
    g_actor->PlayAction(DEFAULT_BASE_ACTION, 0, true);
    TheChatSequence().Clear();

    app->frameTime = now;
    const Rect whole{0, 0, 654, 537};
    app->AddWidget(nullptr, L"", &whole, false, new Widget());  // the frame widget
    panel = static_cast<RecordingPanel*>(app->AddWidget(nullptr, L"", &whole, false, new RecordingPanel()));
}

void PanelWindowTest::TearDown() {
    g_focusedControl = nullptr;
    // TearDown runs even when an ASSERT ended SetUp, and without STAGE_DIR that happens before app
    // is made.
    if (!app) return;
    app->DeleteWidgets();
    g_actor.reset();
    g_skinStore.ClearCache();
    EndTestApplication(app);
    delete app;
    app = nullptr;
    TheChatSequence().Clear();
    DropThreadMessages();
}

void PanelWindowTest::ClickPart(int32_t part) {
    const Control* control = panel->Part(part);
    ASSERT_NE(control, nullptr) << "part " << part;
    Click((control->rect.left + control->rect.right) / 2, (control->rect.top + control->rect.bottom) / 2);
}

void PanelWindowTest::Frames(int frames) {
    for (int i = 0; i < frames; ++i) {
        // Five frames from the start value take the clock from 100000 to 100100.
        now += 20;
        app->frameTime = now;
        panel->Draw();
    }
}

void PanelWindowTest::SetClipboard(const std::wstring& text) {
    ASSERT_TRUE(OpenClipboard(app->GetWindow()));
    EmptyClipboard();
    // Counts the terminating null that CF_UNICODETEXT needs: "abc" takes (3 + 1) * 2 = 8 bytes.
    const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
    std::memcpy(GlobalLock(block), text.c_str(), bytes);
    GlobalUnlock(block);
    // Once this succeeds the system owns the block, so it is not freed here.
    SetClipboardData(CF_UNICODETEXT, block);
    CloseClipboard();
}

}  // namespace panelwindow
