// ActorPolicy: what the editor's and the player's avatars do differently. There is one
// engine: G_Actor takes its policy when it is built, and everything else about dressing,
// actions, layer keys, stacking order, bubbles and frame advance is shared.
//
// The player builds its scene as G_Actor(&host, ActorPolicy::Player()) with a
// PlainActorHost that lends its BubbleRenderer (LoadBubbleSprites(false): pixel pictures,
// no textures) and its GlyphActorFont (opened by the player on "mingliu.TTC" of the Fonts
// folder at 12 pixels, whatever the language; it writes the bubble text and the name tag).
// It then gets:
// - no actor lock (the scene must be used by one thread at a time);
// - pictures in memory in place of textures: composed frames are pixels only, and body
//   parts come from the actor's own cache of the current action instead of the process-wide
//   image caches;
// - no MSG_ACTION_DONE: the player's timer reads IsPlaying() (false after the last frame of
//   an action without loop) and PlayedKey() (the action whose frames were built last);
// - its refusal rule: action 1360 refuses other plays while it is playing, and is the one
//   whose end does not clear the armed finish key (the editor's is action 4046);
// - RenderFrame on a transparent canvas, with the name tag in the canvas unless
//   G_Actor::SetNameTagHidden(true);
// - the second composition of every frame (backdrops' part 1), kept and never shown.
#pragma once

#include <cstdint>

constexpr int32_t ACTION_UNINTERRUPTED = 4046;  // the editor's exclusive action
constexpr int32_t ACTION_SWITCH = 1360;         // the player's exclusive action

struct ActorPolicy {
    bool lock = true;                // the actor's own lock around clearing and rebuilding frames
    bool textures = true;            // frames and body parts get renderer textures; shared image caches
    bool sendsFinishMessage = true;  // MSG_ACTION_DONE to the host
    int32_t exclusiveAction = ACTION_UNINTERRUPTED;  // refuses other plays while it plays
    uint8_t canvasFill = 255;        // RenderFrame's background byte: opaque white
    bool nameTagInCanvas = false;    // RenderFrame draws the name tag too
    bool composeAltFrames = false;   // also the second composition of every frame

    static ActorPolicy Editor() { return ActorPolicy{}; }
    static ActorPolicy Player() {
        ActorPolicy p;
        p.lock = false;
        p.textures = false;
        p.sendsFinishMessage = false;
        p.exclusiveAction = ACTION_SWITCH;
        p.canvasFill = 0;
        p.nameTagInCanvas = true;
        p.composeAltFrames = true;
        return p;
    }
};
