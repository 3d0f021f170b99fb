// One player per session: the first start holds the named semaphore "Tessu Lunket"; a later
// start finds the running player's window by its property and hands it what it came with.
#pragma once

#include "framework/platform/Win32.h"

constexpr const char* PLAYER_INSTANCE_NAME = "Tessu Lunket";  // semaphore and window property

enum class InstanceSearch {
    FIRST,      // this process is the player (it holds the semaphore until it ends)
    FOUND,      // another player runs: its window was restored and brought to the front
    NOT_FOUND,  // another player is starting but showed no window within the wait: end
};

// found receives the running player's window for FOUND. A player that holds the semaphore but
// has no marked window yet is searched for again for about waitMs.
InstanceSearch FindRunningInstance(HWND& found, DWORD waitMs = 2000);

// The top-level window that carries the property, or null.
HWND FindPlayerWindow();
// Marks the player's own window.
void MarkPlayerWindow(HWND window);
