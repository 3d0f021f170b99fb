// Benchmark (a program, not a test): the avatar's hot paths on the sample catalogue.
// - LoadAvatarData on the sample and on a catalogue ten times larger;
// - composing every layer of a real frame of a dressed avatar with DrawItemToCanvas, in
//   pixels per second, beside pixman's OVER on the same recoloured pictures (host build);
// - rebuilding the 20-frame action in all eight directions, with cold and warm image caches,
//   in the editor's build and in the player's;
// - RenderFrame with a two-line bubble and the name tag, and the processor time of Draw
//   (through a renderer table that only counts).
// Both builds make it: natively with pixman, and as a Windows program run under Wine.
//
//   avatar_compose_benchmark <program folder> [<larger program folder>] [<font file>]
#ifdef HAVE_PIXMAN
#include <pixman.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "avatar/actor/ActorImageCache.h"
#include "avatar/actor/BubbleRenderer.h"
#include "avatar/actor/G_Actor.h"
#include "avatar/actor/GlyphActorFont.h"
#include "avatar/catalogue/Catalogue.h"
#include "avatar/catalogue/ItemImage.h"
#include "framework/render/RenderOps.h"
#include "tests/bench/BestTime.h"

using bench::Best;
using bench::Clock;
using bench::Seconds;

