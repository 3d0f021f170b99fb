// The chat reaction on the player's scene: the keyword action plays once facing the avatar's
// direction, and the text goes into its speech bubble.
#pragma once

#include <cstdint>
#include <string>

#include "player/chat/ChatReaction.h"
#include "player/scene/PlayerScene.h"

class SceneReaction : public ReactionScene {
public:
    explicit SceneReaction(PlayerScene& scene) : scene(scene) {}

    void PlayAction(int32_t key) override {
        scene.Actor().PlayAction(key, scene.Direction(), false);
        scene.Actor().SetPlayRange(0, -1, false);
    }
    bool Say(const std::u16string& text, int32_t variant, uint32_t milliseconds) override {
        return scene.Actor().Say(text.c_str(), variant, milliseconds);
    }

private:
    PlayerScene& scene;
};
