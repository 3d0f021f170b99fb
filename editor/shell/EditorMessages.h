// The editor's own window messages and the ids of its top-level panels, in one place for
// every part of the editor. Platform-free.
#pragma once

#include <cstdint>

// Answers of the message dialog, the count dialog and the login panel: wParam = the asking
// panel (the owner), lParam = the asker's value.
constexpr uint32_t MSG_DIALOG_FIRST_BUTTON = 1025;   // OK or Yes
constexpr uint32_t MSG_DIALOG_SECOND_BUTTON = 1026;  // Cancel or No
// The buttons the message dialog shows.
enum MessageDialogMode : int32_t {
    MESSAGE_OK = 0,
    MESSAGE_OK_CANCEL = 1,
    MESSAGE_YES_NO = 2,
    MESSAGE_YES_NO_CANCEL = 3,
};
constexpr uint32_t MSG_TRAY_NOTIFY = 1029;           // the tray icon: wParam = icon id, lParam = mouse message
constexpr uint32_t MSG_EDIT_AVATAR = 1228;           // a second start: wParam high, lParam low half of the id
// The tray menu's commands (WM_COMMAND); a second start asks for the first one too.
constexpr uint32_t COMMAND_QUIT = 40003;
constexpr uint32_t COMMAND_SHOW = 40004;  // the window out of the tray and in front

// Top-level panels by widget id.
constexpr int32_t EDITOR_PANEL_ID = 100;
constexpr int32_t LANGUAGE_DIALOG_ID = 103;
constexpr int32_t PROFILE_PANEL_ID = 104;
constexpr int32_t ABOUT_PANEL_ID = 105;
