// One editor at a time: the named semaphore "Tessu Avatar" that every start creates, and the
// window property of the same name that marks the running editor's main window.
#pragma once

#include "framework/platform/Win32.h"

extern const char* const INSTANCE_MARK;

// How long a second start waits for the first one's window to carry the property; with an
// edit request to hand over, which would be lost otherwise, it waits longer.
constexpr DWORD INSTANCE_WAIT_MS = 10000;
constexpr DWORD INSTANCE_EDIT_WAIT_MS = 60000;

enum class InstanceState {
    FIRST,    // no other editor: this start is the editor
    RUNNING,  // another editor's window was found (and brought to the front)
    STARTING, // another editor holds the semaphore but showed no window in time
};

// Looks for the running editor. The first start keeps the semaphore until it ends. A start
// that finds the semaphore taken waits up to waitMs for the window marked with the property;
// it becomes the editor itself when the first one ends meanwhile. The window found is asked to
// show itself as the tray's show command does (the tray icon goes, the window comes to the
// front and takes the foreground), rather than restored from outside.
InstanceState FindRunningInstance(HWND& running, DWORD waitMs = INSTANCE_WAIT_MS);
// Marks the main window as the running editor's.
void MarkRunningInstance(HWND window);
