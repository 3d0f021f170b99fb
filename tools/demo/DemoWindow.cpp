// The framework demo: the editor-sized borderless window with its rounded region, drawing
// rectangles, lines and a textured image through the renderer table, with a panel that can be
// dragged by its border to show the routing of mouse messages.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "framework/strings/AnsiConversion.h"
#include "framework/ui/Application.h"
#include "framework/render/ImageRecord.h"
#include "framework/platform/MessageBoxHook.h"
#include "framework/text/LanguageFonts.h"
#include "framework/render/RenderOps.h"
#include "framework/text/Text.h"
#include "framework/ui/Widget.h"
#include "framework/platform/Win32.h"

namespace {

constexpr int32_t DEMO_WIDTH = 654;
constexpr int32_t DEMO_HEIGHT = 537;
constexpr int DEMO_CORNER = 11;
constexpr int32_t PICTURE_SIZE = 96;

void Fill(Rect r, uint32_t argb) {
    RenderSetColour(Colour::FromArgb(argb));
    RenderFillRect(r);
}

// A round badge with a soft alpha edge, light at the top and dark at the bottom so that an
// upside-down upload would show at once. Rows are bottom-up as every texture's.
std::vector<uint8_t> MakeBadgePixels() {
    std::vector<uint8_t> pixels(PICTURE_SIZE * PICTURE_SIZE * 4);
    const float centre = (PICTURE_SIZE - 1) * 0.5f;
    for (int row = 0; row < PICTURE_SIZE; ++row) {
        const int yFromTop = PICTURE_SIZE - 1 - row;
        for (int x = 0; x < PICTURE_SIZE; ++x) {
            const float dx = x - centre;
            const float dy = yFromTop - centre;
            const float distance = std::sqrt(dx * dx + dy * dy);
            const float edge = centre - distance;
            const float alpha = edge <= 0.0f ? 0.0f : (edge >= 2.0f ? 1.0f : edge / 2.0f);
            const float light = 1.0f - static_cast<float>(yFromTop) / PICTURE_SIZE;
            uint8_t* p = &pixels[(row * PICTURE_SIZE + x) * 4];
            p[0] = static_cast<uint8_t>(90 + 150 * light);   // blue
            p[1] = static_cast<uint8_t>(60 + 160 * light);   // green
            p[2] = static_cast<uint8_t>(200 + 50 * light);   // red
            p[3] = static_cast<uint8_t>(255 * alpha);
            if (std::fabs(dx) < 4 && dy > -30 && dy < 30) {  // a white bar with an arrow head
                p[0] = p[1] = p[2] = 255;
            }
            if (dy < -18 && dy > -34 && std::fabs(dx) < (dy + 34) * 0.8f) p[0] = p[1] = p[2] = 255;
        }
    }
    return pixels;
}

// The window background and title strip; as the first widget added it is the frame widget.
class DemoFrame : public Widget {
public:
    void OnCreate() override {}
    void Draw() override {
        Fill(Rect{0, 0, DEMO_WIDTH, 28}, 0xFF2B4A6Fu);
        RenderSetColour(Colour::FromArgb(0xFFFFFFFFu));
        RenderLine(0, 28, DEMO_WIDTH, 28);
    }
};

// A panel: dragging its border moves it, its centre does not start a drag.
class DemoPanel : public Widget {
public:
    explicit DemoPanel(uint32_t colour) : colour(colour) {}
    void OnCreate() override { SetInnerRect(8, 8, rect.Width() - 8, rect.Height() - 8); }
    void Draw() override {
        Fill(rect, 0xFF303030u);
        Fill(Rect{rect.left + 8, rect.top + 8, rect.right - 8, rect.bottom - 8}, colour);
        RenderSetColour(Colour::FromArgb(0xFFFFFFFFu));
        for (int i = 0; i < 5; ++i) RenderLine(rect.left + 16, rect.top + 20 + i * 12, rect.right - 16, rect.top + 20 + i * 12);
    }

private:
    uint32_t colour;
};

class DemoApp : public Application {
public:
    void OnCreate() override {
        const std::vector<uint8_t> pixels = MakeBadgePixels();
        badge.width = PICTURE_SIZE;
        badge.height = PICTURE_SIZE;
        badge.texture = CreateImageTexture(PICTURE_SIZE, PICTURE_SIZE, pixels.data());
        const Rect whole{0, 0, DEMO_WIDTH, DEMO_HEIGHT};
        AddWidget(nullptr, L"", &whole, false, new DemoFrame());
        const Rect panel{400, 300, 620, 410};
        AddWidget(nullptr, L"", &panel, false, new DemoPanel(0xFF3C8C5Au));
    }

    void OnExit() override {
        for (Text& line : languageLines) line.ReleaseFont();
    }

    void Render() override {
        Fill(Rect{0, 0, DEMO_WIDTH, DEMO_HEIGHT}, 0xFFE9E4D8u);
        DrawSwatches();
        DrawLines();
        DrawPictures();
        DrawLanguageLines(40, 330);
        DrawWidgets();
    }

private:
    void DrawSwatches() {
        const uint32_t colours[] = {0xFFD9533Cu, 0xFFF0C43Cu, 0xFF50B45Au, 0xFF4682DCu, 0xFF8C50B4u};
        for (int i = 0; i < 5; ++i) Fill(Rect{40 + i * 70, 50, 100 + i * 70, 110}, colours[i]);
    }

