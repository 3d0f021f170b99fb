// Copies a screen rectangle into a top-down 32-bit DIB section.
#include "tools/driver/ScreenCapture_win.h"

#include <cstring>

#include "framework/platform/ScopedHandle.h"

namespace {

// Copies part of the primary screen into memory. CaptureScreen clips the area, blits it from the
// screen's device context into a bitmap selected into a memory context, and copies the bits to the
// caller. The three wrapper classes each own one GDI handle and free it on every return path; they
// cannot be copied, so no handle is freed twice.
class ScreenDc {
public:
    ScreenDc() : dc_(GetDC(nullptr)) {}
    ~ScreenDc() {
        if (dc_) ReleaseDC(nullptr, dc_);
    }
    ScreenDc(const ScreenDc&) = delete;
    ScreenDc& operator=(const ScreenDc&) = delete;
    HDC Get() const { return dc_; }

private:
    HDC dc_;
};

using MemoryDc = ScopedHandle<HDC, &DeleteDC>;
using Bitmap = ScopedHandle<HBITMAP, &DeleteObject>;

}  // namespace

bool CaptureScreen(RECT area, ScreenPixels& pixels) {
    RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    RECT clipped{};
    if (!IntersectRect(&clipped, &area, &screen)) return false;
    const int width = clipped.right - clipped.left;
    const int height = clipped.bottom - clipped.top;

    ScreenDc screenDc;
    MemoryDc memoryDc(CreateCompatibleDC(screenDc.Get()));
    if (!screenDc.Get() || !memoryDc.Get()) return false;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    Bitmap bitmap(CreateDIBSection(screenDc.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap.Get() || !bits) return false;
    HGDIOBJ previous = SelectObject(memoryDc.Get(), bitmap.Get());
    const BOOL copied = BitBlt(memoryDc.Get(), 0, 0, width, height, screenDc.Get(), clipped.left, clipped.top,
                               SRCCOPY | CAPTUREBLT);
    GdiFlush();
    SelectObject(memoryDc.Get(), previous);
    if (!copied) return false;
    pixels.width = width;
    pixels.height = height;
    pixels.bgra.resize(static_cast<size_t>(width) * height * 4);
    std::memcpy(pixels.bgra.data(), bits, pixels.bgra.size());
    return true;
}
