// PlayerCommands: the player's pop-up menu - what it shows (the state ShowPlayerMenu plans
// from) and what its commands do. Platform-free: the window's own calls go through
// PlayerWindowControl.
#pragma once

#include <cstdint>
#include <string>

#include "player/app/PlayerCore.h"
#include "player/menu/PlayerMenuModel.h"

// The window calls of the menu's commands.
class PlayerWindowControl {
public:
    virtual ~PlayerWindowControl() = default;
    virtual void SetTopmost(bool topmost) = 0;
    virtual void SetVisible(bool visible) = 0;
    // Ends the message loop; the shutdown follows.
    virtual void Quit() = 0;
    // Starts the editor when it is installed, otherwise opens the web site.
    virtual void StartEditor() = 0;
};

class PlayerCommands {
public:
    // Both outlive this object.
    PlayerCommands(PlayerCore& core, PlayerWindowControl& window);

    // What the menu shows now; remembers the current advertiser's page for its command.
    // The state refers to this object's copy of the advertiser until the next call.
    PlayerMenuState MenuState();
    // A WM_COMMAND's id; unknown ids do nothing.
    void OnPlayerCommand(int32_t id);

private:
    void OpenPage(const std::u16string& address);
    void Share();
    void ChatWith();
    void TurnTo(int32_t direction);
    void FittingRoom(size_t index);

    PlayerCore& core;
    PlayerWindowControl& window;
    AdvertiserRecord advertiser;
};
