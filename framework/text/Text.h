// Text: a string measured and drawn with the font that the process-wide font cache shares
// among all texts of one pixel size (so a caller sets the text right before using it).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cwchar>
#include <string>
#include <string_view>
#include <type_traits>

#include "framework/render/Colour.h"
#include "framework/render/RenderOps.h"
#include "framework/strings/TextFormat.h"

class FreeTypeFont;
class GdiFont;

// The argument kinds Text::Format takes; anything else (a narrow string) does not compile.
template <typename T, std::enable_if_t<std::is_integral_v<T> || std::is_enum_v<T>, int> = 0>
FormatArgument ToFormatArgument(T value) {
    if constexpr (std::is_enum_v<T> || std::is_signed_v<T>)
        return FormatArgument::Integer(static_cast<int64_t>(value));
    else
        return FormatArgument::Unsigned(static_cast<uint64_t>(value));
}
inline FormatArgument ToFormatArgument(double value) { return FormatArgument::Floating(value); }
inline FormatArgument ToFormatArgument(const wchar_t* value) {
    static_assert(sizeof(wchar_t) == sizeof(char16_t), "wide strings are UTF-16");
    if (!value) return FormatArgument::Text({});
    return FormatArgument::Text(std::u16string_view(reinterpret_cast<const char16_t*>(value), std::wcslen(value)));
}
inline FormatArgument ToFormatArgument(const std::wstring& value) {
    return FormatArgument::Text(std::u16string_view(reinterpret_cast<const char16_t*>(value.data()), value.size()));
}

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

    // Takes the cached font of this pixel size (opening the face for a new size): a GdiFont
    // with the Direct3D renderer, a FreeTypeFont with OpenGL. False when the face cannot be
    // opened, the renderer has no text support, or the size's cached font is of the other
    // renderer's class. A font already held is released first.
    bool SetFont(const Renderer* renderer, const std::wstring& faceFile, int32_t pixelSize);
    // Gives the font back to the cache; the last holder of a size closes it. Safe to repeat.
    void ReleaseFont();

    void SetText(const std::wstring& text);
    // printf-style with the rule of TextFormat.h, so a format read from a data file is safe:
    // %s and %ls are wide strings, a conversion that does not fit the next argument (or has
    // none left) is shown as it stands. Arguments: integers, floating-point numbers, wide
    // strings (const wchar_t* or std::wstring). The result is cut to 511 characters; a null
    // format does nothing.
    template <typename... Args>
    void Format(const wchar_t* format, const Args&... args) {
        const FormatArgument list[] = {FormatArgument(), ToFormatArgument(args)...};
        FormatWith(format, list + 1, sizeof...(Args));
    }
    void FormatWith(const wchar_t* format, const FormatArgument* arguments, size_t count);
    int32_t GetWidth() const;
    int32_t GetWidthOfFirst(int32_t count) const;
    // Baseline at y, starting at x.
    void Draw(int32_t x, int32_t y, Colour colour) const;

    bool HasFont() const { return font != nullptr; }
    int32_t GetPixelSize() const { return pixelSize; }
    // The shared font of its class, or null when the text holds none of that class.
    FreeTypeFont* GetFreeTypeFont() const;
    GdiFont* GetGdiFont() const;

private:
    void* font = nullptr;  // of the class fontKind names
    int32_t fontKind = TEXT_MODE_UNSET;
    int32_t pixelSize = 0;
};
