// Frame benchmark (a program, not a test): prints the processor time per frame of a busy
// editor frame - 200 rectangles, 100 textured quads and 20 lines of mixed CJK and Latin
// text - drawn through the renderer table, with a cold and with a warm glyph cache, and the
// warm frame once more with batching off, so that one run gives the ratio of the two; on the
// OpenGL and the Direct3D 8 renderer side by side.
//   wine frame_benchmark.exe [warm frames] [cold frames]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/text/FontCache.h"
#include "framework/render/RenderOps.h"
#include "framework/render/RendererFactory.h"
#include "framework/text/Text.h"
#include "framework/platform/Win32.h"

namespace {

// Measures each renderer in turn with one fixed scene and prints the results as a table with two
// columns of figures. Measure builds a window, a renderer and a Scene, then times Scene::Frame
// under several conditions and appends one labelled Figures row to a Run for each. The scene is
// computed from loop indices alone, so both renderers get the same work. Main pairs the rows of
// the two runs by index, so Measure has to append them in the same order for either mode.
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

// FILETIME holds a 64-bit count in two halves; a high half of 1 with a low half of 0 is 4294967296
// units, about 429.5 seconds.
uint64_t ToUnits(const FILETIME& t) { return (uint64_t(t.dwHighDateTime) << 32) | t.dwLowDateTime; }

// Kernel and user time are added, so work done inside system calls counts too. A failed query
// leaves its figure at 0.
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
    // The counter's frequency is fixed while the system runs, so it is queried once, on the first
    // call.
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return 1000.0 * double(now.QuadPart) / double(frequency.QuadPart);
}

// The pattern comes from i % 4 and the printed number is i + 1, so i = 5 gives the second pattern
// with the number 6. The same index gives the same text each time, which lets main count the
// characters without having the scene.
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

    // Sizes cycle through 11, 12 and 13. Releasing first lets this be called again on texts that
    // already have a font; the first face that cannot be opened ends the loop with false.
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

    // The values are bits to be combined, and ALL is 1 + 2 + 4. A mask of 0 leaves just the clear
    // and the present.
    enum Parts { RECTS = 1, QUADS_PART = 2, TEXT = 4, ALL = 7 };

    void Frame(int parts = ALL) {
        RenderClear();
        RenderBeginFrame();
        // The mask is tested in the loop condition, so a part left out costs a single failed test.
        for (int i = 0; i < RECTANGLES && (parts & RECTS); ++i) {
            RenderSetColour(Colour::FromBytes(40 + i % 200, 255 - i % 128, 60 + (i * 7) % 190, 160 + i % 96));
            // The moduli keep every rectangle inside the window: x is at most 613 and the width at
            // most 39, so the right edge ends by 652 of 654; likewise the bottom ends by 535 of
            // 537. For i = 20 the corner is (126, 46).
            const int x = (i * 37) % (WIDTH - 40), y = (i * 53) % (HEIGHT - 30);
            RenderFillRect(Rect{x, y, x + 12 + i % 28, y + 8 + i % 22});
        }
        // Without this the quads would be drawn with the last rectangle's colour still set.
        RenderSetColour(Colour::FromArgb(0xFFFFFFFF));
        for (int i = 0; i < QUADS && (parts & QUADS_PART); ++i) {
            const int x = (i * 61) % (WIDTH - 64), y = (i * 29) % (HEIGHT - 64);
            // Neighbouring quads use different textures, so the texture changes from one quad to
            // the next. The list must not be empty, as its size is the divisor.
            RenderDrawTexture(&textures[i % textures.size()], Rect{x, y, x + 48, y + 48});
        }
        for (int i = 0; i < LINES && (parts & TEXT); ++i) {
            texts[i]->SetText(lines[i]);
            // Lines stand 25 pixels apart, the last at y = 499. The grey rises from 0x20 to at
            // most 0x66 per channel, so no channel carries into the next.
            texts[i]->Draw(8, 24 + i * 25, Colour::FromArgb(0xFF202020 + 0x0A0A0A * (i % 8)));
        }
        RenderPresent();
    }
};

// The later reading must come first: the fields are unsigned and would wrap round otherwise.
CpuTimes Minus(const CpuTimes& a, const CpuTimes& b) {
    return {a.process - b.process, a.thread - b.thread};
}

