// The process-wide font cache: one font object per pixel size, shared by every Text of that
// size and counted, whatever face the later requests name. When the application's font file
// changes, the cached fonts move to the new face in place.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "framework/render/RenderOps.h"

struct FontCacheEntry {
    void* font = nullptr;  // a GdiFont or a FreeTypeFont, as kind says
    int32_t refCount = 0;
    int32_t kind = -1;  // the TextModeValue of the font's class
    std::wstring face;  // the face file the font is open on
};

using FontCacheMap = std::map<int32_t, FontCacheEntry>;

// Lives for the whole process, so texts destroyed at exit can still give their fonts back.
FontCacheMap& FontCache();

// Around the reset of a lost device: each GDI font's lost-device and reset-device handling,
// only while textMode says the cache holds GDI fonts.
void NotifyFontsDeviceLost();
void NotifyFontsDeviceReset();

// Opens every cached font whose face file is not `faceFile` (compared without case) on that
// face, in place: the texts holding it keep it, the counts stay, and so do its current text
// and letter spacing. A font that cannot open the face (or a GDI font without this
// renderer's device) opens its old face again and keeps it. False when any font kept its
// old face.
bool ReopenCachedFonts(const Renderer* renderer, const std::wstring& faceFile);