    void DrawLines() {
        RenderSetColour(Colour::FromArgb(0xFF203040u));
        for (int i = 0; i <= 10; ++i) RenderLine(40, 130 + i * 15, 380, 280 - i * 15);
        RenderSetColour(Colour::FromArgb(0xFFD9533Cu));
        RenderLine(40, 290, 380, 290);
    }

    void DrawPictures() {
        RenderSetColour(Colour::FromArgb(0xFFFFFFFFu));
        DrawImageRecord(badge, 420, 50);
        // The same picture tinted and half transparent over a stripe.
        Fill(Rect{420, 170, 620, 200}, 0xFF203040u);
        RenderSetColour(Colour::FromArgb(0x80FFFFFFu));
        DrawImageRecord(badge, 524, 140);
    }

    // Text lines: one line per language (traditional Chinese, simplified Chinese, English,
    // Japanese, French) drawn from (x, y) down, each with its language's face file. Fonts are
    // shared by pixel size alone, so each line takes a size of its own to keep its face.
    void DrawLanguageLines(int32_t x, int32_t y) {
        if (!linesOpened) OpenLanguageLines();
        RenderSetColour(Colour::FromArgb(0xFF203040u));
        RenderLine(x - 8, y - 22, x - 8, y + 4 * LINE_STEP + 6);
        for (int32_t language = 0; language < LANGUAGE_COUNT; ++language) {
            const int32_t baseline = y + language * LINE_STEP;
            Text& line = languageLines[language];
            line.SetText(LANGUAGE_LINES[language]);
            line.Draw(x, baseline, Colour::FromArgb(0xFF102030u));
            // The measured width, underlined.
            RenderSetColour(Colour::FromArgb(0xFFD9533Cu));
            RenderLine(x, baseline + 3, x + line.GetWidth(), baseline + 3);
        }
    }

    void OpenLanguageLines() {
        linesOpened = true;
        for (int32_t language = 0; language < LANGUAGE_COUNT; ++language) {
            const std::wstring face = ToWString(FontFileForLanguage(language));
            languageLines[language].SetFont(g_renderer, face, 12 + language);
        }
    }

    static constexpr int32_t LINE_STEP = 24;
    static constexpr const wchar_t* LANGUAGE_LINES[LANGUAGE_COUNT] = {
        L"\u7e41\u9ad4\u4e2d\u6587\uff1a\u6b61\u8fce\u4f7f\u7528\u865b\u64ec\u5f62\u8c61\u7de8\u8f2f\u5668",
        L"\u7b80\u4f53\u4e2d\u6587\uff1a\u6b22\u8fce\u4f7f\u7528\u865a\u62df\u5f62\u8c61\u7f16\u8f91\u5668",
        L"English: welcome to the avatar editor",
        L"\u65e5\u672c\u8a9e\uff1a\u30a2\u30d0\u30bf\u30fc\u30a8\u30c7\u30a3\u30bf\u3078\u3088\u3046\u3053\u305d",
        L"Fran\u00e7ais : bienvenue dans l'\u00e9diteur d'avatar",
    };
    Text languageLines[LANGUAGE_COUNT];
    bool linesOpened = false;

    ImageRecord badge;
};

DemoApp g_demo;

// The command line may choose the renderer: "d3d" Direct3D 8 only, "any" Direct3D 8 first and
// OpenGL when that fails; without either, OpenGL as the editor asks for it.
int32_t RendererTypeOf(const char* commandLine) {
    const std::string line = commandLine ? commandLine : "";
    if (line.find("d3d") != std::string::npos) return RENDERER_TYPE_DIRECT3D8;
    if (line.find("any") != std::string::npos) return 0;
    return RENDERER_TYPE_OPENGL;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
    try {
        g_demo.SetSize(DEMO_WIDTH, DEMO_HEIGHT);
        if (!g_demo.Create(RendererTypeOf(commandLine))) return 0;
        HWND window = g_demo.GetWindow();
        const int x = static_cast<int>((GetSystemMetrics(SM_CXSCREEN) - DEMO_WIDTH) * 0.5);
        const int y = static_cast<int>((GetSystemMetrics(SM_CYSCREEN) - DEMO_HEIGHT) * 0.5);
        MoveWindow(window, x, y, DEMO_WIDTH, DEMO_HEIGHT, FALSE);
        HRGN region = CreateRoundRectRgn(0, 0, DEMO_WIDTH + 1, DEMO_HEIGHT + 1, DEMO_CORNER, DEMO_CORNER);
        if (region && !SetWindowRgn(window, region, TRUE)) DeleteObject(region);
        ShowWindow(window, SW_SHOWNORMAL);
        return g_demo.Run();
    } catch (const char* text) {
        ShowMessageBox(nullptr, text ? std::wstring(text, text + std::strlen(text)).c_str() : L"", nullptr, MB_OK);
    } catch (...) {
        ShowMessageBox(nullptr, L"Unknown Error,the App will shutdown!", nullptr, MB_OK);
    }
    return 0;
}
