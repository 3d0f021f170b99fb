// Creation and destruction of the process's renderer: the device of the chosen graphics
// interface and the filling of the renderer table.
#pragma once

#include "framework/render/RenderOps.h"
#include "framework/platform/Win32.h"

// Stores mode in the record, creates and initialises the device and fills the table.
// Mode 0 = OpenGL. The Direct3D 8 renderer (mode 1) is not part of this build: it fails
// cleanly, like any unknown mode, leaving the table untouched.
bool CreateRenderer(HWND window, int32_t mode, Renderer* renderer);
// Releases and deletes the record's device and empties the table entries it filled; null does
// nothing. The caller deletes the record.
void DestroyRenderer(Renderer* renderer);
