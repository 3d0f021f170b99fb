// The process-wide font cache: one font object per pixel size, shared by every Text of that
// size and counted, whatever face the later requests name.
#pragma once

#include <cstdint>
#include <map>

struct FontCacheEntry {
    void* font = nullptr;  // a GdiFont or a FreeTypeFont, as kind says
    int32_t refCount = 0;
    int32_t kind = -1;  // the TextModeValue of the font's class
};

using FontCacheMap = std::map<int32_t, FontCacheEntry>;

// Lives for the whole process, so texts destroyed at exit can still give their fonts back.
FontCacheMap& FontCache();

// Around the reset of a lost device: each GDI font's lost-device and reset-device handling,
// only while textMode says the cache holds GDI fonts.
void NotifyFontsDeviceLost();
void NotifyFontsDeviceReset();
