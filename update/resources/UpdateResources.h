// Resource numbers of the updater: its dialog, controls, pictures and icon.
#pragma once

#define IDD_UPDATE_DIALOG 102
#define IDI_UPDATE 128

#define IDC_STATUS 1000
#define IDC_PROGRESS 1004
#define IDC_NEWS 1005
#define IDC_CLOSE_BUTTON 1006
#define IDC_ACTION_BUTTON 1007

#define IDB_CLOSE_PRESSED 136
#define IDB_CLOSE 137
#define IDB_UPDATE_PRESSED 138
#define IDB_UPDATE 139
#define IDB_NOTHING_PRESSED 140
#define IDB_NOTHING 142
#define IDB_BACKGROUND 1004
