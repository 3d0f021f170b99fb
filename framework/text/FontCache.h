// The process-wide font cache: one font object per pixel size, shared by every Text of that
// size and counted, whatever face the later requests name.
#pragma once

#include <cstdint>
#include <map>

struct FontCacheEntry {
    void* font = nullptr;  // a FreeTypeFont while textMode is TEXT_MODE_FREETYPE
    int32_t refCount = 0;
};

using FontCacheMap = std::map<int32_t, FontCacheEntry>;

// Lives for the whole process, so texts destroyed at exit can still give their fonts back.
FontCacheMap& FontCache();

// Device loss concerns only the GDI fonts of the Direct3D renderer, which this build does
// not have: with FreeType fonts in the cache these do nothing.
void NotifyFontsDeviceLost();
void NotifyFontsDeviceReset();
