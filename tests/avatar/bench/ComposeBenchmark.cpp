// Benchmark (host build): composing a 10-layer 128 x 128 frame of the sample with
// DrawItemToCanvas, against the same layers composed with pixman's OVER operator, and the
// time of LoadAvatarData on the sample and on a catalogue ten times larger. Prints figures.
//
//   avatar_compose_benchmark <sample program folder> [<larger program folder>]
#include <pixman.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "avatar/catalogue/Catalogue.h"
#include "avatar/catalogue/ItemImage.h"
#include "avatar/outfit/OutfitFiles.h"
#include "avatar/actor/G_Actor.h"

using Clock = std::chrono::steady_clock;

namespace {

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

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

// The ten layers of the first frame of the base action, facing direction 4, fully dressed.
std::vector<LayerKey> TenLayers() {
    G_Actor actor(nullptr, ActorPolicy::Player());
    auto info = boost::shared_ptr<ActorBaseInfo>(new ActorBaseInfo());
    info->SetBaseAction(DEFAULT_BASE_ACTION);
    info->SetColourIndex(10);
    actor.SetInfo(info);
    actor.LoadFromInfo(true);
    int32_t colour = 3;
    bool taken[7] = {};
    for (const ItemRecord& item : Items())
        if (item.kind == ITEM_KIND_SINGLE && item.slot != 1 && item.slot != 5 && !taken[item.slot]) {
            actor.WearItem(static_cast<uint32_t>(item.slot), item.id, colour += 5);
            taken[item.slot] = true;
        }
    for (const AccessoryRecord& a : Accessories())
        if (a.slot >= 8 && !actor.GetAccessory(a.slot).worn) actor.SetAccessory(a.id);
    for (const BackdropRecord& b : Backdrops())
        if (b.shown && !actor.GetSlot(b.kind == 1 ? BACKDROP_SLOT_A : BACKDROP_SLOT_B).worn)
            actor.SetBackdrop(b.kind == 1 ? BACKDROP_SLOT_A : BACKDROP_SLOT_B, b.id);
    const ActionRecord* action = FindAction(DEFAULT_BASE_ACTION);
    if (!action || action->frames.size() != 6 || !actor.PlayAction(DEFAULT_BASE_ACTION, 4, true)) return {};
    // The tables hold the keys of the last frame.
    std::vector<LayerKey> drawn;
    for (const LayerKey& k : actor.StackedLayers(4, 0)) {
        ItemIndexEntry entry;
        if (LookUpImage(static_cast<int64_t>(k.key), entry)) drawn.push_back(k);
    }
    if (drawn.size() > 10) drawn.resize(10);
    return drawn;
}

struct PixmanLayer {
    pixman_image_t* image;
    int32_t x, y, width, height;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <sample folder> [<larger folder>]\n", argv[0]);
        return 2;
    }
    InitImageLock();
    size_t items = 0;
    const double sampleLoad = TimeLoad(argv[1], 20, items);
    std::printf("LoadAvatarData, sample catalogue (%zu items, %zu pictures): %.3f ms\n", items, ItemIndex().size(),
                sampleLoad * 1e3);
    if (argc > 2) {
        size_t largeItems = 0;
        const double largeLoad = TimeLoad(argv[2], 20, largeItems);
        std::printf("LoadAvatarData, larger catalogue (%zu items, %zu pictures): %.3f ms (%.2f x the sample)\n",
                    largeItems, ItemIndex().size(), largeLoad * 1e3, largeLoad / sampleLoad);
    }
    if (!LoadAvatarData(argv[1], "avatar.dat", true)) return 1;

    const std::vector<LayerKey> layers = TenLayers();
    std::printf("frame layers composed: %zu\n", layers.size());
    const int rounds = 2000;
    std::vector<uint8_t> canvas(CANVAS_BYTES);
    auto start = Clock::now();
    for (int i = 0; i < rounds; ++i) {
        std::fill(canvas.begin(), canvas.end(), 0);
        for (const LayerKey& d : layers) DrawItemToCanvas(canvas.data(), static_cast<int64_t>(d.key), d.kind, d.colour);
    }
    const double ours = Seconds(start) / rounds;

    // pixman: the same pictures, recoloured once beforehand and premultiplied, composed OVER
    // into a 128 x 128 canvas at the same places (both kept bottom-up, so rows map directly).
    std::vector<PixmanLayer> prepared;
    std::vector<std::vector<uint32_t>> buffers;
    for (const LayerKey& d : layers) {
        PixelImage picture;
        if (!CopyItemPixels(static_cast<int64_t>(d.key), d.kind, d.colour, picture)) continue;
        std::vector<uint32_t> argb(size_t(picture.width) * picture.height);
        for (size_t p = 0; p < argb.size(); ++p) {
            const uint8_t* s = &picture.pixels[p * 4];
            const uint32_t a = s[3];
            argb[p] = (a << 24) | ((s[2] * a / 255) << 16) | ((s[1] * a / 255) << 8) | (s[0] * a / 255);
        }
        buffers.push_back(std::move(argb));
        pixman_image_t* image = pixman_image_create_bits(PIXMAN_a8r8g8b8, picture.width, picture.height,
                                                         buffers.back().data(), picture.width * 4);
        prepared.push_back({image, picture.offsetX, CANVAS_SIDE - picture.height - picture.offsetY, picture.width,
                            picture.height});
    }
    std::vector<uint32_t> target(CANVAS_SIDE * CANVAS_SIDE);
    pixman_image_t* destination =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, CANVAS_SIDE, CANVAS_SIDE, target.data(), CANVAS_SIDE * 4);
    start = Clock::now();
    for (int i = 0; i < rounds; ++i) {
        std::fill(target.begin(), target.end(), 0);
        for (const PixmanLayer& l : prepared)
            pixman_image_composite32(PIXMAN_OP_OVER, l.image, nullptr, destination, 0, 0, 0, 0, l.x, l.y, l.width,
                                     l.height);
    }
    const double theirs = Seconds(start) / rounds;
    std::printf("10-layer 128 x 128 frame, DrawItemToCanvas (archive copy, recolour, blend): %.1f us\n", ours * 1e6);
    std::printf("10-layer 128 x 128 frame, pixman OVER (prepared premultiplied images):     %.1f us\n", theirs * 1e6);
    std::printf("ratio DrawItemToCanvas / pixman: %.2f\n", theirs > 0 ? ours / theirs : 0.0);
    for (const PixmanLayer& l : prepared) pixman_image_unref(l.image);
    pixman_image_unref(destination);
    return 0;
}
