// ActorTextFont: an avatar font on the toolkit's Text, so that it shares the font cache
// with every text of its size: measured and drawn through the renderer, and rasterised into
// the canvas by the cached FreeType font. The editor's bubble font and name-tag texts.
#pragma once

#include <string>

#include "avatar/actor/ActorFont.h"
#include "framework/text/Text.h"

class ActorTextFont : public ActorFont {
public:
    ActorTextFont() = default;
    ~ActorTextFont() override { text.ReleaseFont(); }

    // faceFile names a file in the system's Fonts folder; false when it cannot be opened.
    bool Open(const Renderer* renderer, const std::wstring& faceFile, int32_t pixelSize) {
        return text.SetFont(renderer, faceFile, pixelSize);
    }

    // Gives the font back to the cache; Open takes one again.
    void Close() { text.ReleaseFont(); }

    void SetText(const std::u16string& value) override;
    int32_t GetWidth() const override { return text.GetWidth(); }
    int32_t GetWidthOfFirst(int32_t count) const override { return text.GetWidthOfFirst(count); }
    void Draw(int32_t x, int32_t y, Colour colour) override { text.Draw(x, y, colour); }
    bool RenderChar(char16_t c, std::vector<uint8_t>& pixels, int32_t& width, int32_t& height, int32_t& advance,
                    uint8_t red, uint8_t green, uint8_t blue) override;

private:
    Text text;
};
