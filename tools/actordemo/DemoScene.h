// The actor demo's scene: one avatar in the editor's build and the same avatar in the
// player's build, dressed alike and told the same things - turning through the eight
// directions, then playing the sample's actions one after the other with a speech bubble
// in one of the five languages each, then again in another outfit.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "avatar/actor/G_Actor.h"
#include "avatar/outfit/OutfitFiles.h"

struct DemoStep {
    enum Kind { TURN, PLAY } kind;
    int32_t action;         // PLAY: the action's key
    const char16_t* text;   // the bubble, or null for none
    const char* language;   // the bubble's language, in English
};

class DemoScene {
public:
    // The actors are built here; the editor's sends its finish messages to editorHost.
    DemoScene(ActorHost* editorHost, ActorHost* playerHost);

    // Dresses both in outfit `index` (0..OutfitCount() - 1) and starts the steps anew.
    void Start(int32_t outfit, uint32_t now);
    // Moves on when the current step is over: a turn after a while, an action when it has
    // ended (its finish message, or its last frame for one that sends none) and a pause.
    void Tick(uint32_t now);
    // The editor's actor reported the end of a pass of `key`.
    void OnActionDone(uint16_t key, uint32_t now);

    G_Actor& Editor() { return *editor; }
    G_Actor& Player() { return *player; }
    int32_t StepIndex() const { return step; }
    int32_t OutfitIndex() const { return outfit; }
    size_t StepCount() const;
    const DemoStep& CurrentStep() const;
    int32_t FinishMessages() const { return finished; }

    static int32_t OutfitCount();
    // Dresses an actor in a sample outfit and names it.
    static void Dress(G_Actor& actor, int32_t outfit);

private:
    void Begin(uint32_t now);

    std::unique_ptr<G_Actor> editor, player;
    int32_t outfit = 0;
    int32_t step = 0;
    uint32_t stepStart = 0;
    uint32_t doneAt = 0;  // when the current action ended; 0 = not yet
    int32_t finished = 0;
};
