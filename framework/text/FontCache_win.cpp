// The process-wide font cache and the device notifications of its GDI fonts.
#include "framework/text/FontCache.h"

#include "framework/text/GdiFont.h"
#include "framework/text/Text.h"

FontCacheMap& FontCache() {
    static FontCacheMap* const cache = new FontCacheMap();  // never destroyed
    return *cache;
}

namespace {

template <typename F>
void ForEachGdiFont(F f) {
    if (textMode != TEXT_MODE_GDI) return;
    for (auto& entry : FontCache()) {
        if (entry.second.kind == TEXT_MODE_GDI && entry.second.font) f(*static_cast<GdiFont*>(entry.second.font));
    }
}

}  // namespace

void NotifyFontsDeviceLost() {
    ForEachGdiFont([](GdiFont& font) { font.OnLostDevice(); });
}

void NotifyFontsDeviceReset() {
    ForEachGdiFont([](GdiFont& font) { font.OnResetDevice(); });
}
