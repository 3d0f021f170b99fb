// GdiFont: the font object of one pixel size with the Direct3D 8 renderer. A GDI font
// measures the current text and draws it, white on black, into a picture whose coverage
// becomes a texture's alpha; the texture is drawn in the text's colour. Each text drawn keeps
// its texture while it is among the most recently drawn, since every text of one size shares
// one current text and one texture would otherwise be redrawn for every label of a frame.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "framework/platform/Win32.h"
#include "framework/render/Colour.h"
#include "framework/render/RenderOps.h"

class GdiFont {
public:
    static constexpr size_t CACHED_TEXTS = 64;
    // A text is drawn up to this many pixels wide (far wider than any window of the system).
    static constexpr int32_t WIDEST_PICTURE = 2048;

    GdiFont() = default;
    ~GdiFont() { Release(); }
    GdiFont(const GdiFont&) = delete;
    GdiFont& operator=(const GdiFont&) = delete;

    // The face name GDI is asked for: the face file name without its last four characters
    // ("SSERIFE.FON" gives SSERIFE). Empty when nothing would be left, or when the name does
    // not fit a logical font's face name.
    static std::wstring FaceNameOf(const std::wstring& faceFile);

    // The GDI font (height pixelSize, weight 400, default character set, pitch-and-family
    // 32) and the memory device context for measuring. False without a Direct3D device, for a
    // face file that gives no face name, or when GDI refuses.
    bool Create(const Renderer* renderer, const std::wstring& faceFile, int32_t pixelSize);
    // Deletes the GDI font, the device context and every text texture.
    void Release();

    void SetText(const std::wstring& text);
    const std::wstring& GetText() const { return text; }
    int32_t GetWidth() const;
    int32_t GetWidthOfFirst(int32_t count) const;
    // The current text in the rectangle (x, y - h + 2, x + w, y + 2), w and h its extent: the
    // baseline is at y. The renderer's current colour is left as it was.
    void Draw(int32_t x, int32_t y, Colour colour);

    // Around a reset of the device. The text textures are managed ones, which the device
    // keeps through a reset, so both leave them as they are.
    void OnLostDevice();
    void OnResetDevice();

    HFONT GetFont() const { return font; }
    size_t CachedTexts() const { return cache.size(); }
    // Text pictures painted with GDI and uploaded so far.
    uint64_t PaintedTexts() const { return painted; }

private:
    struct Picture {
        uint32_t texture = 0;
        int32_t width = 0;  // the text's extent, the part of it drawn, the texture's size
        int32_t height = 0;
        int32_t shownWidth = 0;
        int32_t shownHeight = 0;
        int32_t textureWidth = 0;
        int32_t textureHeight = 0;
        uint64_t lastUse = 0;
    };

    SIZE Extent(const wchar_t* text, int32_t length) const;
    // Draws the current text of the given extent into a new texture; false when GDI or the
    // renderer refuses.
    bool Paint(int32_t width, int32_t height, Picture* picture) const;
    void DropOldest();
    void DropAll();

    HFONT font = nullptr;
    HDC dc = nullptr;
    std::wstring text;
    int32_t textLength = 0;
    std::map<std::wstring, Picture> cache;
    uint64_t uses = 0;
    uint64_t painted = 0;
};
