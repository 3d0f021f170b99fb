// The process-wide font cache.
#include "framework/text/FontCache.h"

FontCacheMap& FontCache() {
    static FontCacheMap* const cache = new FontCacheMap();  // never destroyed
    return *cache;
}

void NotifyFontsDeviceLost() {}

void NotifyFontsDeviceReset() {}