namespace {

uint32_t Checksum(const uint8_t* bytes, size_t size) {  // FNV-1a
    uint32_t h = 2166136261u;
    for (size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 16777619u;
    return h;
}

// A renderer table that only hands out texture handles and counts draws.
uint32_t g_nextTexture = 1;
size_t g_draws = 0;
void StubCreate(uint32_t* handle, int32_t, int32_t, const uint8_t*) { *handle = g_nextTexture++; }
void StubDelete(uint32_t* handle) { *handle = 0; }
void StubDraw(uint32_t*, float, float, float, float, Rect) { ++g_draws; }
void InstallStubRenderer() {
    g_renderOps = RenderOps{};
    g_renderOps.CreateTexture = StubCreate;
    g_renderOps.DeleteTexture = StubDelete;
    g_renderOps.DrawTexture = StubDraw;
}

double TimeLoad(const std::string& folder, int rounds, size_t& items) {
    const auto start = Clock::now();
    for (int i = 0; i < rounds; ++i)
        if (!LoadAvatarData(folder, "avatar.dat", true)) {
            std::fprintf(stderr, "load failed: %s\n", LastCatalogueError().c_str());
            return -1;
        }
    items = Items().size();
    return Seconds(start) / rounds;
}

class Host : public ActorHost {
public:
    void SendActionDone(uint16_t) override {}
    BubbleRenderer* Bubbles() override { return &bubbles; }
    ActorFont* BubbleFont() override { return font; }
    BubbleRenderer bubbles;
    ActorFont* font = nullptr;
};

// A dressed avatar: an item in every slot but the hat and the skirt, both backdrops, both
// hand-held accessories, a body colour.
// With `play`, it shows its base action; without, nothing is built yet.
std::unique_ptr<G_Actor> DressedActor(Host& host, ActorPolicy policy, bool play = true) {
    auto actor = std::make_unique<G_Actor>(&host, policy);
    auto info = boost::shared_ptr<ActorBaseInfo>(new ActorBaseInfo());
    info->SetBaseAction(DEFAULT_BASE_ACTION);
    info->SetColourIndex(10);
    info->SetDisplayName(u"Benchmark");
    actor->SetInfo(info);
    actor->UpdateName();
    actor->SetColourIndex(10);
    if (play) actor->LoadFromInfo(true);
    int32_t colour = 3;
    bool taken[7] = {};
    for (const ItemRecord& item : Items())
        if (item.kind == ITEM_KIND_SINGLE && item.slot != 1 && item.slot != 5 && !taken[item.slot]) {
            actor->WearItem(static_cast<uint32_t>(item.slot), item.id, colour += 5);
            taken[item.slot] = true;
        }
    for (const AccessoryRecord& a : Accessories())
        if (a.slot >= 8 && !actor->GetAccessory(a.slot).worn) actor->SetAccessory(a.id);
    for (const BackdropRecord& b : Backdrops()) {
        const int32_t slot = b.kind == 1 ? BACKDROP_SLOT_A : BACKDROP_SLOT_B;
        if (b.shown && !actor->GetSlot(slot).worn) actor->SetBackdrop(slot, b.id);
    }
    return actor;
}

struct Layer {
    LayerKey key;
    PixelImage picture;  // recoloured, for pixman and the pixel count
};

void BenchComposition(const std::vector<Layer>& layers) {
    size_t pixels = 0;
    for (const Layer& l : layers) pixels += l.picture.pixels.size() / 4;
    std::vector<uint8_t> canvas(CANVAS_BYTES);
    auto compose = [&] {
        std::fill(canvas.begin(), canvas.end(), 0);
        for (const Layer& l : layers)
            DrawItemToCanvas(canvas.data(), static_cast<int64_t>(l.key.key), l.key.kind, l.key.colour);
    };
    double ours = Best(20, 200, compose);
    std::printf("frame of %zu layers, %zu picture pixels:\n", layers.size(), pixels);
#ifdef HAVE_PIXMAN
    // pixman: the same pictures, recoloured beforehand and premultiplied, OVER at the same
    // places (both bottom-up, so rows map directly).
    std::vector<std::vector<uint32_t>> buffers;
    std::vector<pixman_image_t*> images;
    for (const Layer& l : layers) {
        const PixelImage& p = l.picture;
        std::vector<uint32_t> argb(p.pixels.size() / 4);
        for (size_t k = 0; k < argb.size(); ++k) {
            const uint8_t* s = &p.pixels[k * 4];
            const uint32_t a = s[3];
            argb[k] = (a << 24) | ((s[2] * a / 255) << 16) | ((s[1] * a / 255) << 8) | (s[0] * a / 255);
        }
        buffers.push_back(std::move(argb));
        images.push_back(pixman_image_create_bits(PIXMAN_a8r8g8b8, p.width, p.height, buffers.back().data(), p.width * 4));
    }
    std::vector<uint32_t> target(CANVAS_SIDE * CANVAS_SIDE);
    pixman_image_t* destination =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, CANVAS_SIDE, CANVAS_SIDE, target.data(), CANVAS_SIDE * 4);
    auto over = [&] {
        std::fill(target.begin(), target.end(), 0);
        for (size_t k = 0; k < layers.size(); ++k) {
            const PixelImage& p = layers[k].picture;
            pixman_image_composite32(PIXMAN_OP_OVER, images[k], nullptr, destination, 0, 0, 0, 0, p.offsetX,
                                     CANVAS_SIDE - p.height - p.offsetY, p.width, p.height);
        }
    };
    // Batches of the two in turn, so that both meet the same disturbances.
    double theirs = 1e9;
    for (int b = 0; b < 20; ++b) {
        ours = std::min(ours, Best(1, 200, compose));
        theirs = std::min(theirs, Best(1, 200, over));
    }
    std::printf("  DrawItemToCanvas (straight from the archive, recoloured or blended): %7.2f us, %6.0f Mpixel/s, "
                "checksum %08x\n",
                ours * 1e6, pixels / ours / 1e6, Checksum(canvas.data(), canvas.size()));
    std::printf("  pixman OVER (the same pictures, recoloured and premultiplied beforehand):  %7.2f us, %6.0f Mpixel/s, "
                "checksum %08x\n",
                theirs * 1e6, pixels / theirs / 1e6, Checksum(reinterpret_cast<uint8_t*>(target.data()), target.size() * 4));
    std::printf("  ratio DrawItemToCanvas / pixman: %.2f\n", ours / theirs);
    for (pixman_image_t* image : images) pixman_image_unref(image);
    pixman_image_unref(destination);
#else
    std::printf("  DrawItemToCanvas (straight from the archive, recoloured or blended): %7.2f us, %6.0f Mpixel/s, "
                "checksum %08x\n",
                ours * 1e6, pixels / ours / 1e6, Checksum(canvas.data(), canvas.size()));
#endif
}

void BenchRebuild(Host& host, ActorPolicy policy, const char* build) {
    const ActionRecord* action = FindAction(1370);
    if (!action) {
        std::printf("no 20-frame action 1370 in the catalogue\n");
        return;
    }
    // Cold: a new actor (nothing allocated yet) with empty image caches; warm: the same
    // rebuild again.
    double cold = 1e9, warm = 1e9;
    for (int i = 0; i < 15; ++i) {
        ReleaseActorImageCaches();
        auto actor = DressedActor(host, policy, false);
        auto start = Clock::now();
        for (int32_t d = 0; d < 8; ++d) actor->PlayAction(1370, d, true);
        cold = std::min(cold, Seconds(start));
        start = Clock::now();
        for (int32_t d = 0; d < 8; ++d) actor->PlayAction(1370, d, true);
        warm = std::min(warm, Seconds(start));
    }
    std::printf("rebuild of the %zu-frame action in 8 directions, %s: cold caches %.2f ms, warm %.2f ms\n",
                action->frames.size(), build, cold * 1e3, warm * 1e3);
    ReleaseActorImageCaches();
}

void BenchShowing(Host& host, ActorPolicy policy, const char* build) {
    auto actor = DressedActor(host, policy);
    actor->PlayAction(DEFAULT_BASE_ACTION, 1, true);
    actor->Say(u"Two lines of bubble text, \u4e2d\u6587 too", 0, 1000000);
    uint32_t sum = 0;
    const double render = Best(20, 100, [&] { sum += actor->RenderFrame()[ACTOR_CANVAS_BYTES / 2]; });
    const int rounds = 20000;
    g_draws = 0;
    const std::clock_t cpu = std::clock();
    for (int i = 0; i < rounds; ++i) actor->Draw(100, 100);
    const double draw = double(std::clock() - cpu) / CLOCKS_PER_SEC / rounds;
    std::printf("%s: RenderFrame %.3f ms (lines of %zu and %zu characters%s); Draw %.1f us of processor time, "
                "%zu texture draws a frame (%u)\n",
                build, render * 1e3, actor->Line1().size(), actor->Line2().size(),
                policy.nameTagInCanvas ? ", name tag" : "", draw * 1e6, g_draws / rounds, sum & 1);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <program folder> [<larger program folder>] [<font file>]\n", argv[0]);
        return 2;
    }
    InitImageLock();
    size_t items = 0;
    const double sampleLoad = TimeLoad(argv[1], 20, items);
    std::printf("LoadAvatarData, sample catalogue (%zu items, %zu pictures): %.3f ms\n", items, ItemIndex().size(),
                sampleLoad * 1e3);
    if (argc > 2 && std::string(argv[2]) != "-") {
        size_t largeItems = 0;
        const double largeLoad = TimeLoad(argv[2], 20, largeItems);
        std::printf("LoadAvatarData, larger catalogue (%zu items, %zu pictures): %.3f ms (%.2f x the sample)\n",
                    largeItems, ItemIndex().size(), largeLoad * 1e3, largeLoad / sampleLoad);
    }
    if (!LoadAvatarData(argv[1], "avatar.dat", true)) return 1;
    InstallStubRenderer();

