// The actor demo: the editor-sized window with the sample avatar drawn as the editor draws
// it (left), its RenderFrame canvas as the editor's preview makes it (top right), and the
// player's build of the same avatar rendered into its transparent canvas (bottom right).
// At start it writes sheets of both builds' canvases as PNG files beside itself (or into the
// folder given as its argument), and it logs every step, and the time Draw takes a frame,
// to the diagnostics log.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "avatar/actor/ActorImageCache.h"
#include "avatar/actor/ActorTextFont_win.h"
#include "avatar/actor/BubbleRenderer.h"
#include "avatar/actor/GlyphActorFont.h"
#include "avatar/actor/WindowActorHost_win.h"
#include "avatar/catalogue/Catalogue.h"
#include "avatar/catalogue/ItemImage.h"
#include "framework/io/DiagnosticsLog.h"
#include "framework/platform/MessageBoxHook.h"
#include "framework/platform/Win32.h"
#include "framework/render/ImageRecord.h"
#include "framework/render/RenderOps.h"
#include "framework/strings/AnsiConversion.h"
#include "framework/strings/Utf8Conversion.h"
#include "framework/text/FontFolder.h"
#include "framework/text/Text.h"
#include "framework/ui/Application.h"
#include "tools/actordemo/DemoScene.h"
#include "tools/actordemo/DemoSheets.h"

namespace {

// Runs a scene of two actors in one window and measures the drawing of one of them. WinMain
// settles the sheet folder, creates and shapes the window and enters the message loop; OnCreate
// loads data, images and fonts before it builds the scene that uses them. Each Render lets the
// scene move on, draws the editor's actor directly and then shows both canvases as textures.
// Finish messages return through WindowProc to the scene, which times its next step by them.
// WM_CLOSE releases the scene and its resources while the renderer still exists.
constexpr int32_t WIDTH = 654, HEIGHT = 537, CORNER = 11;
constexpr int32_t TITLE_HEIGHT = 28;
// Where the avatar's origin is, so that its frame is centred in the left area.
constexpr int32_t ACTOR_X = 205 - 64 - 104, ACTOR_Y = 300 - 64 - 50;
constexpr int32_t CANVAS_SHOWN = 224;  // the canvases, scaled a little
// CANVAS_X comes to 654 - 224 - 10 = 420. The upper canvas ends at 36 + 224 = 260 and its label is
// placed at 274, just above the lower canvas at 284; that one ends at 508, with its label at 522
// inside the height of 537.
constexpr int32_t CANVAS_X = WIDTH - CANVAS_SHOWN - 10, EDITOR_CANVAS_Y = 36, PLAYER_CANVAS_Y = 284;
constexpr const wchar_t* FACE = L"mingliu.TTC";  // Latin, Chinese and Japanese
constexpr uint32_t TIMING_EVERY = 250;           // frames between two timing lines

// The colour stays set in the renderer afterwards, so code that draws an image next has to set
// white again, as Render and ShowCanvas do.
void Fill(Rect r, uint32_t argb) {
    RenderSetColour(Colour::FromArgb(argb));
    RenderFillRect(r);
}

// The result has no trailing backslash: C:\demo\actordemo.exe gives C:\demo. Copying unit by unit
// into a u16string works because wchar_t holds UTF-16 units on Windows.
std::string ProgramFolder() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    folder.resize(folder.find_last_of(L'\\') == std::wstring::npos ? 0 : folder.find_last_of(L'\\'));
    return WideToUtf8(std::u16string(folder.begin(), folder.end()));
}

// The editor's host: the finish message to the main window, the bubbles with Text-backed
// name tags, a bubble font on Text.
class EditorHost : public WindowActorHost {
public:
    HWND MainWindow() override { return g_application ? g_application->GetWindow() : nullptr; }
    BubbleRenderer* Bubbles() override { return &bubbles; }
    ActorFont* BubbleFont() override { return font.get(); }

    // Needs g_renderer to exist. It stops at the first font that fails and leaves what was set up
    // before in place; OnCreate turns the false into an exception.
    bool Open() {
        bubbles.LoadBubbleSprites(true);
        for (int32_t size : {11, 12, 13}) {
            auto text = std::make_unique<ActorTextFont>();
            if (!text->Open(g_renderer, FACE, size)) return false;
            bubbles.SetTextObject(size, std::move(text));
        }
        font = std::make_unique<ActorTextFont>();
        return font->Open(g_renderer, FACE, 12);
    }
    // Afterwards BubbleFont returns null, so the actors that use this host must be gone by then;
    // ReleaseEverything destroys the scene first for that reason.
    void Close() {
        bubbles.Release();
        font.reset();
    }

