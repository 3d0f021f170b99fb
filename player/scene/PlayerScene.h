// PlayerScene: the player's one avatar - G_Actor in the player's build (no renderer, no
// lock, frames as pixels in its 256 x 256 canvas), with the bubble service whose sprites
// are loaded without textures, and the bubble font on the glyph core, which also writes
// the name tag (PlayerFont). Used by one thread at a time (the player's UI thread).
#pragma once

#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <string>

#include "avatar/actor/ActorBaseInfo.h"
#include "avatar/actor/ActorHost.h"
#include "avatar/actor/BubbleRenderer.h"
#include "avatar/actor/G_Actor.h"
#include "player/scene/PlayerFont.h"

constexpr int32_t BUBBLE_FONT_PIXELS = 12;
constexpr int32_t PLAYER_COLOUR_INDEX = 4;

class PlayerScene {
public:
    // clock: milliseconds for the animation and the glyphs' ageing (GetTickCount).
    explicit PlayerScene(G_Actor::Clock clock);
    ~PlayerScene();
    PlayerScene(const PlayerScene&) = delete;
    PlayerScene& operator=(const PlayerScene&) = delete;

    // Opens the bubble font (fontPath, an 8-bit path FreeType opens, as its face and its
    // fallback face, at 12 pixels) and fills the bubble sprites from the catalogue, which
    // must be loaded. A font that cannot be opened measures and draws nothing.
    bool LoadBubbleSprites(const std::string& fontPath);
    // Gives the actor a new ActorBaseInfo (base action 1353, colour index 4) and loads it,
    // copying its slots.
    bool LoadNewInfo();
    // Closes the font's faces and forgets its glyphs (at exit).
    void ReleaseFont();

    G_Actor& Actor() { return actor; }
    // The info of the actor; LoadNewInfo has made one.
    ActorBaseInfo& Info() { return *info; }
    PlayerFont& Font() { return font; }
    // The direction of the info, the one every play of the player faces.
    int32_t Direction() const { return info ? info->GetDirection() : 0; }

private:
    PlayerFont font;
    BubbleRenderer bubbles;
    PlainActorHost host;
    G_Actor actor;
    boost::shared_ptr<ActorBaseInfo> info;
};
