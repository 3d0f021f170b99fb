// The editor's avatar fonts over Text.
#include "avatar/actor/ActorTextFont_win.h"

#include "framework/text/FreeTypeFont.h"

void ActorTextFont::SetText(const std::u16string& value) { text.SetText(std::wstring(value.begin(), value.end())); }

bool ActorTextFont::RenderChar(char16_t c, std::vector<uint8_t>& pixels, int32_t& width, int32_t& height,
                               int32_t& advance, uint8_t red, uint8_t green, uint8_t blue) {
    FreeTypeFont* font = text.GetFreeTypeFont();
    // The editor's glyphs are written in the order given: blue, green, red in memory.
    return font && font->RenderChar(static_cast<wchar_t>(c), pixels, &width, &height, &advance, blue, green, red);
}
