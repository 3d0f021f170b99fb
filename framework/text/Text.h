// Text: a string measured and drawn with the font that the process-wide font cache shares
// among all texts of one pixel size (so a caller sets the text right before using it).
#pragma once

#include <cstdint>
#include <string>

#include "framework/render/Colour.h"
#include "framework/render/RenderOps.h"

class FreeTypeFont;

// Which font class the cache holds; every Text::SetFont sets it from the renderer's mode.
enum TextModeValue : int32_t {
    TEXT_MODE_GDI = 0,       // Direct3D renderer
    TEXT_MODE_FREETYPE = 1,  // OpenGL renderer
    TEXT_MODE_UNSET = -1,
};
extern int32_t textMode;

class Text {
public:
    Text() = default;
    ~Text();  // releases a font still held
    Text(const Text&) = delete;
    Text& operator=(const Text&) = delete;

    // Takes the cached font of this pixel size (opening the face for a new size); false when
    // the face cannot be opened or the renderer has no text support. A font already held is
    // released first.
    bool SetFont(const Renderer* renderer, const std::wstring& faceFile, int32_t pixelSize);
    // Gives the font back to the cache; the last holder of a size closes it. Safe to repeat.
    void ReleaseFont();

    void SetText(const std::wstring& text);
    // printf-style; the result is cut to 511 characters.
    void Format(const wchar_t* format, ...);
    int32_t GetWidth() const;
    int32_t GetWidthOfFirst(int32_t count) const;
    // Baseline at y, starting at x.
    void Draw(int32_t x, int32_t y, Colour colour) const;

    bool HasFont() const { return font != nullptr; }
    int32_t GetPixelSize() const { return pixelSize; }
    // The shared FreeType font (letter spacing), or null without one.
    FreeTypeFont* GetFreeTypeFont() const;

private:
    void* font = nullptr;  // a FreeTypeFont while textMode is TEXT_MODE_FREETYPE
    int32_t pixelSize = 0;
};
