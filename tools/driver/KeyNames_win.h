// Key chords as tests write them ("enter", "ctrl+s", "alt+f4", "ctrl+shift+tab", "a", "plus"):
// the modifiers held and the one key pressed, as virtual-key codes.
#pragma once

#include <string>
#include <vector>

#include "framework/platform/Win32.h"

struct KeyChord {
    std::vector<WORD> modifiers;  // VK_CONTROL, VK_SHIFT, VK_MENU, VK_LWIN, in the order written
    WORD key = 0;
};

// Names are case-insensitive and joined by '+'. False for an unknown name or an empty part.
bool ParseKeyChord(const std::string& spec, KeyChord& chord);
// Whether the key is one of those the keyboard sends with the extended-key flag.
bool IsExtendedKey(WORD key);
