// GdiFont: GDI measuring, text pictures as renderer textures, and their cache.
#include "framework/text/GdiFont.h"

#include <algorithm>
#include <vector>

namespace {

// Measures text with GDI and draws it through the renderer from cached pictures. SetText only
// stores the string; Draw looks it up in the cache, and on a miss measures it, has Paint make a
// white texture with the coverage in alpha, and keeps the result. The key is the text alone,
// because colour is applied when the texture is drawn. Until Create succeeds, widths are zero and
// Draw does nothing. Release, which Create runs first, drops the textures and the text along with
// the GDI objects.
constexpr size_t EXTENSION = 4;  // ".TTC", ".FON"

// 100 gives 128, 128 stays 128, and zero or less gives 1. Paint caps n at WIDEST_PICTURE, so the
// doubling cannot overflow.
int32_t PowerOfTwoAtLeast(int32_t n) {
    int32_t p = 1;
    while (p < n) p *= 2;
    return p;
}

// Selects a GDI object into a device context for the holder's lifetime.
class Selected {
public:
    Selected(HDC dc, HGDIOBJ object) : dc(dc), previous(SelectObject(dc, object)) {}
    // Puts the earlier object back, since a bitmap or font must not be deleted while selected. Two
    // holders in one scope undo in reverse order.
    ~Selected() {
        if (previous) SelectObject(dc, previous);
    }
    Selected(const Selected&) = delete;
    Selected& operator=(const Selected&) = delete;

private:
    HDC dc;
    HGDIOBJ previous;
};

}  // namespace

std::wstring GdiFont::FaceNameOf(const std::wstring& faceFile) {
    if (faceFile.size() <= EXTENSION) return std::wstring();
    std::wstring name = faceFile.substr(0, faceFile.size() - EXTENSION);
    // LF_FACESIZE counts the terminating null, so 31 characters is the longest name that fits.
    if (name.size() >= LF_FACESIZE) return std::wstring();
    return name;
}

bool GdiFont::Create(const Renderer* renderer, const std::wstring& faceFile, int32_t pixelSize) {
    Release();
    if (!renderer || renderer->mode != RENDER_MODE_DIRECT3D8 || !renderer->device) return false;
    const std::wstring face = FaceNameOf(faceFile);
    if (face.empty()) return false;
    // A positive height asks GDI for that cell height, not character height.
    font = CreateFontW(pixelSize, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, face.c_str());
    if (!font) return false;
    dc = CreateCompatibleDC(nullptr);
    if (!dc) {
        Release();
        return false;
    }
    return true;
}

void GdiFont::Release() {
    DropAll();
    if (dc) DeleteDC(dc);
    dc = nullptr;
    if (font) DeleteObject(font);
    font = nullptr;
    text.clear();
    textLength = 0;
}

void GdiFont::SetText(const std::wstring& newText) {
    text = newText;
    textLength = static_cast<int32_t>(text.size());
}

SIZE GdiFont::Extent(const wchar_t* characters, int32_t length) const {
    SIZE size = {0, 0};
    // A negative count from GetWidthOfFirst ends here as zero width, as does a font that was not
    // created.
    if (!dc || length <= 0) return size;
    Selected selected(dc, font);
    if (!GetTextExtentPoint32W(dc, characters, length, &size)) size = SIZE{0, 0};
    return size;
}

int32_t GdiFont::GetWidth() const {
    return Extent(text.c_str(), textLength).cx;
}

int32_t GdiFont::GetWidthOfFirst(int32_t count) const {
    return Extent(text.c_str(), std::min(count, textLength)).cx;
}

