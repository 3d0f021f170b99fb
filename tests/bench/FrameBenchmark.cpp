// Frame benchmark (a program, not a test): prints the processor time per frame of a busy
// editor frame - 200 rectangles, 100 textured quads and 20 lines of mixed CJK and Latin
// text - drawn through the renderer table, with a cold and with a warm glyph cache, and the
// warm frame once more with batching off, so that one run gives the ratio of the two.
//   wine frame_benchmark.exe [warm frames] [cold frames]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "framework/text/FontCache.h"
#include "framework/render/RenderOps.h"
#include "framework/render/RendererFactory.h"
#include "framework/text/Text.h"
#include "framework/platform/Win32.h"

namespace {

constexpr int WIDTH = 654;
constexpr int HEIGHT = 537;
constexpr int RECTANGLES = 200;
constexpr int QUADS = 100;
constexpr int LINES = 20;

// 100 ns units of processor time: the whole process (the GL driver's threads included) and
// the drawing thread alone.
struct CpuTimes {
    uint64_t process = 0;
    uint64_t thread = 0;
};

uint64_t ToUnits(const FILETIME& t) { return (uint64_t(t.dwHighDateTime) << 32) | t.dwLowDateTime; }

CpuTimes CpuNow() {
    FILETIME created, exited, kernel, user;
    CpuTimes times;
    if (GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user))
        times.process = ToUnits(kernel) + ToUnits(user);
    if (GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user))
        times.thread = ToUnits(kernel) + ToUnits(user);
    return times;
}

double WallMs() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return 1000.0 * double(now.QuadPart) / double(frequency.QuadPart);
}

std::wstring LineText(int i) {
    static const wchar_t* const parts[] = {
        L"\u7b2c%d\u884c Avatar \u7de8\u8f2f\u5668 welcome \u3088\u3046\u3053\u305d",
        L"Line %d: \u7b80\u4f53\u4e2d\u6587 \u670d\u88c5 and \u6362\u88c5 \u2014 caf\u00e9",
        L"\u30a2\u30d0\u30bf\u30fc %d \u8aac\u660e text \u6f22\u5b57 mixed \u6587\u5b57",
        L"%d \u500b\u4eba\u8cc7\u6599 profile \u66b1\u7a31 nickname \u767c\u4f48 publish",
    };
    wchar_t buffer[256];
    swprintf(buffer, 256, parts[i % 4], i + 1);
    return buffer;
}

struct Scene {
    Renderer renderer;
    std::vector<uint32_t> textures;
    std::vector<std::unique_ptr<Text>> texts;
    std::vector<std::wstring> lines;

    bool OpenFonts() {
        for (int i = 0; i < LINES; ++i) {
            texts[i]->ReleaseFont();
            if (!texts[i]->SetFont(&renderer, L"mingliu.TTC", 11 + i % 3)) return false;
        }
        return true;
    }
    void CloseFonts() {
        for (auto& t : texts) t->ReleaseFont();
    }

    enum Parts { RECTS = 1, QUADS_PART = 2, TEXT = 4, ALL = 7 };

    void Frame(int parts = ALL) {
        RenderClear();
        RenderBeginFrame();
        for (int i = 0; i < RECTANGLES && (parts & RECTS); ++i) {
            RenderSetColour(Colour::FromBytes(40 + i % 200, 255 - i % 128, 60 + (i * 7) % 190, 160 + i % 96));
            const int x = (i * 37) % (WIDTH - 40), y = (i * 53) % (HEIGHT - 30);
            RenderFillRect(Rect{x, y, x + 12 + i % 28, y + 8 + i % 22});
        }
        RenderSetColour(Colour::FromArgb(0xFFFFFFFF));
        for (int i = 0; i < QUADS && (parts & QUADS_PART); ++i) {
            const int x = (i * 61) % (WIDTH - 64), y = (i * 29) % (HEIGHT - 64);
            RenderDrawTexture(&textures[i % textures.size()], Rect{x, y, x + 48, y + 48});
        }
        for (int i = 0; i < LINES && (parts & TEXT); ++i) {
            texts[i]->SetText(lines[i]);
            texts[i]->Draw(8, 24 + i * 25, Colour::FromArgb(0xFF202020 + 0x0A0A0A * (i % 8)));
        }
        RenderPresent();
    }
};

void Report(const char* what, int frames, const CpuTimes& cpu, double wall) {
    std::printf("%-44s %8.3f ms process CPU  %8.3f ms UI thread CPU  %8.3f ms wall  (%d frames)\n", what,
                cpu.process / 1e4 / frames, cpu.thread / 1e4 / frames, wall / frames, frames);
}

CpuTimes Minus(const CpuTimes& a, const CpuTimes& b) { return {a.process - b.process, a.thread - b.thread}; }

}  // namespace