    BubbleRenderer bubbles;
    std::unique_ptr<ActorTextFont> font;
};

class DemoApp : public Application {
public:
    explicit DemoApp(std::string sheetFolder) : sheetFolder(std::move(sheetFolder)) {}

    // The scene comes last because its Start already dresses both actors from the catalogue and
    // gives them text to say. Avatar data or a font that fails to load ends the start with an
    // exception.
    void OnCreate() override {
        const std::string folder = ProgramFolder();
        InitImageLock();
        if (!LoadAvatarData(folder, "pimlo.dat", false)) throw std::runtime_error(LastCatalogueError());
        LoadBadgeImages();
        if (!editorHost.Open()) throw std::runtime_error("the font mingliu.TTC cannot be opened");
        playerBubbles.LoadBubbleSprites(false);
        const std::string face = AnsiFontFilePath(FACE);
        if (!playerFont.Open(face, face, 12)) throw std::runtime_error("the font mingliu.TTC cannot be opened");
        for (Text* t : {&title, &label})
            if (!t->SetFont(g_renderer, FACE, t == &title ? 13 : 11)) throw std::runtime_error("no font");

        // Sheets that cannot be written are only logged, and the demo goes on without them.
        if (!sheetFolder.empty() && !WriteCanvasSheets(sheetFolder, &editorHost, &playerHost))
            DiagnosticsLog::Write("sheets", {{"written", 0}, {"folder", sheetFolder}});
        else if (!sheetFolder.empty())
            DiagnosticsLog::Write("sheets", {{"written", 1}, {"folder", sheetFolder}});
        scene = std::make_unique<DemoScene>(&editorHost, &playerHost);
        scene->Start(0, GetTickCount());
        LogStep();
    }

    LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == MSG_ACTION_DONE) {
            // The scene is null until OnCreate has built it and again after WM_CLOSE, while
            // messages may still arrive. The cast keeps the low 16 bits, which is enough for keys
            // such as 1354 or 4046.
            if (scene) scene->OnActionDone(static_cast<uint16_t>(wParam), GetTickCount());
            DiagnosticsLog::Write("done", {{"action", static_cast<int32_t>(wParam)}});
            return 0;
        }
        if (message == WM_CLOSE) ReleaseEverything();  // textures and fonts before the renderer goes
        // Escape is posted as WM_CLOSE so that it takes the same way through ReleaseEverything as
        // any other close.
        if (message == WM_KEYDOWN && wParam == VK_ESCAPE) PostMessageW(hwnd, WM_CLOSE, 0, 0);
        return Application::WindowProc(hwnd, message, wParam, lParam);
    }

    void Render() override {
        if (!scene) return;
        const uint32_t now = GetTickCount();
        const int32_t stepBefore = scene->StepIndex(), outfitBefore = scene->OutfitIndex();
        scene->Tick(now);
        // Tick moves on by at most one step a call, so comparing before and after logs each step
        // once.
        if (scene->StepIndex() != stepBefore || scene->OutfitIndex() != outfitBefore) LogStep();

        // Painting goes from back to front: background, title bar, left panel, avatar, canvases
        // and labels. Later parts cover earlier ones, so the order matters.
        Fill(Rect{0, 0, WIDTH, HEIGHT}, 0xFFE9E4D8u);
        Fill(Rect{0, 0, WIDTH, TITLE_HEIGHT}, 0xFF2B4A6Fu);
        title.SetText(L"G_Actor: the editor's build and the player's");
        title.Draw(12, 19, Colour::FromArgb(0xFFFFFFFFu));
        Fill(Rect{10, 36, CANVAS_X - 10, HEIGHT - 10}, 0xFFF7F4EEu);

        // The avatar as the editor panel draws it, timed: the time this thread spends in Draw
        // (the GL driver renders on threads of its own).
        RenderSetColour(Colour::FromArgb(0xFFFFFFFFu));
        LARGE_INTEGER t0, t1, frequency;
        QueryPerformanceCounter(&t0);
        scene->Editor().Draw(ACTOR_X, ACTOR_Y);
        QueryPerformanceCounter(&t1);
        QueryPerformanceFrequency(&frequency);
        // Counter ticks divided by ticks per second give seconds: 20000 ticks at 10 MHz are 0.002
        // s.
        const double spent = static_cast<double>(t1.QuadPart - t0.QuadPart) / static_cast<double>(frequency.QuadPart);
        drawTime += spent;
        drawWorst = std::max(drawWorst, spent);
        // The count is raised before the test, so the first timing line comes with frame 250 and
        // each line covers exactly 250 frames.
        if (++frames % TIMING_EVERY == 0) LogTiming();

        // The canvases are made after the second counter reading, so RenderFrame and the texture
        // upload do not count towards the Draw time.
        ShowCanvas(scene->Editor().RenderFrame(), editorCanvas, EDITOR_CANVAS_Y, false);
        ShowCanvas(scene->Player().RenderFrame(), playerCanvas, PLAYER_CANVAS_Y, true);
        DrawLabels();
    }

