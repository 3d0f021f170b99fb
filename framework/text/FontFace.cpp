// One FreeType face with a library of its own.
#include "framework/text/FontFace.h"

bool FontFace::Open(const std::string& path, int32_t pixelSize) {
    Close();
    if (FT_Init_FreeType(&library) != 0) {
        library = nullptr;
        return false;
    }
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
        face = nullptr;
        Close();
        return false;
    }
    // A bitmap face may have no strike of this size or no Unicode map; it stays usable.
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    return true;
}

void FontFace::Close() {
    if (face) FT_Done_Face(face);
    face = nullptr;
    if (library) FT_Done_FreeType(library);
    library = nullptr;
}

uint32_t FontFace::CharIndex(char16_t c) const {
    if (!face) return 0;
    return FT_Get_Char_Index(face, c);
}
