// The player's pop-up menu on Win32: the pop-up of the interface language loaded from menu
// resource 101 with a plan applied (texts, the advertiser entry, the fitting room, check marks
// and bitmaps), and ShowPlayerMenu, which tracks it at the cursor.
#pragma once

#include <map>

#include "framework/platform/Win32.h"
#include "player/menu/PlayerMenuModel.h"

// The loaded menu with its pop-ups and the bitmaps its entries show; everything is freed with
// it. The module must hold the menu resources (PlayerMenu.rc).
class LoadedPlayerMenu {
public:
    LoadedPlayerMenu(HINSTANCE module, const PlayerMenuPlan& plan);
    ~LoadedPlayerMenu();
    LoadedPlayerMenu(const LoadedPlayerMenu&) = delete;
    LoadedPlayerMenu& operator=(const LoadedPlayerMenu&) = delete;

    // The pop-up to track; null when the resource could not be loaded.
    HMENU Popup() const { return popup; }

private:
    void Apply(const PlayerMenuPlan& plan);
    void SetText(UINT id, const std::u16string& text);
    void SetBitmaps(const PlayerMenuPlan& plan);
    HBITMAP Bitmap(int32_t id);

    HINSTANCE module;
    HMENU menu = nullptr;
    HMENU popup = nullptr;
    std::map<int32_t, HBITMAP> bitmaps;  // by resource id, each loaded once
};

// Opens the menu at the cursor and returns when it has closed; the command chosen reaches
// owner as WM_COMMAND. The owner is made the foreground window first and gets a WM_NULL
// after, so that a click outside the menu closes it.
void ShowPlayerMenu(HWND owner, HINSTANCE module, const PlayerMenuPlan& plan);
