// Sheets of RenderFrame canvases for looking at: every sample outfit in the eight
// directions, with speech bubbles, from the editor's build and from the player's, written
// as PNG files (actordemo-editor.png, actordemo-player.png).
#pragma once

#include <string>

#include "avatar/actor/ActorHost.h"

// folder: where the files go (UTF-8, backslashes). False when a file cannot be written.
bool WriteCanvasSheets(const std::string& folder, ActorHost* editorHost, ActorHost* playerHost);