private:
    // A canvas as a texture, remade every frame (the editor's preview does the same).
    void ShowCanvas(const uint8_t* pixels, ImageRecord& record, int32_t y, bool chequer) {
        // The texture of the frame before is released first; without this, each frame would leave
        // two textures behind.
        ReleaseImageTexture(&record.texture);
        record.texture = CreateImageTexture(ACTOR_CANVAS_SIDE, ACTOR_CANVAS_SIDE, pixels);
        // The record takes the size shown, not the size of the canvas, and this is what scales the
        // image when it is drawn.
        record.width = record.height = CANVAS_SHOWN;
        // 224 / 16 gives 14 tiles a side, which cover the area without a rest. They are drawn
        // before the canvas, so they show through where it is transparent.
        if (chequer)
            for (int32_t r = 0; r < CANVAS_SHOWN / 16; ++r)
                for (int32_t c = 0; c < CANVAS_SHOWN / 16; ++c)
                    Fill(Rect{CANVAS_X + c * 16, y + r * 16, CANVAS_X + c * 16 + 16, y + r * 16 + 16},
                         (r + c) % 2 ? 0xFFD8D8D8u : 0xFFF4F4F4u);
        RenderSetColour(Colour::FromArgb(0xFFFFFFFFu));
        DrawImageRecord(record, CANVAS_X, y);
    }

    // One Text serves all the labels, so each SetText must be followed by its Draw before the next
    // SetText replaces the words.
    void DrawLabels() {
        const Colour ink = Colour::FromArgb(0xFF303840u);
        label.SetText(L"RenderFrame, the editor's build");
        label.Draw(CANVAS_X, EDITOR_CANVAS_Y + CANVAS_SHOWN + 14, ink);
        label.SetText(L"RenderFrame, the player's build");
        label.Draw(CANVAS_X, PLAYER_CANVAS_Y + CANVAS_SHOWN + 14, ink);
        const G_Actor& a = scene->Editor();
        // CurrentAction can be null; the label then shows key 0 and 0 frames.
        const int32_t key = a.CurrentAction() ? a.CurrentAction()->key : 0;
        const std::wstring line = L"Draw: action " + std::to_wstring(key) + L", facing " +
                                  std::to_wstring(a.GetInfo()->GetDirection()) + L", frame " +
                                  std::to_wstring(a.CurrentFrameIndex() + 1) + L" of " +
                                  std::to_wstring(a.CurrentAction() ? a.CurrentAction()->frames.size() : 0) +
                                  L"; finish messages " + std::to_wstring(scene->FinishMessages());
        label.SetText(line);
        label.Draw(20, HEIGHT - 22, ink);
        const DemoStep& s = scene->CurrentStep();
        // Indices count from 0 and are shown from 1: outfit 0 with step index 8 reads "Outfit 1,
        // step 9/18: action 1354, English".
        std::string step = "Outfit " + std::to_string(scene->OutfitIndex() + 1) + ", step " +
                           std::to_string(scene->StepIndex() + 1) + "/" + std::to_string(scene->StepCount()) +
                           (s.kind == DemoStep::TURN ? ": turning" : ": action " + std::to_string(s.action));
        if (s.text) step += std::string(", ") + s.language;
        const std::u16string wide = Utf8ToWide(step);
        label.SetText(std::wstring(wide.begin(), wide.end()));
        label.Draw(20, HEIGHT - 40, ink);
    }

    // Reads the scene without a null check, so it may be called only once the scene has been
    // started.
    void LogStep() {
        const DemoStep& s = scene->CurrentStep();
        DiagnosticsLog::Write("step", {{"outfit", scene->OutfitIndex()},
                                       {"index", scene->StepIndex()},
                                       {"kind", s.kind == DemoStep::TURN ? "turn" : "play"},
                                       {"action", s.action},
                                       {"direction", scene->Editor().GetInfo()->GetDirection()},
                                       {"text", s.text ? WideToUtf8(s.text) : std::string()}});
    }

    // With 0.5 s summed over 250 frames, draw_us is 2000. Sum and worst value are cleared so that
    // each line speaks only for its own frames.
    void LogTiming() {
        DiagnosticsLog::Write("timing", {{"frames", static_cast<int32_t>(TIMING_EVERY)},
                                         {"draw_us", static_cast<int32_t>(drawTime * 1e6 / TIMING_EVERY)},
                                         {"draw_worst_us", static_cast<int32_t>(drawWorst * 1e6)}});
        drawTime = 0;
        drawWorst = 0;
    }

    // The scene goes first because its actors were given pointers to the two hosts, whose bubbles
    // and fonts are released below. Render and WindowProc check for the null scene this leaves.
    void ReleaseEverything() {
        scene.reset();
        ReleaseImageTexture(&editorCanvas.texture);
        ReleaseImageTexture(&playerCanvas.texture);
        ReleaseImageTexture(&BadgeImageB.texture);
        ReleaseActorImageCaches();
        editorHost.Close();
        playerBubbles.Release();
        title.ReleaseFont();
        label.ReleaseFont();
    }

    std::string sheetFolder;
    EditorHost editorHost;
    BubbleRenderer playerBubbles;
    GlyphActorFont playerFont{[] { return static_cast<uint32_t>(GetTickCount()); }};
    // Keeps the addresses of the two members above; as members are destroyed in reverse order,
    // those outlive this host, and both hosts outlive the scene declared below.
    PlainActorHost playerHost{&playerBubbles, &playerFont};
    std::unique_ptr<DemoScene> scene;
    ImageRecord editorCanvas, playerCanvas;
    Text title, label;
    double drawTime = 0, drawWorst = 0;  // seconds
    uint32_t frames = 0;
};

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
    try {
        DiagnosticsLog::SetProgram("actordemo");
        // The sheets go into the folder named on the command line, else beside the program.
        std::string sheets = commandLine ? commandLine : "";
        while (!sheets.empty() && (sheets.back() == ' ' || sheets.back() == '"')) sheets.pop_back();
        while (!sheets.empty() && (sheets.front() == ' ' || sheets.front() == '"')) sheets.erase(0, 1);
        if (sheets.empty()) sheets = ProgramFolder();
        // Built inside the try, so an exception from its construction is reported below; being
        // static, it lives on until the process exits.
        static DemoApp app(sheets);
        app.SetSize(WIDTH, HEIGHT);
        if (!app.Create(RENDERER_TYPE_OPENGL)) return 0;
        HWND window = app.GetWindow();
        // On a screen of 1920 by 1080 this gives (1920 - 654) / 2 = 633 and (1080 - 537) / 2 =
        // 271.
        MoveWindow(window, (GetSystemMetrics(SM_CXSCREEN) - WIDTH) / 2, (GetSystemMetrics(SM_CYSCREEN) - HEIGHT) / 2,
                   WIDTH, HEIGHT, FALSE);
        // The region leaves out its right and bottom edges, so one is added to keep the last
        // column and row of the window.
        HRGN region = CreateRoundRectRgn(0, 0, WIDTH + 1, HEIGHT + 1, CORNER, CORNER);
        // After a successful SetWindowRgn the system owns the region and it must not be deleted
        // here; only a refused one still belongs to the program.
        if (region && !SetWindowRgn(window, region, TRUE)) DeleteObject(region);
        ShowWindow(window, SW_SHOWNORMAL);
        return app.Run();
    } catch (const std::exception& error) {
        // Widening the message byte by byte is exact for ASCII text.
        ShowMessageBox(nullptr, std::wstring(error.what(), error.what() + std::strlen(error.what())).c_str(), nullptr,
                       MB_OK);
    } catch (const char* text) {
        ShowMessageBox(nullptr, text ? std::wstring(text, text + std::strlen(text)).c_str() : L"", nullptr, MB_OK);
    } catch (...) {
        ShowMessageBox(nullptr, L"Unknown Error,the App will shutdown!", nullptr, MB_OK);
    }
    return 0;
}
