// The dialog's two worker threads. Each runs detached, reads and writes only the shared state,
// and reports through messages posted to the dialog.
#pragma once

#include "framework/platform/Win32.h"

struct UpdaterState;

// Decides whether there is new data, then builds the news page.
void StartCheckThread(HWND dialog, UpdaterState* state);
// Downloads, verifies and runs the installer, then the merger.
void StartUpdateThread(HWND dialog, UpdaterState* state);
