// The driver's thread owns a window (the clipboard's), so it must answer the messages other
// programs send it (WM_DESTROYCLIPBOARD when another program takes the clipboard) even while
// it waits; it waits through these instead of Sleep.
#pragma once

#include "framework/platform/Win32.h"

// Dispatches every message waiting for this thread.
void PumpMessages();
// Waits up to `ms` milliseconds (less when a message arrives first), dispatching messages.
void PumpingWait(DWORD ms);