// One line of figures: per frame, in milliseconds.
struct Figures {
    double process = 0, thread = 0, wall = 0;
    int frames = 0;
};

// 10000 units of 100 ns make a millisecond, so 3000000 units over 300 frames give 1 ms per frame.
// The wall time arrives in milliseconds already. The frame count must not be 0.
Figures PerFrame(int frames, const CpuTimes& cpu, double wall) {
    return Figures{cpu.process / 1e4 / frames, cpu.thread / 1e4 / frames, wall / frames, frames};
}

// Every line the benchmark prints, in order, for one renderer.
struct Run {
    std::vector<std::pair<std::string, Figures>> lines;
    double firstColdWall = 0;
    double batchedWall = 0, unbatchedWall = 0, clearAndPresentWall = 1;
};

// Times a number of frames drawn by frame().
template <typename Draw>
Figures Time(int frames, Draw draw) {
    // The clocks are read once before and once after the whole loop, because a single frame can be
    // shorter than the step in which processor time advances.
    const CpuTimes c0 = CpuNow();
    const double w0 = WallMs();
    for (int i = 0; i < frames; ++i) draw();
    return PerFrame(frames, Minus(CpuNow(), c0), WallMs() - w0);
}

// Returns false when the window, the renderer or a font cannot be had; the run then has no rows
// and must not be printed.
bool Measure(int32_t mode, int warmFrames, int coldFrames, Run& run) {
    const wchar_t* className = mode == RENDER_MODE_OPENGL ? L"FrameBenchmarkGl" : L"FrameBenchmarkD3d";
    WNDCLASSW wc = {};
    // CS_OWNDC gives the window a device context of its own that lasts as long as the window,
    // which suits an OpenGL context bound to it.
    wc.style = CS_OWNDC;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = className;
    RegisterClassW(&wc);
    HWND window = CreateWindowExW(0, className, L"frame benchmark", WS_POPUP | WS_VISIBLE, 0, 0, WIDTH, HEIGHT,
                                  nullptr, nullptr, wc.hInstance, nullptr);
    Scene scene;
    if (!window || !CreateRenderer(window, mode, &scene.renderer)) {
        if (window) DestroyWindow(window);
        return false;
    }
    std::vector<uint8_t> pixels(64 * 64 * 4);
    for (int t = 0; t < 4; ++t) {
        for (int i = 0; i < 64 * 64; ++i) {
            const int x = i % 64, y = i / 64;
            uint8_t* p = &pixels[i * 4];
            // The shift by t makes the four textures differ. The cast lets large values wrap: x =
            // 63 with t = 3 gives 372, stored as 116.
            p[0] = uint8_t(x * 4 + t * 40);
            p[1] = uint8_t(y * 4);
            p[2] = uint8_t(255 - x * 2 - t * 30);
            // The fourth byte forms a checkerboard of 8-pixel squares, 128 at the top left corner
            // and 255 in the square beside it.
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
    bool ok = scene.OpenFonts();
    if (ok) {
        // Cold: every frame starts with empty glyph caches. Opening the faces again is timed on
        // its own and taken off, so the figure is the frame with its rasterising and uploads.
        CpuTimes coldCpu, reopenCpu;
        double coldWall = 0, reopenWall = 0;
        for (int i = 0; i < coldFrames; ++i) {
            // The fonts are closed before the first clock reading, so releasing them counts
            // neither as opening nor as drawing.
            scene.CloseFonts();
            const CpuTimes c0 = CpuNow();
            const double w0 = WallMs();
            scene.OpenFonts();
            // This reading ends the opening interval and begins the frame's, so no time falls
            // between the two.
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
            // The first cold frame is also kept by itself, since one-time costs would be lost in
            // the average; it still counts in that average.
            if (i == 0) run.firstColdWall = w2 - w1;
        }
        run.lines.push_back({"cold glyph cache (frame only)", PerFrame(coldFrames, coldCpu, coldWall)});
        run.lines.push_back({"  opening the 20 texts' faces, not in frame", PerFrame(coldFrames, reopenCpu, reopenWall)});

        scene.Frame();  // warm up
        const Figures warm = Time(warmFrames, [&] { scene.Frame(); });
        run.batchedWall = warm.wall;
        run.lines.push_back({"warm glyph cache", warm});
        const struct {
            const char* name;
            int parts;
        } alone[] = {{"  warm, rectangles alone", Scene::RECTS},
                     {"  warm, textured quads alone", Scene::QUADS_PART},
                     {"  warm, text alone", Scene::TEXT},
                     {"  clear and present alone", 0}};
        for (const auto& part : alone) {
            const Figures figures = Time(warmFrames, [&] { scene.Frame(part.parts); });
            // The pass with no parts is the floor that main divides the batched frame's wall time
            // by.
            if (part.parts == 0) run.clearAndPresentWall = figures.wall;
            run.lines.push_back({part.name, figures});
        }
        // The same busy frame with every primitive and every text drawn at once.
        RenderSetBatching(false);
        // One untimed frame follows the switch, so the timed ones start in a settled state.
        scene.Frame();
        const Figures unbatched = Time(warmFrames, [&] { scene.Frame(); });
        RenderSetBatching(true);
        run.unbatchedWall = unbatched.wall;
        run.lines.push_back({"warm glyph cache, batching off", unbatched});
    }
    // Fonts and textures go while the renderer they were made with still exists, then the
    // renderer, its window and last the window's class. A failed font opening comes through here
    // too.
    scene.CloseFonts();
    for (uint32_t& t : scene.textures) RenderDeleteTexture(&t);
    DestroyRenderer(&scene.renderer);
    DestroyWindow(window);
    UnregisterClassW(className, wc.hInstance);
    return ok;
}

void PrintFigures(const Figures* f) {
    if (!f) {
        // The text is padded to 26 characters, the width of three 8-character figures with two
        // spaces between, so the columns stay aligned.
        std::printf(" %26s", "(no renderer)");
        return;
    }
    std::printf(" %8.3f %8.3f %8.3f", f->process, f->thread, f->wall);
}

}  // namespace

int main(int argc, char** argv) {
    // atoi gives 0 for text that is no number, and the clamp turns that into 1, so the divisions
    // by the frame count hold.
    const int warmFrames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    const int coldFrames = argc > 2 ? std::max(1, std::atoi(argv[2])) : 30;

    const int32_t modes[] = {RENDER_MODE_OPENGL, RENDER_MODE_DIRECT3D8};
    Run runs[2];
    bool measured[2] = {};
    for (int r = 0; r < 2; ++r) {
        measured[r] = Measure(modes[r], warmFrames, coldFrames, runs[r]);
        if (!measured[r]) std::fprintf(stderr, "frame_benchmark: no %s renderer, or no mingliu.TTC in the Fonts folder\n",
                                       r == 0 ? "OpenGL" : "Direct3D 8");
    }
    // One working renderer is enough to go on; its missing partner is shown as absent in the
    // table.
    if (!measured[0] && !measured[1]) return 1;

    size_t glyphCount = 0;
    // This counts wide characters, spaces included, not distinct glyphs.
    for (int i = 0; i < LINES; ++i) glyphCount += LineText(i).size();
    std::printf("busy frame: %d rectangles, %d textured 48x48 quads, %d text lines (%zu characters, sizes 11-13)\n",
                RECTANGLES, QUADS, LINES, glyphCount);
    std::printf("ms per frame: process CPU, UI thread CPU, wall; %d warm and %d cold frames\n", warmFrames, coldFrames);
    std::printf("%-44s %26s %26s\n", "", "OpenGL", "Direct3D 8");
    // The row labels must come from a run that was measured, as the other one may have no rows.
    const Run& any = measured[0] ? runs[0] : runs[1];
    for (size_t line = 0; line < any.lines.size(); ++line) {
        std::printf("%-44s", any.lines[line].first.c_str());
        for (int r = 0; r < 2; ++r) PrintFigures(measured[r] ? &runs[r].lines[line].second : nullptr);
        std::printf("\n");
    }
    for (int r = 0; r < 2; ++r) {
        if (!measured[r]) continue;
        const Run& run = runs[r];
        // With 5 ms unbatched and 2 ms batched this prints 2.50 times faster.
        std::printf("%s: first cold frame %.3f ms wall; batched frame %.2f times faster in wall time than "
                    "unbatched; %.2f times clear and present\n",
                    r == 0 ? "OpenGL" : "Direct3D 8", run.firstColdWall, run.unbatchedWall / run.batchedWall,
                    run.batchedWall / run.clearAndPresentWall);
    }
    std::printf("(processor times under Wine come in scheduler ticks: use many frames)\n");
    return 0;
}
