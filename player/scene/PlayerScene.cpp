// The player's avatar scene: its font, bubble pieces and actor.
#include "player/scene/PlayerScene.h"

#include <utility>

// Wires the font, the bubble sprites and the actor together and takes them down again. The host
// gets pointers to the bubbles and the font, and the actor one to the host, so the members must
// stay declared in that order.
PlayerScene::PlayerScene(G_Actor::Clock clock)
    : font(clock), host(&bubbles, &font), actor(&host, ActorPolicy::Player()) {
    actor.SetClock(std::move(clock));
}

PlayerScene::~PlayerScene() {
    actor.ClearFrames();
    font.Close();
}

bool PlayerScene::LoadBubbleSprites(const std::string& fontPath) {
    const bool opened = font.Open(fontPath, fontPath, BUBBLE_FONT_PIXELS);
    bubbles.LoadBubbleSprites(false);
    return opened;
}

bool PlayerScene::LoadNewInfo() {
    info = boost::shared_ptr<ActorBaseInfo>(new ActorBaseInfo());
    // The values are set before LoadFromInfo, which loads the actor from them.
    info->SetBaseAction(DEFAULT_BASE_ACTION);
    info->SetColourIndex(PLAYER_COLOUR_INDEX);
    actor.SetInfo(info);
    return actor.LoadFromInfo(true);
}

void PlayerScene::ReleaseFont() {
    font.Reset();
    font.Close();
}
