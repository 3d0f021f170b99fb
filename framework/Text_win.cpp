// Text: forwards measuring, setting and drawing to the font shared through the font cache.
#include "framework/Text.h"

int32_t textMode = TEXT_MODE_UNSET;

Text::~Text() { ReleaseFont(); }

bool Text::SetFont(const Renderer* renderer, const std::wstring& faceFile, int32_t size) {
    ReleaseFont();
    pixelSize = size;
    return false;
}

void Text::ReleaseFont() { font = nullptr; }

void Text::SetText(const std::wstring& text) {}

void Text::Format(const wchar_t* format, ...) {}

int32_t Text::GetWidth() const { return 0; }

int32_t Text::GetWidthOfFirst(int32_t count) const { return 0; }

void Text::Draw(int32_t x, int32_t y, Colour colour) const {}

FreeTypeFont* Text::GetFreeTypeFont() const { return nullptr; }
