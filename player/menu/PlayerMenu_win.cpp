// The player's pop-up menu on Win32.
#include "player/menu/PlayerMenu_win.h"

#include <cstring>
#include <string>
#include <vector>

#include "framework/io/DiagnosticsLog.h"
#include "player/menu/MenuPicture.h"

namespace {

// Turns a menu plan into a live Win32 pop-up and runs it at the cursor. The LoadedPlayerMenu
// constructor loads the resource, picks the plan's pop-up and applies the plan to it;
// ShowPlayerMenu keeps that object alive while the menu is tracked, and its destructor then frees
// the menu and the pictures. Pictures are built on first use and kept by resource id, because
// Windows does not free check mark bitmaps with a menu. Text is handed over by viewing char16_t as
// wchar_t, which is also 16 bits wide on Windows.
const wchar_t* Wide(const std::u16string& text) {
    return reinterpret_cast<const wchar_t*>(text.c_str());
}

// A bitmap resource laid over the menu's colour at the size of a check mark; null when the
// resource is missing or not a picture the menu can show.
HBITMAP LoadMenuPicture(HINSTANCE module, int32_t id) {
    // A bitmap resource is stored without the file header of a .bmp, so its data begins at the
    // info header that ReadMenuPicture expects.
    const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(2));  // RT_BITMAP
    const HGLOBAL loaded = found != nullptr ? LoadResource(module, found) : nullptr;
    const void* data = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (data == nullptr) return nullptr;
    MenuPicture picture;
    if (!ReadMenuPicture(static_cast<const uint8_t*>(data), SizeofResource(module, found), picture))
        return nullptr;
    const int width = GetSystemMetrics(SM_CXMENUCHECK);
    const int height = GetSystemMetrics(SM_CYMENUCHECK);
    const std::vector<uint8_t> pixels = RenderMenuPicture(picture, GetSysColor(COLOR_MENU), width, height);
    if (pixels.empty()) return nullptr;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;  // bottom-up, as the pixels are
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr || bits == nullptr) return bitmap;
    // Rows of 32-bit pixels need no padding, so the section has the same layout as the vector and
    // one copy fills it.
    memcpy(bits, pixels.data(), pixels.size());
    GdiFlush();
    return bitmap;
}

}  // namespace

LoadedPlayerMenu::LoadedPlayerMenu(HINSTANCE module, const PlayerMenuPlan& plan) : module(module) {
    menu = LoadMenuW(module, MAKEINTRESOURCEW(PLAYER_MENU_RESOURCE));
    // popup stays null as well, which is what ShowPlayerMenu tests before it goes on.
    if (menu == nullptr) return;
    popup = GetSubMenu(menu, plan.popup);
    if (popup != nullptr) Apply(plan);
}

LoadedPlayerMenu::~LoadedPlayerMenu() {
    // The menu goes before the bitmaps, so that no live entry refers to a deleted one.
    if (menu != nullptr) DestroyMenu(menu);  // with every pop-up in it, the fitting room too
    for (const auto& [id, bitmap] : bitmaps)
        if (bitmap != nullptr) DeleteObject(bitmap);
}

void LoadedPlayerMenu::SetText(UINT id, const std::u16string& text) {
    // dwTypeData is not a const pointer, hence the copy. For an empty text &copy[0] still points
    // at a terminating zero.
    std::u16string copy = text;
    MENUITEMINFOW info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STRING;
    info.dwTypeData = reinterpret_cast<wchar_t*>(&copy[0]);
    SetMenuItemInfoW(popup, id, FALSE, &info);
}

// Most entries are found by command id, but the advertiser entry must be in place before
// SetBitmaps runs, since the plan's positions already count it.
void LoadedPlayerMenu::Apply(const PlayerMenuPlan& plan) {
    SetText(CMD_CHAT_WITH, plan.chatWithText);
    SetText(CMD_SHARE, plan.shareText);
    EnableMenuItem(popup, CMD_SHARE, MF_BYCOMMAND | (plan.shareEnabled ? MF_ENABLED : MF_GRAYED));
    if (plan.hasAdvertiser)
        InsertMenuW(popup, MENU_POSITION_ADVERTISER, MF_BYPOSITION | MF_STRING, CMD_ADVERTISER_PAGE,
                    Wide(plan.advertiserName));

    // Until ModifyMenuW succeeds this pop-up belongs to no menu, so the failure path has to
    // destroy it here. Afterwards the entry opens a pop-up, and its bitmap is set by position.
    HMENU fittingRoom = CreatePopupMenu();
    if (fittingRoom != nullptr) {
        for (const MenuEntry& entry : plan.fittingRoom)
            AppendMenuW(fittingRoom, MF_STRING, static_cast<UINT_PTR>(entry.id), Wide(entry.text));
        // The placeholder becomes the fitting room; the menu then owns the pop-up.
        if (!ModifyMenuW(popup, CMD_FITTING_ROOM_ENTRY, MF_BYCOMMAND | MF_POPUP | MF_STRING | MF_ENABLED,
                         reinterpret_cast<UINT_PTR>(fittingRoom), Wide(plan.fittingRoomText)))
            DestroyMenu(fittingRoom);
    }

    SetText(CMD_MINIMIZE, plan.minimizeText);
    CheckMenuItem(popup, CMD_ALWAYS_ON_TOP,
                  MF_BYCOMMAND | (plan.alwaysOnTopChecked ? MF_CHECKED : MF_UNCHECKED));
    CheckMenuItem(popup, CMD_MINIMIZE, MF_BYCOMMAND | (plan.minimizeChecked ? MF_CHECKED : MF_UNCHECKED));
    SetBitmaps(plan);
}

HBITMAP LoadedPlayerMenu::Bitmap(int32_t id) {
    const auto found = bitmaps.find(id);
    if (found != bitmaps.end()) return found->second;
    const HBITMAP bitmap = LoadMenuPicture(module, id);
    // A picture that failed to load is remembered as null too, so it is not tried again; the entry
    // then simply has no picture.
    bitmaps.emplace(id, bitmap);
    return bitmap;
}

void LoadedPlayerMenu::SetBitmaps(const PlayerMenuPlan& plan) {
    for (const MenuBitmap& b : plan.bitmaps) {
        SetMenuItemBitmaps(popup, static_cast<UINT>(b.item), b.byPosition ? MF_BYPOSITION : MF_BYCOMMAND,
                           Bitmap(b.unchecked), Bitmap(b.checked));
    }
}

void ShowPlayerMenu(HWND owner, HINSTANCE module, const PlayerMenuPlan& plan) {
    // Lives until the function returns, so the menu and its bitmaps outlast the tracking below.
    LoadedPlayerMenu loaded(module, plan);
    if (loaded.Popup() == nullptr) return;
    POINT at = {};
    GetCursorPos(&at);
    // Without the foreground the menu would not close on a click elsewhere.
    SetForegroundWindow(owner);
    DiagnosticsLog::Write("menu", {{"kind", "open"},
                                   {"popup", plan.popup},
                                   {"items", GetMenuItemCount(loaded.Popup())},
                                   {"own", plan.ownShown ? 1 : 0}});
    // Without TPM_RETURNCMD the choice goes to the owner as a message, so the return value is not
    // needed.
    TrackPopupMenu(loaded.Popup(), 0, at.x, at.y, 0, owner, nullptr);
    PostMessageW(owner, WM_NULL, 0, 0);
    DiagnosticsLog::Write("menu", {{"kind", "closed"}});
}