bool GdiFont::Paint(int32_t width, int32_t height, Picture* picture) const {
    const int32_t shownWidth = std::min(width, WIDEST_PICTURE),
                  shownHeight = std::min(height, WIDEST_PICTURE);
    const int32_t pictureWidth = PowerOfTwoAtLeast(shownWidth),
                  pictureHeight = PowerOfTwoAtLeast(shownHeight);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = pictureWidth;
    info.bmiHeader.biHeight = -pictureHeight;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap || !bits) {
        if (bitmap) DeleteObject(bitmap);
        return false;
    }
    std::vector<uint8_t> texels(static_cast<size_t>(pictureWidth) * pictureHeight * 4, 0);
    {
        // This block closes before DeleteObject, so the bitmap is out of the device context by
        // then.
        Selected selectedBitmap(dc, bitmap);
        Selected selectedFont(dc, font);
        SetTextColor(dc, RGB(255, 255, 255));
        SetBkMode(dc, TRANSPARENT);
        ExtTextOutW(dc, 0, 0, 0, nullptr, text.c_str(), static_cast<UINT>(textLength), nullptr);
        // GDI may batch its drawing calls, so the bits are read directly only after this flush.
        GdiFlush();
        // White ink of the coverage GDI drew, rows bottom-up as every texture is given.
        const uint8_t* drawn = static_cast<const uint8_t*>(bits);
        for (int32_t y = 0; y < pictureHeight; ++y) {
            const uint8_t* in = drawn + static_cast<size_t>(y) * pictureWidth * 4;
            // Flips the picture: with 16 rows, drawn row 0 lands in texture row 15.
            uint8_t* out = &texels[static_cast<size_t>(pictureHeight - 1 - y) * pictureWidth * 4];
            for (int32_t x = 0; x < pictureWidth; ++x) {
                // The channels can differ where GDI smooths by subpixel, so the largest counts as
                // the coverage.
                const uint8_t coverage = std::max({in[x * 4], in[x * 4 + 1], in[x * 4 + 2]});
                out[x * 4 + 0] = out[x * 4 + 1] = out[x * 4 + 2] = 255;
                out[x * 4 + 3] = coverage;
            }
        }
    }
    DeleteObject(bitmap);
    uint32_t texture = 0;
    RenderCreateTexture(&texture, pictureWidth, pictureHeight, texels.data());
    if (texture == 0) return false;
    *picture = Picture{texture, width, height, shownWidth, shownHeight, pictureWidth, pictureHeight, 0};
    return true;
}

void GdiFont::Draw(int32_t x, int32_t y, Colour colour) {
    if (!dc || textLength == 0 || !g_renderQueue.DrawImage) return;
    auto found = cache.find(text);
    if (found != cache.end() && !RenderIsTextureValid(&found->second.texture)) {
        cache.erase(found);  // made by a renderer that is gone
        found = cache.end();
    }
    if (found == cache.end()) {
        const SIZE extent = Extent(text.c_str(), textLength);
        if (extent.cx <= 0 || extent.cy <= 0) return;
        Picture picture;
        if (!Paint(extent.cx, extent.cy, &picture)) return;
        ++painted;
        if (cache.size() >= CACHED_TEXTS) DropOldest();
        found = cache.emplace(text, picture).first;
    }
    Picture& picture = found->second;
    picture.lastUse = ++uses;
    const int32_t top = y - picture.height + 2;
    const Rect box{x, top, x + picture.shownWidth, top + picture.shownHeight};
    g_renderQueue.DrawImage(
        picture.texture, 0.0f, 0.0f, static_cast<float>(picture.shownWidth) / picture.textureWidth,
        static_cast<float>(picture.shownHeight) / picture.textureHeight, box, colour.argb);
}

void GdiFont::DropOldest() {
    auto oldest = cache.begin();
    for (auto it = cache.begin(); it != cache.end(); ++it) {
        if (it->second.lastUse < oldest->second.lastUse) oldest = it;
    }
    if (oldest == cache.end()) return;
    RenderDeleteTexture(&oldest->second.texture);
    cache.erase(oldest);
}

void GdiFont::DropAll() {
    for (auto& entry : cache) RenderDeleteTexture(&entry.second.texture);
    cache.clear();
}

// The text textures are in the managed pool, which outlasts a reset: nothing is given back,
// so a device that stays lost costs no painting, and the pictures show again after it.
void GdiFont::OnLostDevice() {}

// Nothing to restore: the next Draw misses in the emptied cache and paints again.
void GdiFont::OnResetDevice() {}
