// The process-wide font cache and the device notifications of its GDI fonts.
#include "framework/text/FontCache.h"

#include <cwctype>

#include "framework/text/FreeTypeFont.h"
#include "framework/text/GdiFont.h"
#include "framework/text/Text.h"

// Holds the shared map from pixel size to font object and walks it for events that touch many
// fonts at once. The map is built on the first call and deliberately outlives static objects.
// Entries hold void pointers, so the walks check an entry's kind before casting. A face change
// tries the new face on a temporary font, then closes and reopens the cached object itself, which
// keeps pointers to it valid.
FontCacheMap& FontCache() {
    static FontCacheMap* const cache = new FontCacheMap();  // never destroyed
    return *cache;
}

namespace {

// With another text mode in force nothing is called, even if the map still has entries.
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

namespace {

// Equal lengths are needed first, since the loop indexes b by a's size; "Arial.TTF" matches
// "arial.ttf".
bool SameFaceFile(const std::wstring& a, const std::wstring& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::towlower(a[i]) != std::towlower(b[i])) return false;
    return true;
}

// Each font is tried on the new face first, so one that cannot have it stays as it was.
bool ReopenFreeType(FreeTypeFont& font, const std::wstring& face, const std::wstring& oldFace, int32_t size) {
    if (!FreeTypeFont().Open(face, size)) return false;
    const std::u16string text = font.GetGlyphSet().GetText();
    const int32_t spacing = font.GetGlyphSet().GetLetterSpacing();
    font.Close();
    const bool opened = font.Open(face, size);
    if (!opened) {
        font.Close();
        font.Open(oldFace, size);
    }
    font.SetLetterSpacing(spacing);
    font.SetText(std::wstring(text.begin(), text.end()));
    return opened;
}

bool ReopenGdi(GdiFont& font, const Renderer* renderer, const std::wstring& face, const std::wstring& oldFace,
               int32_t size) {
    if (!GdiFont().Create(renderer, face, size)) return false;
    // A copy, since Release clears the font's own text.
    const std::wstring text = font.GetText();
    font.Release();
    const bool opened = font.Create(renderer, face, size);
    if (!opened) {
        font.Release();
        font.Create(renderer, oldFace, size);
    }
    font.SetText(text);
    return opened;
}

}  // namespace

bool ReopenCachedFonts(const Renderer* renderer, const std::wstring& faceFile) {
    bool all = true;
    for (auto& [size, entry] : FontCache()) {
        if (!entry.font || SameFaceFile(entry.face, faceFile)) continue;
        bool opened = false;
        if (entry.kind == TEXT_MODE_FREETYPE)
            opened = ReopenFreeType(*static_cast<FreeTypeFont*>(entry.font), faceFile, entry.face, size);
        else if (entry.kind == TEXT_MODE_GDI)
            opened = ReopenGdi(*static_cast<GdiFont*>(entry.font), renderer, faceFile, entry.face, size);
        // The recorded face changes only on success, so a font left on its old face is tried again
        // by the next call for the new one.
        if (opened)
            entry.face = faceFile;
        else
            all = false;
    }
    return all;
}
