// The generated sample catalogue through the actor: the default outfit and a fuller one in
// the eight directions, rendered by the editor's and the player's builds and written as
// PNG files under build/ to be looked at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "avatar/actor/ActorImageCache.h"
#include "avatar/actor/G_Actor.h"
#include "avatar/catalogue/Catalogue.h"
#include "avatar/outfit/OutfitFiles.h"
#include "framework/strings/Utf8Conversion.h"
#include "tests/avatar/PngFile.h"

namespace {

std::string Stage() {
    const char* stage = std::getenv("STAGE_DIR");
    return stage ? stage : "";
}

// Dresses the actor in an outfit record: backdrops, body colour, the five items in their
// own slots and the accessory.
void Dress(G_Actor& actor, const OutfitRecord& r) {
    actor.SetBackdrop(BACKDROP_SLOT_A, r.backdropA);
    actor.SetBackdrop(BACKDROP_SLOT_B, r.backdropB);
    actor.SetColourIndex(r.colourIndex);
    const std::pair<int32_t, uint8_t> items[5] = {
        {r.item0, r.colour0}, {r.item1, r.colour1}, {r.item2, r.colour2}, {r.item3, r.colour3}, {r.item4, r.colour4}};
    for (const auto& [id, colour] : items)
        if (const ItemRecord* item = FindItem(id)) actor.WearItem(static_cast<uint32_t>(item->slot), id, colour);
    actor.SetAccessory(r.accessory);
}

// Copies a bottom-up canvas into a row of the picture, over a light chequer.
void Paste(const uint8_t* canvas, std::vector<uint8_t>& rgba, int width, int left, int top) {
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const uint8_t* s = canvas + (size_t(255 - y) * 256 + x) * 4;
            uint8_t* t = &rgba[(size_t(top + y) * width + left + x) * 4];
            const int a = s[3], back = ((x / 16 + y / 16) % 2) ? 225 : 245;
            t[0] = uint8_t((s[2] * a + back * (255 - a)) / 255);
            t[1] = uint8_t((s[1] * a + back * (255 - a)) / 255);
            t[2] = uint8_t((s[0] * a + back * (255 - a)) / 255);
            t[3] = 255;
        }
}

TEST(SampleActor, TheSampleRendersInEightDirectionsInBothBuilds) {
    ASSERT_FALSE(Stage().empty()) << "STAGE_DIR is not set";
    ReleaseActorImageCaches();
    ASSERT_TRUE(LoadAvatarData(Stage(), "pimlo.dat", false)) << LastCatalogueError();
    OutfitRecord standard;
    ASSERT_TRUE(ReadOutfitRecord(Utf8ToWide(Stage() + "\\pimlo.cfg"), standard));
    OutfitRecord fuller;
    fuller.backdropA = 8;
    fuller.backdropB = 9;
    fuller.colourIndex = 20;
    fuller.item0 = 5, fuller.colour0 = 9;     // a cap
    fuller.item1 = 29, fuller.colour1 = 12;   // the school uniform set
    fuller.item2 = 9, fuller.colour2 = 30;    // a cardigan
    fuller.accessory = 5;                     // a balloon
    const OutfitRecord* outfits[2] = {&standard, &fuller};

    const int width = 256 * 8, height = 256 * 2;
    for (bool player : {false, true}) {
        std::vector<uint8_t> rgba(size_t(width) * height * 4);
        for (int row = 0; row < 2; ++row) {
            G_Actor actor(nullptr, player ? ActorPolicy::Player() : ActorPolicy::Editor());
            auto info = boost::shared_ptr<ActorBaseInfo>(new ActorBaseInfo());
            info->SetBaseAction(DEFAULT_BASE_ACTION);
            actor.SetInfo(info);
            ASSERT_TRUE(actor.LoadFromInfo(true));
            Dress(actor, *outfits[row]);
            for (int32_t dir = 0; dir < 8; ++dir) {
                ASSERT_TRUE(actor.ReplayBaseAction(dir)) << "direction " << dir;
                const uint8_t* canvas = actor.RenderFrame();
                size_t figure = 0;
                for (size_t i = 0; i < ACTOR_CANVAS_BYTES; i += 4)
                    figure += player ? canvas[i + 3] != 0 : (canvas[i] != 255 || canvas[i + 1] != 255);
                EXPECT_GT(figure, 2000u) << (player ? "player" : "editor") << ": a figure in direction " << dir;
                Paste(canvas, rgba, width, dir * 256, row * 256);
            }
        }
        const char* root = std::getenv("PROJECT_SOURCE_DIR");
        ASSERT_NE(root, nullptr);
#ifdef _WIN32
        const std::string build = "win32";
#else
        const std::string build = "host";
#endif
        const std::string name = std::string("sample-actor-") + (player ? "player-" : "editor-") + build + ".png";
        EXPECT_TRUE(testfiles::WritePng(std::string(root) + "/build/" + name, width, height, rgba));
    }
    ReleaseActorImageCaches();
}

}  // namespace
