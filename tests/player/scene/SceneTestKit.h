// Test helpers for the player's scene: the sample catalogue of the stage, a settable clock
// and a scene on the real bubble font.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "avatar/catalogue/Catalogue.h"
#include "avatar/catalogue/ItemImage.h"
#include "player/scene/PlayerScene.h"
#include "tests/support/TestFonts.h"

namespace scenekit {

inline std::string Stage() {
    const char* stage = std::getenv("STAGE_DIR");
    return stage ? stage : "";
}

// Loads the stage's sample catalogue once per process, as the player does.
inline ::testing::AssertionResult LoadSampleCatalogue() {
    static bool loaded = false;
    if (loaded) return ::testing::AssertionSuccess();
    if (Stage().empty()) return ::testing::AssertionFailure() << "STAGE_DIR is not set";
    InitImageLock();
    if (!LoadAvatarData(Stage(), "pimlo.dat", false))
        return ::testing::AssertionFailure() << LastCatalogueError();
    loaded = true;
    return ::testing::AssertionSuccess();
}

struct Clock {
    uint32_t now = 1000;
    G_Actor::Clock Function() {
        return [this] { return now; };
    }
};

// A scene with the bubble font and pieces loaded and a new info, as the start-up makes it.
inline std::unique_ptr<PlayerScene> MakeScene(Clock& clock) {
    auto scene = std::make_unique<PlayerScene>(clock.Function());
    EXPECT_TRUE(scene->LoadBubbleSprites(TestFontPath("mingliu.TTC")));
    EXPECT_TRUE(scene->LoadNewInfo());
    return scene;
}

// Lets the current action run to its end: the clock moves on and the frames advance.
inline void PlayOut(PlayerScene& scene, Clock& clock, int ticks = 100) {
    for (int i = 0; i < ticks && scene.Actor().IsPlaying(); ++i) {
        clock.now += 100;
        scene.Actor().RenderFrame();
    }
}

}  // namespace scenekit
