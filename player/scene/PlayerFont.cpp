// The player's bubble font.
#include "player/scene/PlayerFont.h"

// Keeps each character's picture per colour, so drawing it again costs a map lookup and a copy.
// RenderChar fills the map on demand, and Open, Close and Reset empty it along with the font's own
// state.
bool PlayerFont::Open(const std::string& facePath, const std::string& fallbackPath, int32_t pixelSize) {
    pictures.clear();
    return font.Open(facePath, fallbackPath, pixelSize);
}

void PlayerFont::Close() {
    pictures.clear();
    font.Close();
}

void PlayerFont::Reset() {
    pictures.clear();
    font.Glyphs().Reset();
}

bool PlayerFont::RenderChar(char16_t c, std::vector<uint8_t>& pixels, int32_t& width, int32_t& height,
                            int32_t& advance, uint8_t red, uint8_t green, uint8_t blue) {
    // Character and colour bytes occupy separate bits, so no two combinations share a key: 'A'
    // (65) in red 255, green 0, blue 0 gives 0xFF0041.
    const uint64_t key = uint64_t(c) | uint64_t(red) << 16 | uint64_t(green) << 24 | uint64_t(blue) << 32;
    auto found = pictures.find(key);
    if (found == pictures.end()) {
        if (pictures.size() >= MAX_PICTURES) pictures.clear();
        Picture made;
        made.drawn = font.RenderChar(c, made.pixels, made.width, made.height, made.advance, red, green, blue);
        found = pictures.emplace(key, std::move(made)).first;
    }
    const Picture& picture = found->second;
    // Failures are kept too, so a character without a picture is not rasterised again on each
    // call.
    if (!picture.drawn) return false;
    pixels = picture.pixels;
    width = picture.width;
    height = picture.height;
    advance = picture.advance;
    return true;
}
