// Text: forwards measuring, setting and drawing to the font shared through the font cache.
#include "framework/text/Text.h"

#include <cwchar>

#include "framework/text/FontCache.h"
#include "framework/text/FreeTypeFont.h"

int32_t textMode = TEXT_MODE_UNSET;

namespace {

constexpr size_t FORMAT_BUFFER = 512;  // the formatted text keeps at most 511 characters

FreeTypeFont* AsFreeType(void* font) {
    return textMode == TEXT_MODE_FREETYPE ? static_cast<FreeTypeFont*>(font) : nullptr;
}

}  // namespace

Text::~Text() { ReleaseFont(); }

bool Text::SetFont(const Renderer* renderer, const std::wstring& faceFile, int32_t size) {
    ReleaseFont();
    pixelSize = size;
    if (!renderer) return false;
    // Only the OpenGL renderer has fonts in this build; Direct3D's GDI fonts are not built.
    if (renderer->mode != RENDER_MODE_OPENGL) return false;
    textMode = TEXT_MODE_FREETYPE;

    FontCacheMap& cache = FontCache();
    const auto found = cache.find(size);
    if (found != cache.end()) {
        ++found->second.refCount;
        font = found->second.font;
        return true;
    }
    auto* opened = new FreeTypeFont();
    if (!opened->Open(faceFile, size)) {
        delete opened;  // closes whatever did open
        return false;
    }
    cache[size] = FontCacheEntry{opened, 1};
    font = opened;
    return true;
}

void Text::ReleaseFont() {
    if (!font) return;  // a text without a font gives nothing back
    void* held = font;
    font = nullptr;
    FontCacheMap& cache = FontCache();
    const auto found = cache.find(pixelSize);
    if (found == cache.end() || found->second.font != held) return;
    if (--found->second.refCount > 0) return;
    if (FreeTypeFont* freeType = AsFreeType(held)) {
        freeType->Close();
        delete freeType;
    }
    cache.erase(found);
}

void Text::SetText(const std::wstring& text) {
    if (FreeTypeFont* f = AsFreeType(font)) f->SetText(text);
}

void Text::FormatWith(const wchar_t* format, const FormatArgument* arguments, size_t count) {
    if (!format) return;
    const std::u16string_view formatText(reinterpret_cast<const char16_t*>(format), std::wcslen(format));
    std::u16string text = FormatText(formatText, arguments, count);
    if (text.size() > FORMAT_BUFFER - 1) {
        text.resize(FORMAT_BUFFER - 1);
        if (text.back() >= 0xD800 && text.back() < 0xDC00) text.pop_back();  // no half of a pair
    }
    SetText(std::wstring(text.begin(), text.end()));
}

int32_t Text::GetWidth() const {
    const FreeTypeFont* f = AsFreeType(font);
    return f ? f->GetWidth() : 0;
}

int32_t Text::GetWidthOfFirst(int32_t count) const {
    const FreeTypeFont* f = AsFreeType(font);
    return f ? f->GetWidthOfFirst(count) : 0;
}

void Text::Draw(int32_t x, int32_t y, Colour colour) const {
    if (const FreeTypeFont* f = AsFreeType(font)) f->Draw(x, y, colour);
}

FreeTypeFont* Text::GetFreeTypeFont() const { return AsFreeType(font); }