    Host host;
    GlyphActorFont font([] { return 0u; });
    if (argc > 3 && font.Open(argv[3], argv[3], 12)) {
        host.font = &font;
    } else {
        std::printf("(no font: bubbles and name tags measure nothing)\n");
    }
    host.bubbles.LoadBubbleSprites(true);
    if (host.font) {
        // The name tag's text: the same face at 12 pixels.
        auto name = std::make_unique<GlyphActorFont>([] { return 0u; });
        if (name->Open(argv[3], argv[3], 12)) host.bubbles.SetTextObject(12, std::move(name));
    }

    {
        auto actor = DressedActor(host, ActorPolicy::Player());
        actor->PlayAction(DEFAULT_BASE_ACTION, 4, true);  // the tables hold the keys of its last frame
        std::vector<Layer> layers;
        for (const LayerKey& k : actor->StackedLayers(4, 0)) {
            Layer l{k, {}};
            if (CopyItemPixels(static_cast<int64_t>(k.key), k.kind, k.colour, l.picture)) layers.push_back(l);
        }
        BenchComposition(layers);
    }
    BenchRebuild(host, ActorPolicy::Editor(), "editor");
    BenchRebuild(host, ActorPolicy::Player(), "player (no caches, a second composition)");
    BenchShowing(host, ActorPolicy::Editor(), "editor");
    BenchShowing(host, ActorPolicy::Player(), "player");
    host.bubbles.Release();
    return 0;
}
