// Mouse and keyboard input through SendInput, as a user's hardware would give it. Points are
// in screen coordinates. After each step the driver waits until the window under the cursor
// (or, for keys, the foreground window) has taken its messages, so a test's next look sees
// the input's effect as far as the program handles it at once.
#pragma once

#include <string>

#include "framework/platform/Win32.h"
#include "tools/driver/KeyNames_win.h"

enum class MouseButton { LEFT, RIGHT, MIDDLE };

// "left", "right" or "middle".
bool ParseMouseButton(const std::string& name, MouseButton& button);

// Each returns false when SendInput refused the input.
bool MoveCursor(POINT point);
bool PressButton(POINT point, MouseButton button, bool down);
// count 2 is a double click.
bool Click(POINT point, MouseButton button, int count);
// Presses at `from`, moves in `steps` even steps to `to` and releases there.
bool Drag(POINT from, POINT to, MouseButton button, int steps);
bool Wheel(POINT point, int delta);
bool PressChord(const KeyChord& chord);
// Characters with a key of their own on the keyboard layout go as that key (with Shift where
// needed), line ends as Enter; every other character (CJK and the like) as KEYEVENTF_UNICODE.
bool TypeText(const std::u16string& text);
