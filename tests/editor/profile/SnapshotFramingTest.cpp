// The sample avatar seen through the snapshot's crop: a profile picture of the head and the
// upper body, in the editor's rendering of the staged catalogue.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "avatar/actor/ActorImageCache.h"
#include "avatar/actor/G_Actor.h"
#include "avatar/catalogue/Catalogue.h"
#include "editor/profile/SnapshotCrop.h"

namespace {

// The eyes keep their own colour whatever the body colour (blue, green, red in the canvas).
bool IsEye(const uint8_t* p) { return p[0] == 56 && p[1] == 38 && p[2] == 44 && p[3] == 255; }
bool IsWhite(const uint8_t* p) { return p[0] == 255 && p[1] == 255 && p[2] == 255; }

TEST(SnapshotFraming, TheEyesSitInTheUpperHalfAndTheLegsRunOutAtTheBottom) {
    const char* stage = std::getenv("STAGE_DIR");
    ASSERT_NE(stage, nullptr) << "STAGE_DIR is not set";
    ReleaseActorImageCaches();
    ASSERT_TRUE(LoadAvatarData(stage, "pimlo.dat", false)) << LastCatalogueError();
    G_Actor actor(nullptr, ActorPolicy::Editor());
    auto info = boost::shared_ptr<ActorBaseInfo>(new ActorBaseInfo());
    info->SetBaseAction(DEFAULT_BASE_ACTION);
    actor.SetInfo(info);
    ASSERT_TRUE(actor.LoadFromInfo(true));
    for (int32_t direction : {7, 0, 1}) {  // the directions that show both eyes
        ASSERT_TRUE(actor.ReplayBaseAction(direction)) << "direction " << direction;
        const uint8_t* canvas = actor.RenderFrame();
        size_t eyes = 0;
        for (size_t i = 0; i < ACTOR_CANVAS_BYTES; i += 4) eyes += IsEye(canvas + i);
        size_t eyesAbove = 0, figureInLastRow = 0;
        uint8_t row[SNAPSHOT_ROW_BYTES];
        for (int32_t r = 0; r < SNAPSHOT_SIDE; ++r) {
            CopySnapshotRow(canvas, r, row);
            for (size_t i = 0; i < SNAPSHOT_ROW_BYTES; i += 4) {
                if (r < SNAPSHOT_SIDE / 2) eyesAbove += IsEye(row + i);
                if (r == SNAPSHOT_SIDE - 1) figureInLastRow += !IsWhite(row + i);
            }
        }
        EXPECT_GT(eyes, 0u) << "direction " << direction << ": the eyes are drawn";
        EXPECT_EQ(eyesAbove, eyes) << "direction " << direction << ": every eye pixel in the upper half";
        EXPECT_GT(figureInLastRow, 4u) << "direction " << direction << ": the legs go on below the snapshot";
    }
    ReleaseActorImageCaches();
}

}  // namespace
