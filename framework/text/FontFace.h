// One FreeType face with a library of its own, opened at one pixel height with the Unicode
// character map selected when the face has one. Closing is automatic.
#pragma once

#include <cstdint>
#include <string>

#include <ft2build.h>
#include FT_FREETYPE_H

class FontFace {
public:
    FontFace() = default;
    ~FontFace() { Close(); }
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // path is the 8-bit file name FreeType opens; face index 0. False leaves nothing open.
    bool Open(const std::string& path, int32_t pixelSize);
    void Close();

    bool IsOpen() const { return face != nullptr; }
    // Glyph index of a character; 0 when the face lacks it or is not open.
    uint32_t CharIndex(char16_t c) const;
    FT_Face Handle() const { return face; }

private:
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};
