// The widget gallery: one panel with every control of the toolkit in each state, its texts
// from lang.bin; F2 switches to the next of the five languages (with that language's font).
//
//   gallery.exe [--language N] [--shot FILE.bmp]
//
// With --shot the gallery draws a few frames with the pointer over a button (so its tooltip
// shows), saves the window's picture as a BMP file and ends. Each language shown is told to
// the diagnostics log as "gallery page index=<language>" once its first frame is on screen.
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

#include "framework/io/DiagnosticsLog.h"
#include "framework/platform/MessageBoxHook.h"
#include "framework/platform/Win32.h"
#include "framework/render/RenderOps.h"
#include "framework/skin/SkinStore.h"
#include "framework/strings/AnsiConversion.h"
#include "framework/strings/StringTable.h"
#include "framework/text/LanguageFonts.h"
#include "framework/text/Text.h"
#include "framework/ui/Application.h"
#include "tools/gallery/GalleryPanel.h"
// clang-format off
#include <shellapi.h>  // CommandLineToArgvW, after the Windows types
// clang-format on

namespace {

constexpr int32_t WIDTH = 654;
constexpr int32_t HEIGHT = 537;
constexpr int SHOT_FRAME = 4;
constexpr uint32_t GROUND = 0xFFF4F6FAu;
constexpr uint32_t HINT = 0xFF6C7585u;

const wchar_t* const HINTS[] = {L"F2：下一種語言", L"F2：下一种语言", L"F2: next language", L"F2：次の言語",
                                L"F2 : langue suivante"};

class GalleryApp;

// The key that switches the language and its hint; the frame widget, so drawn last.
class Backdrop : public Widget {
public:
    Backdrop(GalleryApp& app, int32_t language) : app(app), language(language) {}
    void OnCreate() override {}
    bool OnMessage(uint32_t message, MessageWParam wParam, MessageLParam lParam) override;
    void Draw() override {
        text->SetText(HINTS[language]);
        text->Draw(18, rect.bottom - 4, Colour::FromArgb(HINT));
        RenderSetColour(Colour::FromArgb(0xFFFFFFFFu));
    }

private:
    GalleryApp& app;
    int32_t language;
};

class GalleryApp : public Application {
public:
    std::string programFolder;
    std::wstring shotPath;
    int32_t language = STRING_LANGUAGE_ENGLISH;

    void OnCreate() override {
        if (!g_skinStore.Load(programFolder)) throw g_skinStore.Error();
        strings.Load(programFolder + "\\data\\lang.bin");
        Build();
    }

    // A new language takes effect once every text of the old one has let its font go.
    void NextLanguage() {
        pendingLanguage = (language + 1) % LANGUAGE_COUNT;
        stage = STAGE_TEAR_DOWN;
    }

    void Render() override {
        if (stage == STAGE_REBUILD) {
            language = pendingLanguage;
            Build();
            stage = STAGE_SHOWING;
        }
        if (framesShown++ == 1) DiagnosticsLog::Page(language);  // the first frame is presented
        RenderSetColour(Colour::FromArgb(GROUND));
        RenderFillRect(Rect{0, 0, WIDTH, HEIGHT});
        DrawWidgets();
        if (stage == STAGE_TEAR_DOWN) {
            TearDown();  // deleted when this frame's dispatch ends
            stage = STAGE_REBUILD;
        }
        if (!shotPath.empty() && ++frames == SHOT_FRAME) {
            g_renderOps.SaveBitmap(0, 0, WIDTH, HEIGHT, shotPath.c_str());
            PostQuitMessage(0);
        } else if (!shotPath.empty() && frames == 1) {
            PointAtTooltipButton();
        }
    }

    void OnExit() override {
        TearDown();
        g_skinStore.ClearCache();
    }

private:
    enum Stage { STAGE_SHOWING, STAGE_TEAR_DOWN, STAGE_REBUILD };

    void Build() {
        framesShown = 0;
        strings.SetLanguage(language);
        SetFontFile(ToWString(FontFileForLanguage(language)));
        const Rect whole{0, 0, WIDTH, HEIGHT};
        AddWidget(nullptr, L"", &whole, false, new Backdrop(*this, language));
        const Rect area{12, 10, WIDTH - 12, HEIGHT - 22};
        panel = static_cast<GalleryPanel*>(
            AddWidget(nullptr, L"", &area, false, new GalleryPanel(strings, language)));
    }

    void TearDown() {
        panel = nullptr;
        while (!widgets.empty()) RemoveWidget(widgets.back());
    }

    void PointAtTooltipButton() {
        if (!panel) return;
        const Rect target = panel->TooltipTarget();
        POINT point{target.left + target.Width() / 2, target.top + target.Height() / 2};
        SendMessageW(GetWindow(), WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y));
        ClientToScreen(GetWindow(), &point);
        SetCursorPos(point.x, point.y);
    }

    StringTable strings;
    GalleryPanel* panel = nullptr;
    Stage stage = STAGE_SHOWING;
    int32_t pendingLanguage = 0;
    int frames = 0;
    int framesShown = 0;  // frames drawn in the current language
};

bool Backdrop::OnMessage(uint32_t message, MessageWParam wParam, MessageLParam) {
    if (message == WM_KEYDOWN && wParam == VK_F2) {
        app.NextLanguage();
        return true;
    }
    return false;
}

GalleryApp g_gallery;

std::string ExeFolder() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path);
    const size_t slash = folder.find_last_of("\\/");
    return slash == std::string::npos ? std::string(".") : folder.substr(0, slash);
}

void ReadArguments() {
    int count = 0;
    wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!args) return;
    for (int i = 1; i + 1 < count; ++i) {
        if (std::wcscmp(args[i], L"--language") == 0) {
            const long value = std::wcstol(args[++i], nullptr, 10);
            if (value >= 0 && value < LANGUAGE_COUNT) g_gallery.language = static_cast<int32_t>(value);
        } else if (std::wcscmp(args[i], L"--shot") == 0) {
            g_gallery.shotPath = args[++i];
        }
    }
    LocalFree(args);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    try {
        DiagnosticsLog::SetProgram("gallery");
        g_gallery.programFolder = ExeFolder();
        ReadArguments();
        g_gallery.SetSize(WIDTH, HEIGHT);
        if (!g_gallery.Create(RENDERER_TYPE_OPENGL)) return 0;
        HWND window = g_gallery.GetWindow();
        const int x = (GetSystemMetrics(SM_CXSCREEN) - WIDTH) / 2;
        const int y = (GetSystemMetrics(SM_CYSCREEN) - HEIGHT) / 2;
        MoveWindow(window, x, y, WIDTH, HEIGHT, FALSE);
        ShowWindow(window, SW_SHOWNORMAL);
        return g_gallery.Run();
    } catch (const std::string& text) {
        ShowMessageBox(nullptr, AnsiToWide(text.c_str()).c_str(), L"gallery", MB_OK);
    } catch (const char* text) {
        ShowMessageBox(nullptr, text ? AnsiToWide(text).c_str() : L"", L"gallery", MB_OK);
    } catch (...) {
        ShowMessageBox(nullptr, L"The gallery stopped on an unknown error.", L"gallery", MB_OK);
    }
    return 0;
}