int main(int argc, char** argv) {
    const int warmFrames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    const int coldFrames = argc > 2 ? std::max(1, std::atoi(argv[2])) : 30;

    WNDCLASSW wc = {};
    wc.style = CS_OWNDC;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"FrameBenchmark";
    RegisterClassW(&wc);
    HWND window = CreateWindowExW(0, L"FrameBenchmark", L"frame benchmark", WS_POPUP | WS_VISIBLE, 0, 0, WIDTH,
                                  HEIGHT, nullptr, nullptr, wc.hInstance, nullptr);
    Scene scene;
    if (!window || !CreateRenderer(window, RENDER_MODE_OPENGL, &scene.renderer)) {
        std::fprintf(stderr, "frame_benchmark: no OpenGL renderer\n");
        return 1;
    }
    std::vector<uint8_t> pixels(64 * 64 * 4);
    for (int t = 0; t < 4; ++t) {
        for (int i = 0; i < 64 * 64; ++i) {
            const int x = i % 64, y = i / 64;
            uint8_t* p = &pixels[i * 4];
            p[0] = uint8_t(x * 4 + t * 40);
            p[1] = uint8_t(y * 4);
            p[2] = uint8_t(255 - x * 2 - t * 30);
            p[3] = uint8_t(((x / 8 + y / 8) % 2) ? 255 : 128);
        }
        uint32_t handle = 0;
        RenderCreateTexture(&handle, 64, 64, pixels.data());
        scene.textures.push_back(handle);
    }
    for (int i = 0; i < LINES; ++i) {
        scene.texts.push_back(std::make_unique<Text>());
        scene.lines.push_back(LineText(i));
    }
    if (!scene.OpenFonts()) {
        std::fprintf(stderr, "frame_benchmark: cannot open mingliu.TTC from the Fonts folder\n");
        return 1;
    }
    size_t glyphCount = 0;
    for (const auto& line : scene.lines) glyphCount += line.size();
    std::printf("busy frame: %d rectangles, %d textured 48x48 quads, %d text lines (%zu characters, sizes 11-13)\n",
                RECTANGLES, QUADS, LINES, glyphCount);

    // Cold: every frame starts with empty glyph caches. Opening the faces again is timed on
    // its own and taken off, so the figure is the frame with its rasterising and uploads.
    CpuTimes coldCpu, reopenCpu;
    double coldWall = 0, reopenWall = 0, firstCold = 0;
    for (int i = 0; i < coldFrames; ++i) {
        scene.CloseFonts();
        const CpuTimes c0 = CpuNow();
        const double w0 = WallMs();
        scene.OpenFonts();
        const CpuTimes c1 = CpuNow();
        const double w1 = WallMs();
        scene.Frame();
        const CpuTimes c2 = CpuNow();
        const double w2 = WallMs();
        reopenCpu.process += Minus(c1, c0).process;
        reopenCpu.thread += Minus(c1, c0).thread;
        coldCpu.process += Minus(c2, c1).process;
        coldCpu.thread += Minus(c2, c1).thread;
        reopenWall += w1 - w0;
        coldWall += w2 - w1;
        if (i == 0) firstCold = w2 - w1;
    }
    Report("cold glyph cache (frame only)", coldFrames, coldCpu, coldWall);
    Report("  opening the 20 texts' faces, not in frame", coldFrames, reopenCpu, reopenWall);
    std::printf("  first cold frame of the run: %.3f ms wall\n", firstCold);

    scene.Frame();  // warm up
    const CpuTimes w0 = CpuNow();
    const double t0 = WallMs();
    for (int i = 0; i < warmFrames; ++i) scene.Frame();
    const double batchedWall = WallMs() - t0;
    Report("warm glyph cache", warmFrames, Minus(CpuNow(), w0), batchedWall);
    const struct {
        const char* name;
        int parts;
    } alone[] = {{"  warm, rectangles alone", Scene::RECTS},
                 {"  warm, textured quads alone", Scene::QUADS_PART},
                 {"  warm, text alone", Scene::TEXT},
                 {"  clear and present alone", 0}};
    double clearAndPresentWall = 1.0;
    for (const auto& part : alone) {
        const CpuTimes c0 = CpuNow();
        const double p0 = WallMs();
        for (int i = 0; i < warmFrames; ++i) scene.Frame(part.parts);
        const double wall = WallMs() - p0;
        Report(part.name, warmFrames, Minus(CpuNow(), c0), wall);
        if (part.parts == 0) clearAndPresentWall = wall;
    }

    // The same busy frame with every primitive and every glyph drawn at once.
    RenderSetBatching(false);
    scene.Frame();
    const CpuTimes u0 = CpuNow();
    const double unbatched0 = WallMs();
    for (int i = 0; i < warmFrames; ++i) scene.Frame();
    const double unbatchedWall = WallMs() - unbatched0;
    Report("warm glyph cache, batching off", warmFrames, Minus(CpuNow(), u0), unbatchedWall);
    RenderSetBatching(true);
    std::printf("batched frame %.2f times faster in wall time than unbatched; %.2f times clear and present\n",
                unbatchedWall / batchedWall, batchedWall / clearAndPresentWall);
    std::printf("(processor times under Wine come in scheduler ticks: use many frames)\n");

    scene.CloseFonts();
    for (uint32_t& t : scene.textures) RenderDeleteTexture(&t);
    DestroyRenderer(&scene.renderer);
    DestroyWindow(window);
    return 0;
}
