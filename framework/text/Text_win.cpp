// Text: forwards measuring, setting and drawing to the font shared through the font cache.
#include "framework/text/Text.h"

#include <cwchar>

#include "framework/strings/Utf16Units.h"
#include "framework/text/FontCache.h"
#include "framework/text/FreeTypeFont.h"
#include "framework/text/GdiFont.h"

int32_t textMode = TEXT_MODE_UNSET;

namespace {

constexpr size_t FORMAT_BUFFER = 512;  // the formatted text keeps at most 511 characters

// Each text knows the class of the font it holds, so a text of one renderer's fonts is never
// read as the other's whatever textMode says now.
FreeTypeFont* AsFreeType(void* font, int32_t kind) {
    return kind == TEXT_MODE_FREETYPE ? static_cast<FreeTypeFont*>(font) : nullptr;
}

GdiFont* AsGdi(void* font, int32_t kind) {
    return kind == TEXT_MODE_GDI ? static_cast<GdiFont*>(font) : nullptr;
}

// Opens a new font of the class for the renderer; null when it cannot.
void* OpenFont(const Renderer* renderer, int32_t kind, const std::wstring& faceFile, int32_t size) {
    if (kind == TEXT_MODE_GDI) {
        auto* gdi = new GdiFont();
        if (gdi->Create(renderer, faceFile, size)) return gdi;
        delete gdi;  // releases whatever was made
        return nullptr;
    }
    auto* freeType = new FreeTypeFont();
    if (freeType->Open(faceFile, size)) return freeType;
    delete freeType;  // closes whatever did open
    return nullptr;
}

void CloseFont(void* font, int32_t kind) {
    if (GdiFont* gdi = AsGdi(font, kind)) {
        gdi->Release();
        delete gdi;
    } else if (FreeTypeFont* freeType = AsFreeType(font, kind)) {
        freeType->Close();
        delete freeType;
    }
}

}  // namespace

Text::~Text() { ReleaseFont(); }

bool Text::SetFont(const Renderer* renderer, const std::wstring& faceFile, int32_t size) {
    ReleaseFont();
    pixelSize = size;
    if (!renderer) return false;
    int32_t kind;
    if (renderer->mode == RENDER_MODE_DIRECT3D8)
        kind = TEXT_MODE_GDI;
    else if (renderer->mode == RENDER_MODE_OPENGL)
        kind = TEXT_MODE_FREETYPE;
    else
        return false;
    textMode = kind;

    FontCacheMap& cache = FontCache();
    const auto found = cache.find(size);
    if (found != cache.end()) {
        if (found->second.kind != kind) return false;  // held by texts of the other renderer
        ++found->second.refCount;
        font = found->second.font;
        fontKind = kind;
        return true;
    }
    void* opened = OpenFont(renderer, kind, faceFile, size);
    if (!opened) return false;
    cache[size] = FontCacheEntry{opened, 1, kind, faceFile};
    font = opened;
    fontKind = kind;
    return true;
}

void Text::ReleaseFont() {
    if (!font) return;  // a text without a font gives nothing back
    void* held = font;
    const int32_t kind = fontKind;
    font = nullptr;
    fontKind = TEXT_MODE_UNSET;
    FontCacheMap& cache = FontCache();
    const auto found = cache.find(pixelSize);
    if (found == cache.end() || found->second.font != held) return;
    if (--found->second.refCount > 0) return;
    CloseFont(held, kind);
    cache.erase(found);
}

void Text::SetText(const std::wstring& text) {
    if (GdiFont* g = AsGdi(font, fontKind)) g->SetText(text);
    if (FreeTypeFont* f = AsFreeType(font, fontKind)) f->SetText(text);
}

void Text::FormatWith(const wchar_t* format, const FormatArgument* arguments, size_t count) {
    if (!format) return;
    const std::u16string_view formatText(reinterpret_cast<const char16_t*>(format), std::wcslen(format));
    std::u16string text = FormatText(formatText, arguments, count);
    text.resize(CutBeforeFirstHalf(text, FORMAT_BUFFER - 1));  // no half of a pair
    SetText(std::wstring(text.begin(), text.end()));
}

int32_t Text::GetWidth() const {
    if (const GdiFont* g = AsGdi(font, fontKind)) return g->GetWidth();
    const FreeTypeFont* f = AsFreeType(font, fontKind);
    return f ? f->GetWidth() : 0;
}

int32_t Text::GetWidthOfFirst(int32_t count) const {
    if (const GdiFont* g = AsGdi(font, fontKind)) return g->GetWidthOfFirst(count);
    const FreeTypeFont* f = AsFreeType(font, fontKind);
    return f ? f->GetWidthOfFirst(count) : 0;
}

void Text::Draw(int32_t x, int32_t y, Colour colour) const {
    if (GdiFont* g = AsGdi(font, fontKind)) g->Draw(x, y, colour);
    if (const FreeTypeFont* f = AsFreeType(font, fontKind)) f->Draw(x, y, colour);
}

FreeTypeFont* Text::GetFreeTypeFont() const {
    return AsFreeType(font, fontKind);
}

GdiFont* Text::GetGdiFont() const {
    return AsGdi(font, fontKind);
}
