// The player's start-up steps that need no window: the catalogue, the scene with its welcome,
// and the player's files (chat dictionary, outfit store, string table). The window's start-up
// runs them in its guarded groups.
#pragma once

#include <string>

#include "player/app/PlayerState.h"
#include "player/scene/PlayerScene.h"

class PlayerCore;

// A guarded group of start-up steps failed: the number the player shows.
struct StartupFailure {
    int code;
};

// Runs steps; anything they throw becomes StartupFailure{code}.
template <typename Steps>
void RunGuarded(int code, Steps&& steps) {
    try {
        steps();
    } catch (...) {
        throw StartupFailure{code};
    }
}

// The catalogue from folder (8-bit, no trailing backslash) with the player's table pimlo.dat,
// action 1360 kept. False when it cannot be loaded.
bool LoadPlayerCatalogue(const std::string& folder);
// The bubble font and pieces, a new info, the "config" outfit, and the base action played
// once with the welcome text in its bubble.
void StartScene(PlayerScene& scene, PlayerCore& core, const std::string& fontPath);
// data\chat.dat, the Pimlo folder (created when missing, then scanned) and data\pimloLang.bin
// under folder; nothing is reported.
void LoadPlayerFiles(PlayerState& state, const std::u16string& folder);
