// Creation and destruction of the process's renderer: the device of the chosen graphics
// interface and the filling of the renderer table.
#pragma once

#include "framework/render/RenderOps.h"
#include "framework/platform/Win32.h"

// Stores mode in the record, creates and initialises the device and fills the table: mode 0
// OpenGL (entry 14 left as it is), mode 1 Direct3D 8 (every entry). A device that fails to
// initialise is released and deleted and the table stays untouched; any other mode fails.
bool CreateRenderer(HWND window, int32_t mode, Renderer* renderer);
// Releases and deletes the record's device and empties the table entries it filled; null, or a
// record without a device, does nothing. The caller deletes the record.
void DestroyRenderer(Renderer* renderer);
